/*
 * Makes the scene objects match the tree definition. SyncWithTreeData drops nodes that are no
 * longer listed, creates or updates the others, then rebuilds the links and centres the result.
 * Nodes are kept and updated in place, keyed by their address in the definition, while links are
 * destroyed and made anew whenever nodes may have moved. Links need both end objects, so nodes
 * have to come first.
 */
#include <glm/common.hpp>

#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_link.h"
#include "progression/tree/tree_node.h"
#include "progression/tree/ui_line_renderer.h"

namespace {

// An offset up to this length counts as centred, which spares moving the nodes and rebuilding the
// links for a rounding remainder.
constexpr float kCenteredWithin = 0.01f;

// Empty when the template will do.
std::string FaultOfNodeTemplate(const Object& sample) {
    // Both children are looked for before either is examined, so the second loop can rely on their
    // being there.
    for (const std::string_view child : {TreeNode::kShapeChild, TreeNode::kIconChild}) {
        if (!sample.Find(child)) return "Node Template must have a child named '" + std::string(child) + "'!";
    }
    for (const std::string_view child : {TreeNode::kShapeChild, TreeNode::kIconChild}) {
        if (!sample.At(child).Get<Image>()) return "'" + std::string(child) + "' child must have an Image component!";
    }
    return "";
}

// Reports the first fault found, or an empty string. What a template contains is checked on an
// inactive sample, so the three references must be known to be set before it is made, and it is
// destroyed again whatever the outcome.
std::string FaultOf(const TreeCreator& view) {
    if (!view.treeAsset) return "Tree Asset is not assigned!";
    if (!view.nodeTemplate) return "Node Template is not assigned!";
    if (!view.linkTemplate) return "Link Template is not assigned!";
    Object& sample = view.nodeTemplate.InstantiateInactive(&view.Owner());
    const std::string fault = FaultOfNodeTemplate(sample);
    sample.DestroyNow();
    return fault;
}

// Compares addresses, not names. The key is not dereferenced, so it can be tested even when its
// node has left the definition.
bool IsListed(const TreeInfo& tree, const TreeNodeInfo* node) {
    return std::ranges::any_of(tree.TreeNodes, [node](const TreeNodeInfo& listed) { return &listed == node; });
}

}  // namespace

void TreeCreator::SyncWithTreeData() {
    if (!treeAsset || !ValidateConfiguration()) return;
    CreateParentObjects();
    // Loops over a copy, because RemoveInstantiatedNode erases from the map itself.
    for (const auto& [node, object] : std::map(instantiatedNodes_)) {
        if (!IsListed(*treeAsset, node)) RemoveInstantiatedNode(node);
    }
    for (const TreeNodeInfo& node : treeAsset->TreeNodes) {
        // A dead entry has to be erased first, since AddInstantiatedNode refuses a node that is
        // still in the map. The erase returns 0 for a node that never had an object, so new nodes
        // bring no warning.
        if (!GetNodeObject(&node) && instantiatedNodes_.erase(&node))
            DebugLogWarning("[TreeCreator] The object of node " + node.NodeName + " was destroyed, re-creating it");
        GetNodeObject(&node) ? UpdateInstantiatedNode(&node) : AddInstantiatedNode(&node);
    }
    // Every node is at its place in the layout by now, which is all that uncentring does.
    RecreateAllLinks();
    // If this moves the nodes, the links are rebuilt a second time for the new places.
    ApplyCentering();
}

bool TreeCreator::ValidateConfiguration() const {
    const std::string fault = FaultOf(*this);
    if (!fault.empty()) DebugLogError("TreeCreator: " + fault);
    return fault.empty();
}

// The links come first, so that the nodes cover their ends.
void TreeCreator::CreateParentObjects() {
    if (!linksParent) linksParent = Object::Create("LinksParent", &Owner());
    if (!nodesParent) nodesParent = Object::Create("NodesParent", &Owner());
}

