#pragma once

#include <vector>

#include "engine/core/named_enum.h"
#include "engine/scene/pointer_event.h"

// The keys that the window passes on, by the names that a keyboard gives them.
NAMED_ENUM(Key, Escape, Return, Space, Tab, Backspace);

// The pointer (the mouse, or the primary touch, which counts as the left button; positions are in world units), and the
// keys.
namespace Input {

struct Event {
    enum class Kind { Move, Press, Release, Scroll };

    Kind kind = Kind::Move;
    Vec2 position;
    PointerButton button = PointerButton::Left;
    float scroll = 0;  // wheel notches, positive away from the player
};

// Whether the pointer is a finger: the device that was used last decides.
bool IsTouch();
// Whether it is anywhere: a mouse from its first move, a finger while it touches.
bool HasPointer();
// The last known one.
Vec2 Position();
bool IsDown(PointerButton button = PointerButton::Left);

// Of this frame. A click that begins and ends within it counts.
bool WasPressed(PointerButton button = PointerButton::Left);
const std::vector<Event>& Events();  // in the order they happened
// A key held down counts once, in the frame in which it went down.
bool WasKeyPressed(Key key);

// --- Feeding, by the window, tools and tests alike. Position and buttons change at once; the events are the next
// frame's.
void SetTouch(bool isTouch);
void MoveTo(Vec2 position);
void Press(PointerButton button = PointerButton::Left);
void Release(PointerButton button = PointerButton::Left);
void Scroll(float notches);
void PressKey(Key key);

// Makes what has been fed this frame's events. The scene does it.
void BeginFrame();

}  // namespace Input
