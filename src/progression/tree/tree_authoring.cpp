/*
 * Keeps the drawn tree in step with its data while it is being edited. Change events arrive from
 * the tree and node types and are dropped unless they concern the tree on view. Changes to one
 * node's looks are applied at once, while changes that can affect more are marked as pending.
 * EditorUpdate then polls that mark and runs one full sync after a pause, so a series of edits
 * does not cause a rebuild each time. The drawn objects and links belong to the TreeCreator on the
 * same object, which View looks up.
 */
#include "progression/tree/tree_authoring.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_state.h"
#include "progression/tree/ui_line_renderer.h"

REGISTER_COMPONENT(TreeAuthoring);

namespace {

constexpr float kShortestSyncDelay = 0.01f;
constexpr double kBurstSeconds = 0.1;  // edits this close to the first of them count as one
constexpr float kPreviewIconSide = 35;

}  // namespace

TreeCreator& TreeAuthoring::View() const {
    return Owner().Require<TreeCreator>();
}

bool TreeAuthoring::HasNodes() const {
    return View().nodesParent && !View().nodesParent->Children().empty();
}

bool TreeAuthoring::IsOurs(const TreeNodeInfo& node) const {
    // Comparing the address as well as the ID keeps out a node of another tree that happens to
    // carry the same ID.
    return View().treeAsset && View().treeAsset->FindNode(node.NodeID()) == &node;
}

void TreeAuthoring::CreateTree() {
    TreeCreator& view = View();
    // Checked before anything is cleared, so a configuration that fails leaves the present tree
    // standing.
    if (!view.ValidateConfiguration()) return;
    ClearExistingTree();
    view.CreateParentObjects();
    view.CreateNodes();
    view.CreateLinks();
    view.ApplyCentering();
}

void TreeAuthoring::ClearExistingTree() {
    TreeCreator& view = View();
    // The map goes first, so that it holds no entries for objects about to be destroyed. The sweep
    // for orphans comes last, to catch line segments that are left after the links and nodes are
    // gone.
    view.instantiatedNodes_.clear();
    view.DestroyLinks("tree clear");
    TreeCreator::DestroyChildren(view.nodesParent);
    CleanupOrphanedLineSegments();
}

void TreeAuthoring::ManualSync() {
    View().SyncWithTreeData();
}

void TreeAuthoring::ForceImmediateSync() {
    if (!View().treeAsset) return;
    // The mark is cleared because this sync covers the waiting update too; otherwise EditorUpdate
    // would soon run it again. ManualSync leaves the mark alone.
    pendingSyncUpdate_ = false;
    View().SyncWithTreeData();
}

void TreeAuthoring::CenterTree() {
    if (!HasNodes()) return TreeCreator::DebugLogWarning("TreeCreator: No nodes found to center.");
    View().ApplyCentering();
    View().RecreateLinksOfMovedNodes();
}

void TreeAuthoring::UncenterTree() {
    if (!HasNodes()) return TreeCreator::DebugLogWarning("TreeCreator: No nodes found to uncenter.");
    View().ApplyUncentering();
}

bool TreeAuthoring::EnableRealtimeSync() const {
    return View().enableRealtimeSync;
}

void TreeAuthoring::SetEnableRealtimeSync(bool isOn) {
    // Stores the new value and compares the old one in a single step; setting the same value again
    // changes no subscription.
    if (std::exchange(View().enableRealtimeSync, isOn) == isOn) return;
    isOn ? SubscribeToTreeEvents() : UnsubscribeFromTreeEvents();
    // Catches up on edits made while syncing was off. When it has just been turned off, the call
    // returns without doing anything.
    ScheduleSyncUpdate();
}

void TreeAuthoring::SetSyncDelay(float seconds) {
    // Zero and negative delays become 0.01 seconds.
    syncDelay_ = std::max(seconds, kShortestSyncDelay);
}

bool TreeAuthoring::AutoCenterTree() const {
    return View().centerTree;
}

void TreeAuthoring::SetAutoCenterTree(bool isOn) {
    View().centerTree = isOn;
}

