/*
 * Shows the player's progress on objects that already exist: it sets the colours, sprites and
 * visibility of nodes and links from what TreeState answers. Until treeState_ is set, nodes are
 * drawn at level 0 in their available colour with icons as if unlocked, while links count as
 * locked. A full pass paints everything at the start; later passes repaint only the shapes of
 * nodes that can still gain levels. Visibility is handled apart from colour, by switching objects
 * on and off.
 */
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_link.h"
#include "progression/tree/tree_node.h"
#include "progression/tree/tree_state.h"
#include "progression/tree/ui_line_renderer.h"
#include "root/helpers/interface_helpers.h"

namespace {

constexpr float kIconSide = 40;

}  // namespace

void TreeCreator::UpdateNodeVisuals(const TreeNodeInfo* treeNode) {
    Image* icon = GetNodeIconImage(treeNode);
    // With both images found, the node's object must exist, so it is used below without a check.
    if (!icon || !GetNodeShapeImage(treeNode)) return;
    UpdateNodeShapeColor(treeNode);
    ShowNodeIcon(treeNode, kIconSide);
    icon->color = treeNode->GetCurrentIconColor(!treeState_ || treeState_->IsNodeUnlocked(treeNode));
    if (auto* node = GetNodeObject(treeNode)->Get<TreeNode>()) node->ManageMySize();
}

void TreeCreator::UpdateAllNodeColors() {
    // While authoring there is no progress to show, so the nodes keep the look they have.
    if (isAuthoring || !nodesParent) return;
    for (const auto& [node, object] : instantiatedNodes_) UpdateNodeVisuals(node);
}

// With a NodeMaxLevel of 5, level 4 gets the default shape and level 5 the fully gained one.
// Without a TreeState the node never counts as maxed, even if its maximum is 0. The marks are
// given the new colour, so the shape has to be painted first.
void TreeCreator::UpdateNodeShapeColor(const TreeNodeInfo* node) {
    Image* shape = GetNodeShapeImage(node);
    if (!shape) return;
    const int level = treeState_ ? treeState_->GetNodeLevel(node) : 0;
    shape->color = treeState_ ? treeState_->GetCurrentShapeColor(node, level) : node->AvailableShapeColor;
    shape->sprite = ShapeOf(node, treeState_ && level >= node->NodeMaxLevel);
    if (auto* marks = GetNodeObject(node)->Get<TreeNode>())
        marks->ShowProgress(level, treeState_ && treeState_->IsPurchasable(node), shape->color);
}

void TreeCreator::UpdateAllNodeShapeColors() {
    for (const auto& [node, object] : instantiatedNodes_) {
        // Maxed nodes are left out, so this pass will not give a node its fully gained look.
        // Whatever raises a node to its maximum has to repaint it through UpdateNodeShapeColor or
        // UpdateNodeVisuals.
        if (!treeState_ || treeState_->GetNodeLevel(node) < node->NodeMaxLevel) UpdateNodeShapeColor(node);
    }
}

SpriteRef TreeCreator::ShapeOf(const TreeNodeInfo* node, bool isMaxed) const {
    // One ClearCurrency among several costs is enough.
    const bool isBoss = std::ranges::count(node->NodeCostCurrencies, Currencies::ClearCurrency) > 0;
    if (isBoss) return isMaxed ? FullyGainedNodeShape_Boss : DefaultNodeShape_Boss;
    return isMaxed ? FullyGainedNodeShape_Normal : DefaultNodeShape_Normal;
}

void TreeCreator::ShowNodeIcon(const TreeNodeInfo* node, float largestSide) {
    Image* icon = GetNodeIconImage(node);
    if (!icon) return;
    // A node without an icon has its icon object switched off, so that no stale sprite stays
    // visible; the object comes back on once an icon is set.
    icon->Owner().SetActive(static_cast<bool>(node->NodeIcon));
    if (!node->NodeIcon) return;
    icon->sprite = node->NodeIcon;
    FunctionsNeeded::ConstrainImageSize(icon->Owner(), *icon, largestSide, largestSide);
}

