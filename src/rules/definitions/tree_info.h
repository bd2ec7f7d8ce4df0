#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "rules/definitions/tree_node_info.h"

// The whole upgrade tree.
struct TreeInfo {
    // Points every connection at its target; needed again after TreeNodes has changed or been copied.
    // Throws std::runtime_error for an id that is missing, repeated or unknown.
    void LinkNodes();
    const TreeNodeInfo* FindNode(std::string_view nodeID) const;

    int GetNextNodeNumber() { return ++totalNodesCreated; }
    int GetTotalNodesCreated() const { return totalNodesCreated; }

    // Authoring: an editor reports its edits, and a view that follows them listens. All trees share the events.
    void DisableEvents() { eventsEnabled = false; }
    void EnableEventsAndNotify();
    void NotifyTreeChanged() const;
    void NotifyNodeAdded(const TreeNodeInfo& node) const;
    void NotifyNodeRemoved(const TreeNodeInfo& node) const;
    void NotifyTreeStructureChanged() const;
    static inline Signal<const TreeInfo&> OnTreeChanged, OnTreeStructureChanged;
    static inline Signal<const TreeInfo&, const TreeNodeInfo&> OnNodeAdded, OnNodeRemoved;

    std::string TreeName;
    std::vector<TreeNodeInfo> TreeNodes;
    Vec2 FirstNodePosition{};
    int totalNodesCreated = 0;
    bool eventsEnabled = true;

    void Fields(auto& field) {
        field("TreeName", TreeName);
        field("TreeNodes", TreeNodes);
        field("FirstNodePosition", FirstNodePosition);
        field("totalNodesCreated", totalNodesCreated);
    }
};