void TreeAuthoring::OnEnable() {
    if (EnableRealtimeSync()) SubscribeToTreeEvents();
}

void TreeAuthoring::SubscribeToTreeEvents() {
    // Makes the call repeatable: subscribing again, after enabling or a change of asset, does not
    // leave a handler registered twice.
    UnsubscribeFromTreeEvents();
    // These two events also pass the node, which the handler has no use for, as it syncs the whole
    // tree.
    const auto onNodeListChanged = [this](const TreeInfo& tree, const TreeNodeInfo&) { OnTreeChanged(tree); };
    TreeInfo::OnTreeChanged.Subscribe(this, &TreeAuthoring::OnTreeChanged);
    TreeInfo::OnTreeStructureChanged.Subscribe(this, &TreeAuthoring::OnTreeChanged);
    TreeInfo::OnNodeAdded.Subscribe(this, onNodeListChanged);
    TreeInfo::OnNodeRemoved.Subscribe(this, onNodeListChanged);
    TreeNodeInfo::OnNodePropertyChanged.Subscribe(this, &TreeAuthoring::OnNodePropertyChanged);
    TreeNodeInfo::OnNodePositionChanged.Subscribe(this, &TreeAuthoring::OnNodePositionChanged);
    TreeNodeInfo::OnNodeConnectionsChanged.Subscribe(this, &TreeAuthoring::OnNodeConnectionsChanged);
    // Remembered so that HandleUpdateLogic can notice when another asset is put in.
    lastTrackedTree_ = View().treeAsset;
}

void TreeAuthoring::UnsubscribeFromTreeEvents() {
    TreeInfo::OnTreeChanged.Unsubscribe(this);
    TreeInfo::OnTreeStructureChanged.Unsubscribe(this);
    TreeInfo::OnNodeAdded.Unsubscribe(this);
    TreeInfo::OnNodeRemoved.Unsubscribe(this);
    TreeNodeInfo::OnNodePropertyChanged.Unsubscribe(this);
    TreeNodeInfo::OnNodePositionChanged.Unsubscribe(this);
    TreeNodeInfo::OnNodeConnectionsChanged.Unsubscribe(this);
}

void TreeAuthoring::OnTreeChanged(const TreeInfo& tree) {
    // The event is shared by all trees, so changes to others are ignored here.
    if (&tree == View().TreeAsset()) ScheduleSyncUpdate();
}

void TreeAuthoring::OnNodePropertyChanged(const TreeNodeInfo& node) {
    if (IsOurs(node)) UpdateSingleNodeVisuals(&node);
}

// Moving one node of a centred tree may move the centre, and so all the others.
void TreeAuthoring::OnNodePositionChanged(const TreeNodeInfo& node) {
    if (IsOurs(node)) AutoCenterTree() ? ScheduleSyncUpdate() : UpdateSingleNodePosition(&node);
}

void TreeAuthoring::OnNodeConnectionsChanged(const TreeNodeInfo& node) {
    if (IsOurs(node)) ScheduleSyncUpdate();
}

void TreeAuthoring::ScheduleSyncUpdate() {
    if (!EnableRealtimeSync() || !View().treeAsset) return;
    // lastSyncTime_ holds the time of a request, not of a sync. Edits within a burst keep the
    // first one's time, while a later edit restarts the wait. With a delay of 0.5 seconds, edits
    // at 0, 0.05 and 0.3 store 0, 0 and 0.3, and the sync runs after 0.8.
    if (pendingSyncUpdate_ && Time::now - lastSyncTime_ < kBurstSeconds) return;
    pendingSyncUpdate_ = true;
    lastSyncTime_ = Time::now;
}

void TreeAuthoring::EditorUpdate() {
    if (View().isAuthoring && IsEnabled()) HandleUpdateLogic();
}

void TreeAuthoring::HandleUpdateLogic() {
    if (!EnableRealtimeSync()) return;
    if (View().TreeAsset() != lastTrackedTree_) {
        TreeCreator::DebugLog("[TreeCreator] Asset changed during update, resubscribing to events");
        // Subscribing also stores the new asset, so this branch runs once for each change.
        SubscribeToTreeEvents();
    }
    if (pendingSyncUpdate_ && Time::now - lastSyncTime_ > syncDelay_) HandleRealtimeSync();
}

