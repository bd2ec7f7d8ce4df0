/*
 * Walks the current scene from its root, parents before children, and lists the active controls
 * that a raycast at their centre leads to and whose call has a handler.
 */
#include "engine/ui/control.h"

#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"

namespace {

// A control inside another takes the clicks on it for itself.
bool IsReachedAt(const Object& object, Vec2 position) {
    const Object* hit = Pointer::Raycast(position);
    while (hit && !hit->Get<Control>()) hit = hit->Parent();
    // Null when the ray met nothing, or nothing with a control among its ancestors, and so equal
    // to no object.
    return hit == &object;
}

void Collect(const Object& object, std::vector<ReachableControl>& found) {
    // An inactive object ends the walk for everything below it too.
    if (!object.IsActive()) return;
    for (const auto& component : object.Components()) {
        const auto* control = dynamic_cast<const Control*>(component.get());
        if (!control || !component->IsActive() || !IsReachedAt(object, object.WorldRect().Center())) continue;
        ControlCall call = control->DescribeCall();
        if (!call.handler.empty()) found.push_back({std::move(call), object.WorldRect()});
    }
    for (const Object* child : object.Children()) Collect(*child, found);
}

}  // namespace

std::vector<ReachableControl> ReachableControls() {
    std::vector<ReachableControl> found;
    Collect(Scene::Current().Root(), found);
    return found;
}
