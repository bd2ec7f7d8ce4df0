/*
 * Checks that ids are present and unique, resolves links to pointers, and raises the tree's
 * editing events while they are enabled.
 */
#include "rules/definitions/tree_info.h"

#include <algorithm>
#include <stdexcept>

void TreeInfo::LinkNodes() {
    for (TreeNodeInfo& node : TreeNodes) {
        // A generated id would differ at the next start, and the node's saved level would be lost.
        if (node.nodeID.empty()) throw std::runtime_error("node '" + node.NodeName + "' has no nodeID");
        // FindNode returns the first match, so the second of two nodes with the id "a" gets the
        // first one's address and fails this comparison.
        if (FindNode(node.nodeID) != &node) throw std::runtime_error("two nodes have the id '" + node.nodeID + "'");
        for (NodeConnection& link : node.NodeConnections) {
            // The pointer leads into TreeNodes itself, so a push_back that reallocates leaves it
            // dangling until LinkNodes runs again.
            link.targetNode = FindNode(link.targetID);
            if (link.targetNode) continue;
            throw std::runtime_error("node '" + node.nodeID + "' connects to the unknown node '" + link.targetID + "'");
        }
    }
}

const TreeNodeInfo* TreeInfo::FindNode(std::string_view nodeID) const {
    const auto found = std::ranges::find(TreeNodes, nodeID, &TreeNodeInfo::nodeID);
    return found == TreeNodes.end() ? nullptr : &*found;
}

void TreeInfo::EnableEventsAndNotify() {
    // Must come before the call, which would otherwise send nothing. Events suppressed earlier are
    // not replayed.
    eventsEnabled = true;
    NotifyTreeChanged();
}

void TreeInfo::NotifyTreeChanged() const {
    if (eventsEnabled) OnTreeChanged(*this);
}

void TreeInfo::NotifyNodeAdded(const TreeNodeInfo& node) const {
    if (eventsEnabled) OnNodeAdded(*this, node);
}

void TreeInfo::NotifyNodeRemoved(const TreeNodeInfo& node) const {
    if (eventsEnabled) OnNodeRemoved(*this, node);
}

void TreeInfo::NotifyTreeStructureChanged() const {
    if (eventsEnabled) OnTreeStructureChanged(*this);
}
