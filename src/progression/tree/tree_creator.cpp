/*
 * Ties the nodes of a tree definition to their scene objects and keeps that tie while the view is
 * switched off and on. Enabling refills the node map from the saved references, or by object name
 * when none were saved, then either rebuilds through SyncWithTreeData or just refreshes the lines;
 * disabling saves the map again. When a game runs, Start brings in the TreeState, after which
 * visibility and colours follow the player's progress. Currency events only set a flag, which
 * LateUpdate turns into one repaint. The lookups by node, object or pair serve the building and
 * colouring code as well.
 */
#include "progression/tree/tree_creator.h"

#include <fmt/format.h>

#include "engine/platform/screen.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "progression/tree/tree_link.h"
#include "progression/tree/tree_node.h"
#include "progression/tree/tree_state.h"
#include "progression/tree/ui_line_renderer.h"
#include "progression/upgrades/azrar_manager.h"
#include "shell/tooltip_controller.h"

REGISTER_COMPONENT(TreeCreator);

namespace {

Image* ImageOfChild(const Object* object, std::string_view name) {
    const Object* child = object ? object->Find(name) : nullptr;
    return child ? child->Get<Image>() : nullptr;
}

}  // namespace

// The map must be restored before the choice below, because ShouldPerformFullSync compares it with
// the definition. An unfilled map would look like a mismatch and rebuild a tree that is intact.
void TreeCreator::OnEnable() {
    RestoreInstantiatedNodesFromSerialization();
    if (!enableRealtimeSync || !treeAsset) return;
    ShouldPerformFullSync() ? SyncWithTreeData() : TriggerLineRecovery();
}

void TreeCreator::Start() {
    if (!isAuthoring) StartTreeSystem();
}

// Gold changes with every kill, so the nodes catch up with it once a frame, and only when they can be seen.
void TreeCreator::LateUpdate() {
    // The flag stays set while the view is off screen, so the repaint waits for the first frame in
    // which it shows.
    if (!areShapeColorsStale_ || !IsOnScreen()) return;
    areShapeColorsStale_ = false;
    UpdateAllNodeShapeColors();
}

// An empty map is not saved, so it cannot wipe the references kept from before.
void TreeCreator::OnDisable() {
    if (!instantiatedNodes_.empty()) SaveInstantiatedNodesToSerialization();
    if (enableRealtimeSync && linksParent) CleanupUILineRendererSegments();
}

// The order matters. InitLinksDicts takes in active lines only, so it must run before the display
// rules hide some of them. The rules and colours need treeState_: without it hiding does nothing
// and links count as locked.
void TreeCreator::StartTreeSystem() {
    InitLinksDicts();
    treeState_ = Owner().Require<TreeState>();
    treeState_->StartTreeSystem();
    ApplyAccessibilityDisplayRules();
    UpdateAllNodeColors();
    UpdateAllLinkColors();

    const auto markStale = [this] { areShapeColorsStale_ = true; };
    PlayerManager::instance->OnCurrencyChange[Currencies::Gold].Subscribe(this, markStale);
    PlayerManager::instance->OnCurrencyChange[Currencies::ClearCurrency].Subscribe(this, markStale);
    AzrarManager::instance->OnAzrarUnlocked.Subscribe(this, markStale);
}

// A view without a ClipRect above it counts as visible.
bool TreeCreator::IsOnScreen() const {
    const auto* window = Owner().GetInParents<ClipRect>();
    return !window || window->Owner().WorldRect().Overlaps(Screen::View());
}

void TreeCreator::InitLinksDicts() {
    createdLinks_.clear();
    for (UILineRenderer* line : ActiveLines()) {
        const auto* link = line->Owner().Get<TreeLink>();
        if (!link || !link->FromNode() || !link->ToNode()) continue;
        createdLinks_[PairOf(GetNodeInfoFromObject(link->FromNode()), GetNodeInfoFromObject(link->ToNode()))] = line;
    }
}

// Entries whose object is gone are dropped, and the next activation notices. With 5 nodes in the
// definition and 4 living objects, 4 references are saved, the restored map has 4 entries, and 4
// != 5 leads to a full sync.
void TreeCreator::SaveInstantiatedNodesToSerialization() {
    serializedNodeReferences_.clear();
    for (const auto& [node, object] : instantiatedNodes_) {
        if (object) serializedNodeReferences_.push_back({node, object});
    }
}

void TreeCreator::RestoreInstantiatedNodesFromSerialization() {
    instantiatedNodes_.clear();
    for (const auto& [node, object] : serializedNodeReferences_) {
        if (object) instantiatedNodes_[node] = object;
    }
    if (serializedNodeReferences_.empty()) DiscoverExistingNodesInScene();
}