// Despite its name, the result is used as a local position within nodesParent. With
// FirstNodePosition (100, 50), Position (2, -1) and a multiplier of 30 it is (160, 20). The
// definition must be set.
Vec2 TreeCreator::CalculateNodeWorldPosition(const TreeNodeInfo* node) const {
    return treeAsset->FirstNodePosition + node->Position * distancesMultiplier;
}

void TreeCreator::CreateNodes() {
    if (treeAsset->TreeNodes.empty()) DebugLogWarning("TreeCreator: No nodes found in the tree asset!");
    for (const TreeNodeInfo& node : treeAsset->TreeNodes) AddInstantiatedNode(&node);
}

void TreeCreator::AddInstantiatedNode(const TreeNodeInfo* node) {
    if (instantiatedNodes_.contains(node)) {
        return DebugLogWarning("[TreeCreator] Attempted to add node " + node->NodeName +
                               " that already exists. Skipping creation.");
    }
    CreateParentObjects();
    // The entry has to exist before the update, which finds the object through the map.
    instantiatedNodes_[node] = nodeTemplate.Instantiate(nodesParent);
    UpdateInstantiatedNode(node);
    SaveInstantiatedNodesToSerialization();
}

// Puts the node back at its place in the layout, which undoes any centring, so a caller that wants
// a centred tree has to centre it again. The name is set too, because DiscoverExistingNodesInScene
// searches by it.
void TreeCreator::UpdateInstantiatedNode(const TreeNodeInfo* node) {
    Object* object = GetNodeObject(node);
    if (!object) return;
    object->name = node->NodeName;
    object->SetLocalPosition(CalculateNodeWorldPosition(node));
    SetupNodeVisuals(node);
}

void TreeCreator::RemoveInstantiatedNode(const TreeNodeInfo* node) {
    // Fetched before the erase, after which the map could no longer lead to the object.
    Object* object = GetNodeObject(node);
    if (instantiatedNodes_.erase(node)) SaveInstantiatedNodesToSerialization();
    if (object) object->DestroyNow();
}

void TreeCreator::SetupNodeVisuals(const TreeNodeInfo* node) {
    SetupTreeNodeComponent(node);
    UpdateNodeShapeSize(node);
}

void TreeCreator::SetupTreeNodeComponent(const TreeNodeInfo* node) {
    // Adds the component where the template has none, and reuses it on later syncs.
    if (Object* object = GetNodeObject(node)) object->GetOrAdd<TreeNode>().Initialize(node);
}

// The node's own rectangle, which the pointer sees and its marks cling to, follows its shape.
void TreeCreator::UpdateNodeShapeSize(const TreeNodeInfo* node) {
    const Image* shape = GetNodeShapeImage(node);
    if (!shape) return;
    for (Object* object : {GetNodeObject(node), &shape->Owner()}) object->SetSize({node->ShapeSize, node->ShapeSize});
}

// Forgets the old links without destroying them, so DestroyLinks has to run first. If A lists B
// and B lists A, one link is made, with the direction and curve of whichever is met first. A pair
// that got no line is recorded as null and not tried again from the other side.
void TreeCreator::CreateLinks() {
    createdLinks_.clear();
    for (const TreeNodeInfo& node : treeAsset->TreeNodes) {
        for (const NodeConnection& connection : node.NodeConnections) {
            const NodePair pair = PairOf(&node, connection.targetNode);
            if (createdLinks_.contains(pair)) continue;
            createdLinks_[pair] = CreateLink(&node, connection.targetNode, connection.curveAmount);
        }
    }
}

UILineRenderer* TreeCreator::CreateLink(const TreeNodeInfo* fromNode, const TreeNodeInfo* toNode, float curveAmount) {
    Object *from = GetNodeObject(fromNode), *to = GetNodeObject(toNode);
    // Also covers a connection without a target, before its name is read below. Null is returned
    // as well for a link whose template has no UILineRenderer, although that link does exist.
    if (!from || !to) return nullptr;
    if (!linksParent) DebugLogWarning("[TreeCreator] linksParent is null, creating parent objects");
    CreateParentObjects();
    Object& link = linkTemplate.Instantiate(linksParent);
    link.name = "Link_" + fromNode->NodeName + "_to_" + toNode->NodeName;
    SetupLink(link, *from, *to, curveAmount);
    return link.Get<UILineRenderer>();
}

