#include "progression/tree/tree_viewport.h"

#include <glm/common.hpp>

#include "engine/scene/registry.h"
#include "progression/tree/tree_creator.h"

REGISTER_COMPONENT(TreeViewport);

void TreeViewport::Start() {
    const std::vector<Object*>& nodes = target->Require<TreeCreator>().nodesParent->Children();
    if (nodes.empty()) return;
    for (const Object* node : nodes) reach_ = glm::max(reach_, glm::abs(node->LocalPosition()));
    target->SetLocalPosition(firstNodePlace - nodes.front()->LocalPosition() * target->Scale());
    RememberRestingView();
}

// Zooming moves the tree too, and a drag of no length brings it back within the limits.
void TreeViewport::OnScroll(const PointerEvent& event) {
    ZoomContent::OnScroll(event);
    OnDrag({.position = event.position, .delta = {0, 0}});
}

void TreeViewport::OnDrag(const PointerEvent& event) {
    maxOffsetX = reach_.x * target->Scale().x;
    maxOffsetY = reach_.y * target->Scale().y;
    ZoomContent::OnDrag(event);
}