// Matches by name, and the first child with the name wins, so node names have to be unique within
// a tree. The component is set up again because GetNodeInfoFromObject reads the node back from it.
void TreeCreator::DiscoverExistingNodesInScene() {
    if (!treeAsset || !nodesParent) return;
    const std::vector<Object*>& children = nodesParent->Children();
    for (const TreeNodeInfo& node : treeAsset->TreeNodes) {
        const auto found = std::ranges::find(children, node.NodeName, &Object::name);
        if (found == children.end()) continue;
        instantiatedNodes_[&node] = *found;
        SetupTreeNodeComponent(&node);
    }
    if (!instantiatedNodes_.empty()) SaveInstantiatedNodesToSerialization();
}

// Equal counts are not enough: an entry outlives its destroyed object, so 12 nodes with 12 entries
// still need a sync when one handle is null.
bool TreeCreator::ShouldPerformFullSync() const {
    if (!treeAsset) return false;
    return instantiatedNodes_.size() != treeAsset->TreeNodes.size() ||
           std::ranges::any_of(instantiatedNodes_, [](const auto& entry) { return !entry.second; });
}

void TreeCreator::TriggerLineRecovery() {
    for (UILineRenderer* line : ActiveLines())
        TryOnLine(*line, &UILineRenderer::ForceSync, "during line recovery for " + line->Owner().name);
}

// Takes in the lines under the root of the current scene, not just those under linksParent.
void TreeCreator::CleanupUILineRendererSegments() {
    for (UILineRenderer* line : Scene::Current().Root().GetAllInChildren<UILineRenderer>())
        TryOnLine(*line, &UILineRenderer::ClearLineSegments, "cleaning up UILineRenderer");
    UILineRenderer::CleanupAllOrphanedSegments();
}

void TreeCreator::TryOnLine(UILineRenderer& line, void (UILineRenderer::*step)(), std::string_view doing) {
    try {
        (line.*step)();
    } catch (const std::exception& failure) {
        DebugLogError(fmt::format("[TreeCreator] Error {}: {}", doing, failure.what()));
    }
}

// Gives null both for a node that was never added and for one whose object was destroyed; only the
// map itself tells these apart.
Object* TreeCreator::GetNodeObject(const TreeNodeInfo* node) const {
    const auto found = instantiatedNodes_.find(node);
    return found == instantiatedNodes_.end() ? nullptr : found->second.Get();
}

Image* TreeCreator::GetNodeShapeImage(const TreeNodeInfo* node) const {
    return ImageOfChild(GetNodeObject(node), TreeNode::kShapeChild);
}

Image* TreeCreator::GetNodeIconImage(const TreeNodeInfo* node) const {
    return ImageOfChild(GetNodeObject(node), TreeNode::kIconChild);
}

// The component's word is not enough: the map must lead from its node back to this same object. A
// copied node object, or one belonging to another view, therefore gives null.
const TreeNodeInfo* TreeCreator::GetNodeInfoFromObject(const Object* nodeObject) const {
    const auto* node = nodeObject ? nodeObject->Get<TreeNode>() : nullptr;
    return node && GetNodeObject(node->NodeInfo()) == nodeObject ? node->NodeInfo() : nullptr;
}

UILineRenderer* TreeCreator::GetLink(const TreeNodeInfo* oneNode, const TreeNodeInfo* otherNode) const {
    const auto found = createdLinks_.find(PairOf(oneNode, otherNode));
    return found == createdLinks_.end() ? nullptr : found->second.Get();
}

TreeCreator::NodePair TreeCreator::PairOf(const TreeNodeInfo* oneNode, const TreeNodeInfo* otherNode) {
    // std::less orders pointers to unrelated objects reliably, which the plain operator does not
    // promise. std::minmax returns references to the parameters, and converting to NodePair copies
    // the pointers before these go away. The order follows addresses, so a key tells nothing of a
    // link's direction.
    return std::minmax(oneNode, otherNode, std::less());
}

// Returns a copy, so a loop over it is not disturbed when the parent's list of children changes.
std::vector<Object*> TreeCreator::LinkObjects() const {
    return linksParent ? linksParent->Children() : std::vector<Object*>{};
}

std::vector<UILineRenderer*> TreeCreator::ActiveLines() const {
    std::vector<UILineRenderer*> lines;
    for (const Object* link : LinkObjects()) {
        auto* line = link->Get<UILineRenderer>();
        if (line && line->IsActive()) lines.push_back(line);
    }
    return lines;
}

void TreeCreator::DebugLog(std::string_view message) {
    Log::Info(message);
}

void TreeCreator::DebugLogWarning(std::string_view message) {
    Log::Warning(message);
}

void TreeCreator::DebugLogError(std::string_view message) {
    Log::Error(message);
}
