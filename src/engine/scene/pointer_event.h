#pragma once

#include "engine/core/math.h"

enum class PointerButton { Left, Right, Middle };

// What the mouse or a finger did, in world units.
struct PointerEvent {
    Vec2 position;
    PointerButton button = PointerButton::Left;
    int clickCount = 1;  // 2 for the second click of a double click, and so on
    Vec2 delta;          // of a drag, since the last event
    float scroll = 0;    // wheel notches, positive away from the player
};
