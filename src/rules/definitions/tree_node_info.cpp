/*
 * Creates a node's id on demand, keeps absent values from overwriting its data, collects its link
 * targets and raises its editing events.
 */
#include "rules/definitions/tree_node_info.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/core/log.h"

const std::string& TreeNodeInfo::NodeID() const {
    // Stored on first use, so later calls return the same id. An empty name and the random number
    // 42 give "Node_0000002a".
    if (nodeID.empty()) nodeID = fmt::format("{}_{:08x}", NodeName.empty() ? "Node" : NodeName, std::random_device{}());
    return nodeID;
}

void TreeNodeInfo::SetNodeID(std::string newID) {
    if (!newID.empty()) nodeID = std::move(newID);
}

void TreeNodeInfo::SetNodeStat(std::optional<std::vector<Ref<StatInfo>>> value) {
    if (!value)
        Log::Warning("TreeNodeInfo " + NodeName +
                     ": Attempted to set NodeStat to null - ignoring to prevent data loss");
    // An empty list is a real value and clears the stats; only nullopt leaves them as they were.
    if (value) NodeStat = std::move(*value);
}

std::vector<const TreeNodeInfo*> TreeNodeInfo::GetAllConnectedNodes() const {
    std::vector<const TreeNodeInfo*> nodes;
    for (const NodeConnection& link : NodeConnections) {
        // Targets are null until TreeInfo::LinkNodes has run, so a node that was never linked
        // yields an empty list.
        if (link.targetNode && std::ranges::count(nodes, link.targetNode) == 0) nodes.push_back(link.targetNode);
    }
    return nodes;
}

void TreeNodeInfo::EnableEventsAndNotify() {
    eventsEnabled = true;
    NotifyPropertyChanged();
}

void TreeNodeInfo::NotifyPropertyChanged() const {
    if (eventsEnabled) OnNodePropertyChanged(*this);
}

void TreeNodeInfo::NotifyPositionChanged() const {
    if (eventsEnabled) OnNodePositionChanged(*this);
}

void TreeNodeInfo::NotifyConnectionsChanged() const {
    if (eventsEnabled) OnNodeConnectionsChanged(*this);
}
