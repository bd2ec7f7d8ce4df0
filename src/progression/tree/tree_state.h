#pragma once

#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "run/player_manager.h"

class TreeCreator;
struct TreeNodeInfo;

// The rules of the upgrade tree: levels, costs, stat changes and which nodes are within reach. It shares its object
// with the view, TreeCreator.
class TreeState : public Component {
public:
    // Gives the nodes that start unlocked their first level.
    void StartTreeSystem() { InitializeNodeLevels(); }

    int GetNodeLevel(const TreeNodeInfo* node) const;
    bool IsNodeUnlocked(const TreeNodeInfo* node) const { return GetNodeLevel(node) > 0; }
    void IncreaseNodeLevel(const TreeNodeInfo* node, int amount);
    void SetNodeLevel(const TreeNodeInfo* node, int level);
    void ApplyRemoveStat(const TreeNodeInfo* node, int previousLevel, int newLevel, bool isAdd);

    // One for each of the node's NodeCostCurrencies.
    std::vector<double> CostsOfNextLevel(const TreeNodeInfo* node) const;
    // Spends all or nothing; false at the maximum level. Tests neither the requirements nor the node's accessibility.
    Affordability IsHaveEnoughCurrenciesToPurchase(const TreeNodeInfo* nodeInfo, bool isSpendAlso) const;
    // Whether the node's system is unlocked and its stage has been reached.
    static bool AreRequirementsMet(const TreeNodeInfo* node);
    bool IsPurchasable(const TreeNodeInfo* node) const;
    // Pays for the next level and raises it; false when it cannot be paid.
    bool TryPurchase(const TreeNodeInfo* node);

    bool IsNodeAccessible(const TreeNodeInfo* node) const;
    std::vector<const TreeNodeInfo*> GetAccessibleNodes() const;
    const TreeNodeInfo* GetTreeNodeInfo(std::string_view nodeID) const;
    Color GetCurrentShapeColor(const TreeNodeInfo* node, int level) const;

    TreeCreator* GetTreeCreator() const;
    static void DebugLogWarning(std::string_view message);

    void Awake() override;

private:
    void InitializeNodeLevels();
    void RevealNeighbours(const TreeNodeInfo* node) const;
};
