#pragma once

#include "engine/core/math.h"

class Object;

// Turns the mouse or finger into the pointer callbacks of components.
//
// The pointer sees the rectangle of every object with such a callback, and of every Image that is a `raycastTarget`.
// It looks through everything else, so icons, labels and frames never swallow a click.
namespace Pointer {

// The frame's first step.
void Dispatch();

// The frontmost object that the pointer would see at a world position; null when there is none. While a dialog is open
// (Modal), that is something inside it, or the dialog itself.
Object* Raycast(Vec2 position);
// The frontmost of the objects inside `root`, itself included; null when there is none.
Object* RaycastWithin(const Object& root, Vec2 position);

// False below a CanvasGroup that is not interactable.
bool GroupsAllowInteraction(const Object& object);

}  // namespace Pointer
