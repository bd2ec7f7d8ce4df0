/*
 * Runs `onUsed` before `onClick` when a click is accepted, and neither otherwise.
 */
#include "engine/ui/button.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEvent& event) {
    if (!Accepts(event)) return;
    onUsed();
    onClick();
}
