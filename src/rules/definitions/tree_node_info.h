#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/named_enum.h"
#include "engine/core/records.h"
#include "engine/core/signal.h"
#include "engine/render/sprite.h"
#include "root/save/enums.h"
#include "rules/definitions/stat_info.h"

struct TreeNodeInfo;

NAMED_ENUM(NodeUnlockBehavior, StartUnlocked, AlwaysUnlockable, RequiresConnection);

// A link from one node to another.
struct NodeConnection {
    std::string targetID;
    float curveAmount = 0;                     // How far the drawn link bows; the sign chooses the side.
    const TreeNodeInfo* targetNode = nullptr;  // Set by TreeInfo::LinkNodes.

    void Fields(auto& field) {
        field("targetNode", targetID);
        field("curveAmount", curveAmount);
    }
};

// One node of the upgrade tree.
struct TreeNodeInfo {
    // The key of the node's saved level. A node without one gets a random one, which lasts only until the program ends.
    const std::string& NodeID() const;
    void SetNodeID(std::string newID);

    const std::vector<Ref<StatInfo>>& GetNodeStat() const { return NodeStat; }
    void SetNodeStat(std::optional<std::vector<Ref<StatInfo>>> value);

    // The targets of the node's own connections, each once.
    std::vector<const TreeNodeInfo*> GetAllConnectedNodes() const;

    const SpriteRef& GetCurrentNodeShape() const { return NodeShape; }
    const SpriteRef& GetCurrentNodeIcon() const { return NodeIcon; }
    Color GetCurrentIconColor(bool isUnlocked) const { return isUnlocked ? UnlockedIconColor : LockedIconColor; }

    // Authoring: an editor reports its edits, and a view that follows them listens. All nodes share the events.
    void DisableEvents() { eventsEnabled = false; }
    void EnableEventsAndNotify();
    void NotifyPropertyChanged() const;
    void NotifyPositionChanged() const;
    void NotifyConnectionsChanged() const;
    static inline Signal<const TreeNodeInfo&> OnNodePropertyChanged, OnNodePositionChanged, OnNodeConnectionsChanged;

    mutable std::string nodeID;
    std::string NodeName;
    std::string NodeDescription;
    std::vector<std::string> NodeValueEquation;  // One for each of NodeStat.
    std::vector<std::string> NodeCostEquation;   // One for each of NodeCostCurrencies, evaluated at the next level.
    std::vector<Currencies> NodeCostCurrencies;
    SpriteRef NodeShape;
    SpriteRef NodeIcon;
    float ShapeSize = 60;
    int NodeMaxLevel = 1;
    NodeUnlockBehavior UnlockBehavior = NodeUnlockBehavior::RequiresConnection;
    int RequiredMonsterLevel = -1;
    UnlockableSystems RequiredUnlockableSystem = UnlockableSystems::Tree;
    std::vector<Ref<StatInfo>> NodeStat;
    Color AvailableShapeColor{1, 1, 1, 1};
    Color UnavailableShapeColor{0.5f, 0.5f, 0.5f, 1};
    Color MaxLevelShapeColor{1, 0, 0, 1};
    Color UnlockedIconColor{1, 1, 1, 1};
    Color LockedIconColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<NodeConnection> NodeConnections;
    Vec2 Position{};  // From the tree's FirstNodePosition.
    bool eventsEnabled = true;

    void Fields(auto& field) {
        field("nodeID", nodeID);
        field("NodeName", NodeName);
        field("NodeDescription", NodeDescription);
        field("NodeValueEquation", NodeValueEquation);
        field("NodeCostEquation", NodeCostEquation);
        field("NodeCostCurrencies", NodeCostCurrencies);
        field("NodeShape", NodeShape);
        field("NodeIcon", NodeIcon);
        field("ShapeSize", ShapeSize);
        field("NodeMaxLevel", NodeMaxLevel);
        field("UnlockBehavior", UnlockBehavior);
        field("RequiredMonsterLevel", RequiredMonsterLevel);
        field("RequiredUnlockableSystem", RequiredUnlockableSystem);
        field("NodeStat", NodeStat);
        field("AvailableShapeColor", AvailableShapeColor);
        field("UnavailableShapeColor", UnavailableShapeColor);
        field("MaxLevelShapeColor", MaxLevelShapeColor);
        field("UnlockedIconColor", UnlockedIconColor);
        field("LockedIconColor", LockedIconColor);
        field("NodeConnections", NodeConnections);
        field("Position", Position);
    }
};
