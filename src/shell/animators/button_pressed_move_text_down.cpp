/*
 * Shifts the label by YMoveAmount on an accepted press and puts it back in Raise.
 */
#include "shell/animators/button_pressed_move_text_down.h"

#include "engine/scene/registry.h"
#include "engine/ui/selectable.h"

REGISTER_COMPONENT(ButtonPressedMoveTextDown);

void ButtonPressedMoveTextDown::OnPointerDown(const PointerEvent& event) {
    // Without the isSunk_ test a second press would record the sunk position as the resting one,
    // and the label would not return.
    if (isSunk_ || !textToMove || !Owner().Require<Selectable>().Accepts(event)) return;
    isSunk_ = true;
    restingPosition_ = textToMove->AnchoredPosition();
    textToMove->SetAnchoredPosition(restingPosition_ + Vec2{0, YMoveAmount});
}

// Also when the button was switched off while it was held.
void ButtonPressedMoveTextDown::Raise() {
    if (std::exchange(isSunk_, false) && textToMove) textToMove->SetAnchoredPosition(restingPosition_);
}
