/*
 * Counts claims per object in a list held as scene state, so that several claimants can share one
 * entry.
 */
#include "engine/scene/pointer_targets.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_state.h"

namespace PointerTargets {
namespace {

SceneState<std::vector<Entry>> entries;

auto Find(const Object& object) {
    return std::ranges::find(*entries, &object, &Entry::object);
}

}  // namespace

void Add(Object& object) {
    const auto entry = Find(object);
    if (entry == entries->end()) {
        entries->push_back({&object, 1});
    } else {
        ++entry->claims;
    }
}

void Remove(Object& object) {
    const auto entry = Find(object);
    // An object that is not listed is ignored; otherwise the entry goes with its last claim.
    if (entry != entries->end() && --entry->claims == 0) entries->erase(entry);
}

std::span<const Entry> All() {
    return *entries;
}

}  // namespace PointerTargets
