/*
 * Keeps the label's position from the press until the release, with isSunk_ telling whether
 * restingPosition_ holds a place to return to.
 */
#pragma once

#include "engine/scene/component.h"

// Sinks a button's label while the button is held.
class ButtonPressedMoveTextDown : public Component {
public:
    Handle<Object> textToMove;
    // Added to the label's y: at -7 a label at 10 goes to 3.
    float YMoveAmount = -7;

    void Fields(auto& field) {
        field("textToMove", textToMove);
        field("YMoveAmount", YMoveAmount);
    }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { Raise(); }

private:
    void Raise();

    Vec2 restingPosition_{0, 0};
    bool isSunk_ = false;
};
