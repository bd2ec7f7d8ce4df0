/*
 * Open dialogs stand in one list shared by all modals, oldest first, and the last living one is on
 * top. `Dismiss` only calls the action; a dialog leaves the list through `SetOpen(false)`, which
 * `OnDisable` also calls.
 */
#include "engine/ui/modal.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "engine/core/scene_state.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer.h"

REGISTER_COMPONENT(Modal);
REGISTER_COMPONENT(EscapeDismissesDialogs);

namespace {

// In the order in which they opened.
SceneState<std::vector<Handle<Modal>>> openDialogs;

// A copy, since a dismissed dialog leaves the list.
std::vector<Handle<Modal>> OpenDialogs() {
    return *openDialogs;
}

}  // namespace

bool Modal::IsOpen() const {
    return std::ranges::count(*openDialogs, this, &Handle<Modal>::Get) > 0;
}

void Modal::SetOpen(bool isOpen) {
    if (IsOpen() == isOpen) return;
    std::erase_if(*openDialogs, [this](const Handle<Modal>& dialog) { return !dialog || dialog == this; });
    if (!isOpen) return;
    // Newest first. Each is checked again, because dismissing one may already have closed or
    // destroyed another. This dialog joins the list only afterwards, so it does not dismiss
    // itself.
    for (const Handle<Modal>& other : OpenDialogs() | std::views::reverse) {
        if (other && other->IsOpen() && !Owner().IsInside(other->Owner())) other->Dismiss();
    }
    openDialogs->emplace_back(this);
}

Modal* Modal::Top() {
    // Handles of destroyed dialogs go first, so that the last one left is alive.
    std::erase_if(*openDialogs, [](const Handle<Modal>& dialog) { return !dialog; });
    return openDialogs->empty() ? nullptr : openDialogs->back().Get();
}

void Modal::DismissTop() {
    if (Modal* top = Top()) top->Dismiss();
}

void Modal::DismissAll() {
    for (const Handle<Modal>& dialog : OpenDialogs() | std::views::reverse) {
        if (dialog && dialog->IsOpen()) dialog->Dismiss();
    }
}

// A press that began on the dialog and slid off it does not dismiss it.
void Modal::OnPointerDown(const PointerEvent& event) {
    isPressedBeside_ = IsBeside(event.position);
}

void Modal::OnPointerClick(const PointerEvent& event) {
    // The mark is cleared by any click, so one press counts once. Press and release must both lie
    // beside the dialog, and it must be the top one.
    if (std::exchange(isPressedBeside_, false) && IsBeside(event.position) && this == Top()) Dismiss();
}

bool Modal::IsBeside(Vec2 position) const {
    return !Pointer::RaycastWithin(Owner(), position);
}

void EscapeDismissesDialogs::Update() {
    if (Input::WasKeyPressed(Key::Escape)) Modal::DismissTop();
}