// Serves three kinds of template: one with a TreeLink, which takes precedence, one with a bare
// UILineRenderer, and one with a LineRenderer in the world.
void TreeCreator::SetupLink(Object& link, Object& fromNode, Object& toNode, float curveAmount) {
    auto* treeLink = link.Get<TreeLink>();
    auto* line = link.Get<UILineRenderer>();
    const bool isInCanvas = line || (treeLink && fromNode.GetInParents<Canvas>());
    // Within a canvas the link sits at its parent's origin; elsewhere it sits midway between its
    // ends, so (0, 0) and (10, 4) give (5, 2).
    isInCanvas ? link.SetLocalPosition({0, 0}) : link.SetPosition((fromNode.Position() + toNode.Position()) * 0.5f);

    if (treeLink) {
        treeLink->SetupLink(&fromNode, &toNode, curveAmount);
    } else if (line) {
        line->ConfigureLinkVisuals(defaultLinkSprite, defaultUnlockedLinkColor, defaultLockedLinkColor,
                                   ShouldLinkBeLocked(&fromNode, &toNode));
        line->SetupLine(&fromNode, &toNode, curveAmount);
    } else if (auto* worldLine = link.Get<LineRenderer>()) {
        // The points below are taken from Position, not LocalPosition, so they must not be read as
        // relative to the link. They are copied once and do not follow a node that moves later.
        worldLine->isLocal = false;
        worldLine->points = {fromNode.Position(), toNode.Position()};
    }
}

void TreeCreator::RecreateAllLinks() {
    CreateParentObjects();
    DestroyLinks("link recreation");
    CreateLinks();
}

void TreeCreator::DestroyLinks(std::string_view occasion) {
    const std::string doing = "cleaning up UILineRenderer during " + std::string(occasion);
    // Segments are cleared while their lines still exist, before the link objects are destroyed.
    for (UILineRenderer* line : ActiveLines()) TryOnLine(*line, &UILineRenderer::ClearLineSegments, doing);
    DestroyChildren(linksParent);
    UILineRenderer::CleanupAllOrphanedSegments();
}

// At once, so that nothing finds the old objects among the new.
void TreeCreator::DestroyChildren(Object* parent) {
    while (parent && !parent->Children().empty()) parent->Children().back()->DestroyNow();
}

// Starts from the first child instead of zero, so that the origin does not stretch the bounds.
// Nodes at (100, 0) and (300, 200) give a centre of (200, 100).
Rect TreeCreator::NodeBounds() const {
    if (!nodesParent || nodesParent->Children().empty()) return {{0, 0}, {0, 0}};
    const Vec2 first = nodesParent->Children().front()->LocalPosition();
    Rect bounds{first, first};
    for (const Object* node : nodesParent->Children())
        bounds = {glm::min(bounds.min, node->LocalPosition()), glm::max(bounds.max, node->LocalPosition())};
    return bounds;
}

void TreeCreator::ApplyCentering() {
    const Vec2 center = NodeBounds().Center();
    // Without a parent or nodes the bounds are zero, so this also returns before nodesParent is
    // used below.
    if (!centerTree || Length(center) <= kCenteredWithin) return;
    // With a centre of (200, 100), nodes at (100, 0) and (300, 200) move to (-100, -100) and (100,
    // 100). The offset is not stored: ApplyUncentering works the places out again from the
    // definition.
    for (Object* node : nodesParent->Children()) node->SetLocalPosition(node->LocalPosition() - center);
    RecreateLinksOfMovedNodes();
}

void TreeCreator::ApplyUncentering() {
    if (!treeAsset || !nodesParent || nodesParent->Children().empty()) return;
    for (const auto& [node, object] : instantiatedNodes_) {
        if (object) object->SetLocalPosition(CalculateNodeWorldPosition(node));
    }
    RecreateLinksOfMovedNodes();
}

void TreeCreator::RecreateLinksOfMovedNodes() {
    if (linksParent && !instantiatedNodes_.empty()) RecreateAllLinks();
}
