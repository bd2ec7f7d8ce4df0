#include "progression/tree/tree_viewport.h"

#include "engine/scene/registry.h"
#include "progression/tree/tree_creator.h"

REGISTER_COMPONENT(TreeViewport);

void TreeViewport::Start() {
    const auto& tree = target->Require<TreeCreator>();
    const std::vector<Object*>& nodes = tree.nodesParent->Children();
    if (nodes.empty()) return;
    reach_ = tree.NodeBounds().max;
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