// A link is open only when both ends are unlocked; one unlocked end still gives a locked link.
// Ends that cannot be traced to nodes of this view also count as locked, with a warning.
bool TreeCreator::ShouldLinkBeLocked(const Object* fromNode, const Object* toNode) const {
    const TreeNodeInfo *from = GetNodeInfoFromObject(fromNode), *to = GetNodeInfoFromObject(toNode);
    if (from && to) return !treeState_ || !treeState_->IsNodeUnlocked(from) || !treeState_->IsNodeUnlocked(to);
    DebugLogWarning("[TreeCreator] Could not find TreeNodeInfo for connected nodes, defaulting to locked");
    return true;
}

void TreeCreator::UpdateLinkColor(const TreeNodeInfo* FromNode, const TreeNodeInfo* ToNode) {
    if (UILineRenderer* line = GetLink(FromNode, ToNode))
        line->SetIsLocked(ShouldLinkBeLocked(GetNodeObject(FromNode), GetNodeObject(ToNode)));
}

// Works from the lines in the scene instead of createdLinks_. Inactive lines, and those without a
// TreeLink or one of its ends, keep the state they have.
void TreeCreator::UpdateAllLinkColors() {
    for (UILineRenderer* line : ActiveLines()) {
        const auto* link = line->Owner().Get<TreeLink>();
        if (link && link->FromNode() && link->ToNode())
            line->SetIsLocked(ShouldLinkBeLocked(link->FromNode(), link->ToNode()));
    }
}

void TreeCreator::ApplyAccessibilityDisplayRules() {
    const bool isHiding = inaccessibleNodeDisplay == InaccessibleNodeDisplayMode::Hide;
    isHiding ? HideInaccessibleNodesAndConnections() : ShowAllNodesAndConnections();
}

void TreeCreator::ShowAllNodesAndConnections() {
    for (const auto& [node, object] : instantiatedNodes_) {
        if (object) object->SetActive(true);
    }
    for (Object* link : LinkObjects()) link->SetActive(true);
}

void TreeCreator::HideInaccessibleNodesAndConnections() {
    // Without a TreeState nothing can be judged, so visibility stays as it is.
    if (!treeAsset || !treeState_) return;
    const auto isAccessible = [this](const Object* node) {
        return treeState_->IsNodeAccessible(GetNodeInfoFromObject(node));
    };
    for (const auto& [node, object] : instantiatedNodes_) {
        if (object) object->SetActive(isAccessible(object));
    }
    // Goes over all link objects, not just the active lines, so that a link hidden earlier can be
    // shown again. Links without a TreeLink are left alone.
    for (Object* object : LinkObjects()) {
        const auto* link = object->Get<TreeLink>();
        if (link) object->SetActive(isAccessible(link->FromNode()) && isAccessible(link->ToNode()));
    }
}

// Reveals the direct neighbours and the links to them, and hides nothing, so a lowered level needs
// ApplyAccessibilityDisplayRules instead. In Show mode there is nothing to reveal.
void TreeCreator::ShowConnectedNodesAndLinks_OnNodeLevelChanged(const TreeNodeInfo* node) {
    if (inaccessibleNodeDisplay != InaccessibleNodeDisplayMode::Hide) return;
    for (const TreeNodeInfo* neighbour : node->GetAllConnectedNodes()) {
        Object* object = GetNodeObject(neighbour);
        if (!object) continue;
        object->SetActive(true);
        ShowHideLink(node, neighbour, true);
    }
}

void TreeCreator::ShowHideLink(const TreeNodeInfo* FromNode, const TreeNodeInfo* ToNode, bool show) {
    // Hidden links can be found here because InitLinksDicts recorded them before the display rules
    // switched them off.
    if (const UILineRenderer* line = GetLink(FromNode, ToNode)) line->Owner().SetActive(show);
}
