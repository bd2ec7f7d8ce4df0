/*
 * Searches outwards from an object: FindNearest climbs from the scope through its ancestors, and
 * FindShallowest goes through each one's subtree level by level, leaving out the branch already
 * searched.
 */
#include "engine/scene/nearest.h"

#include "engine/scene/object.h"

namespace {

std::vector<Object*> FindShallowest(Object& top, const Object* searched,
                                    const std::function<bool(const Object&)>& isMatch) {
    std::vector<Object*> matches;
    // Matches are checked only between levels, so a level is always finished and all matches of
    // equal depth are returned together.
    for (std::vector<Object*> level{&top}; !level.empty() && matches.empty();) {
        for (Object* object : std::exchange(level, {})) {
            if (object == searched) continue;
            if (isMatch(*object)) matches.push_back(object);
            level.insert(level.end(), object->Children().begin(), object->Children().end());
        }
    }
    return matches;
}

}  // namespace

std::vector<Object*> FindNearest(Object& scope, const std::function<bool(const Object&)>& isMatch) {
    const Object* searched = nullptr;
    for (Object* top = &scope; top; searched = std::exchange(top, top->Parent())) {
        std::vector<Object*> matches = FindShallowest(*top, searched, isMatch);
        if (!matches.empty()) return matches;
    }
    return {};
}
