#pragma once

#include "engine/scene/component.h"

class TreeCreator;
struct TreeInfo;
struct TreeNodeInfo;

// The designer's commands for the TreeCreator on the same object, and the following of edits to its definition.
// The game needs none of this; tolvrik-tree offers it.
class TreeAuthoring : public Component {
public:
    void CreateTree();
    void ClearTree() { ClearExistingTree(); }
    void ManualSync();
    void ForceImmediateSync();
    void CenterTree();
    void UncenterTree();

    bool EnableRealtimeSync() const;
    void SetEnableRealtimeSync(bool isOn);
    float SyncDelay() const { return syncDelay_; }
    void SetSyncDelay(float seconds);
    bool AutoCenterTree() const;
    void SetAutoCenterTree(bool isOn);

    // The tool's tick: synchronises once edits have waited long enough.
    void EditorUpdate();
    bool IsSyncPending() const { return pendingSyncUpdate_; }

    void UpdateSingleNodeVisuals(const TreeNodeInfo* node);
    void UpdateSingleNodePosition(const TreeNodeInfo* node);
    void UpdateLinksForNode(const TreeNodeInfo* node);

    static void CleanupOrphanedLineSegments();
    static void CleanupTopLevelOrphanedSegments();

    void SetupAllTreeNodeComponents();
    void UpdateAllNodeShapeSizes();
    void UpdateNodeIconColor(const TreeNodeInfo* node);
    // Shows the node's own NodeShape, which the game never does.
    void UpdateNodeShapeSprite(const TreeNodeInfo* node);
    void UpdateNodeIconSprite(const TreeNodeInfo* node);

    void OnEnable() override;
    void OnDisable() override { UnsubscribeFromTreeEvents(); }

private:
    TreeCreator& View() const;
    bool HasNodes() const;
    bool IsOurs(const TreeNodeInfo& node) const;
    void ClearExistingTree();

    void SubscribeToTreeEvents();
    void UnsubscribeFromTreeEvents();
    void OnTreeChanged(const TreeInfo& tree);
    void OnNodePropertyChanged(const TreeNodeInfo& node);
    void OnNodePositionChanged(const TreeNodeInfo& node);
    void OnNodeConnectionsChanged(const TreeNodeInfo& node);
    void ScheduleSyncUpdate();
    void HandleUpdateLogic();
    void HandleRealtimeSync();

    float syncDelay_ = 0;
    const TreeInfo* lastTrackedTree_ = nullptr;
    bool pendingSyncUpdate_ = false;
    double lastSyncTime_ = 0;
};