void TreeAuthoring::HandleRealtimeSync() {
    if (EnableRealtimeSync()) ForceImmediateSync();
}

void TreeAuthoring::UpdateSingleNodeVisuals(const TreeNodeInfo* node) {
    Object* object = View().GetNodeObject(node);
    if (!object) return;
    // The object carries the node's name, so a rename in the data has to be repeated here.
    object->name = node->NodeName;
    View().SetupNodeVisuals(node);
}

void TreeAuthoring::UpdateSingleNodePosition(const TreeNodeInfo* node) {
    if (Object* object = View().GetNodeObject(node)) {
        object->SetLocalPosition(View().CalculateNodeWorldPosition(node));
        UpdateLinksForNode(node);
    } else if (View().instantiatedNodes_.contains(node)) {
        TreeCreator::DebugLogWarning("[TreeCreator] The object of node " + node->NodeName +
                                     " was destroyed, skipping position update");
    } else {
        TreeCreator::DebugLogWarning(fmt::format(
            "[TreeCreator] Cannot update node position - treeNode: {}, inDict: False", node ? node->NodeName : "null"));
    }
}

// By the links' ends, not their names, which a renamed node leaves behind.
void TreeAuthoring::UpdateLinksForNode(const TreeNodeInfo* node) {
    for (const auto& [ends, line] : View().createdLinks_) {
        // A link is redrawn if the node is at either end. Lines that are gone or inactive are
        // passed over.
        if ((ends.first == node || ends.second == node) && line && line->IsActive())
            TreeCreator::TryOnLine(*line, &UILineRenderer::ForceSync, "updating link " + line->Owner().name);
    }
}

void TreeAuthoring::CleanupOrphanedLineSegments() {
    TreeCreator::CleanupUILineRendererSegments();
    UILineRenderer::CleanupAllTemplateCopies();
    CleanupTopLevelOrphanedSegments();
}

void TreeAuthoring::CleanupTopLevelOrphanedSegments() {
    for (Object* segment : UILineRenderer::FindSegmentsInScene()) {
        if (!segment) continue;
        const Object& parent = *segment->Parent();
        // A segment is kept only if its parent draws lines and the segment is not reported as
        // orphaned. One lying under any other kind of object is destroyed.
        if (parent.Get<UILineRenderer>() && !UILineRenderer::IsOrphaned(*segment)) continue;
        TreeCreator::DebugLogWarning(
            fmt::format("[TreeCreator] Found orphaned LineSegment: {} with parent: {}, destroying it", segment->name,
                        parent.Parent() ? parent.name : "null"));
        segment->DestroyNow();
    }
}

void TreeAuthoring::SetupAllTreeNodeComponents() {
    if (!View().nodesParent) return TreeCreator::DebugLogWarning("[TreeCreator] No nodes parent found");
    for (const auto& [node, object] : View().instantiatedNodes_) View().SetupTreeNodeComponent(node);
}

void TreeAuthoring::UpdateAllNodeShapeSizes() {
    for (const auto& [node, object] : View().instantiatedNodes_) View().UpdateNodeShapeSize(node);
}

void TreeAuthoring::UpdateNodeIconColor(const TreeNodeInfo* node) {
    Image* icon = View().GetNodeIconImage(node);
    // The colour depends on whether the node is unlocked, so without a tree state the icon keeps
    // the colour it has.
    if (icon && View().treeState_) icon->color = node->GetCurrentIconColor(View().treeState_->IsNodeUnlocked(node));
}

void TreeAuthoring::UpdateNodeShapeSprite(const TreeNodeInfo* node) {
    Image* shape = View().GetNodeShapeImage(node);
    // A node with no shape of its own keeps the sprite that is already there.
    if (shape && node->NodeShape) shape->sprite = node->NodeShape;
}

void TreeAuthoring::UpdateNodeIconSprite(const TreeNodeInfo* node) {
    View().ShowNodeIcon(node, kPreviewIconSide);
}
