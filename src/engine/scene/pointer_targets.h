#pragma once

#include <span>

class Object;

// The active objects whose rectangles the pointer sees, kept apart so that finding what it is over never walks the
// scene. An object stays listed until it has been removed as often as it was added.
namespace PointerTargets {

struct Entry {
    Object* object;
    int claims;
};

void Add(Object& object);
void Remove(Object& object);
std::span<const Entry> All();  // in no order

}  // namespace PointerTargets
