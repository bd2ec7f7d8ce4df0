#include "engine/ui/selectable.h"

#include "engine/scene/action.h"
#include "engine/ui/pointer.h"

bool Selectable::IsInteractable() const {
    return interactable && Pointer::GroupsAllowInteraction(Owner());
}

// Groups have no say here, or a panel's buttons would go dim as it slides away.
ControlState Selectable::State() const {
    if (!interactable) return ControlState::Disabled;
    if (isPressed_) return ControlState::Pressed;
    return isHovered_ ? ControlState::Hovered : ControlState::Normal;
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (Accepts(event)) isPressed_ = true;
}

ControlCall Selectable::CallOf(const Action& action) const {
    return {action.Handler(), action.Arguments(), IsInteractable()};
}
