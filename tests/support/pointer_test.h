/*
 * Turns pointer deeds into input events and runs a frame after each, so the scene sees a press, a
 * move and a release separately.
 */
#pragma once

#include "engine/platform/input.h"
#include "support/scene_test.h"

// A scene that is operated with the pointer, a frame for each thing it does.
class PointerTest : public SceneTest {
protected:
    void Point(Vec2 position) {
        Input::MoveTo(position);
        RunFrames(1);
    }

    void Press(Vec2 position, PointerButton button = PointerButton::Left) {
        Input::MoveTo(position);
        Input::Press(button);
        RunFrames(1);
    }

    void Release(PointerButton button = PointerButton::Left) {
        Input::Release(button);
        RunFrames(1);
    }

    void Click(Vec2 position, PointerButton button = PointerButton::Left) {
        // The button is down for one whole frame before it goes up.
        Press(position, button);
        Release(button);
    }

    void Drag(Vec2 from, Vec2 to) {
        Press(from);
        // The stop halfway gives a move with the button held before the last one: from (0, 0) to
        // (100, 0) it is at (50, 0).
        Point(Lerp(from, to, 0.5f));
        Point(to);
        Release();
    }

    void Scroll(float notches) {
        Input::Scroll(notches);
        RunFrames(1);
    }
};
