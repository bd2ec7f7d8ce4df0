/*
 * Derives a control's state and tint from its hover and press flags, where disabled outranks
 * pressed and pressed outranks hovered.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/action.h"
#include "engine/ui/pointer.h"

namespace {

constexpr Color kPressedShade{0.8f, 0.8f, 0.86f};
constexpr Color kDisabledShade{0.68f, 0.68f, 0.76f};

}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && Pointer::GroupsAllowInteraction(Owner());
}

// Groups have no say here, or a panel's buttons would go dim as it slides away.
ControlState Selectable::State() const {
    if (!interactable) return ControlState::Disabled;
    if (isPressed_) return ControlState::Pressed;
    return isHovered_ ? ControlState::Hovered : ControlState::Normal;
}

Color Selectable::Tint() const {
    if (!interactable) return kDisabledShade;
    return isPressed_ ? kPressedShade : kWhite;
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    // The release clears the flag without asking Accepts, so a control that is switched off while
    // held does not stay pressed.
    if (Accepts(event)) isPressed_ = true;
}

ControlCall Selectable::CallOf(const Action& action) const {
    return {action.Handler(), action.Arguments(), IsInteractable()};
}
