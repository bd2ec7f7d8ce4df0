/*
 * Holds no levels itself: they live in the player's save, keyed by node ID, and a node counts as
 * unlocked once its level is above 0. Changes made here go through SetNodeLevel, which stores the
 * level, applies the difference to the node's stats and has the TreeCreator on the same object
 * refresh the node. A purchase runs from the cost check, which can also spend, through
 * IncreaseNodeLevel to SetNodeLevel.
 */
#include "progression/tree/tree_state.h"

#include "engine/scene/registry.h"
#include "progression/tree/tree_creator.h"
#include "root/save/player_data.h"
#include "rules/definitions/tree_info.h"
#include "rules/expression_evaluator.h"
#include "run/field/ground_clickable_manager.h"

REGISTER_COMPONENT(TreeState);

using ExpressionEvaluator::Evaluate;

void TreeState::Awake() {
    if (!GetTreeCreator()) Log::Error("[TreeState] TreeCreator component not found!");
}

TreeCreator* TreeState::GetTreeCreator() const {
    return Owner().Get<TreeCreator>();
}

void TreeState::DebugLogWarning(std::string_view message) {
    Log::Warning(message);
}

void TreeState::InitializeNodeLevels() {
    const TreeCreator* view = GetTreeCreator();
    if (!view || !view->TreeAsset())
        return DebugLogWarning("[TreeState] Cannot initialize - TreeCreator or TreeAsset is null");
    for (const TreeNodeInfo& node : view->TreeAsset()->TreeNodes) {
        // A node that already has a level is passed over, so a saved level of 4 is not reset to 1
        // when the tree starts again.
        if (node.UnlockBehavior == NodeUnlockBehavior::StartUnlocked && !IsNodeUnlocked(&node)) SetNodeLevel(&node, 1);
    }
}

int TreeState::GetNodeLevel(const TreeNodeInfo* node) const {
    if (node) return Player().TreeNodeLevels[node->NodeID()];
    DebugLogWarning("[TreeState] Cannot get level for null node");
    return 0;
}

void TreeState::IncreaseNodeLevel(const TreeNodeInfo* node, int amount) {
    if (!node) return DebugLogWarning("[TreeState] Cannot increase level for null node");
    const int level = GetNodeLevel(node);
    if (level < node->NodeMaxLevel) SetNodeLevel(node, level + amount);
}

void TreeState::SetNodeLevel(const TreeNodeInfo* node, int level) {
    if (!node) return DebugLogWarning("[TreeState] Cannot set level for null node");
    // Read before the save is overwritten: the stat difference and the test for a first level both
    // need the old value.
    const int previous = GetNodeLevel(node);
    level = std::max(level, 0);
    Player().TreeNodeLevels[node->NodeID()] = level;
    ApplyRemoveStat(node, previous, level, true);

    if (TreeCreator* view = GetTreeCreator()) view->UpdateNodeVisuals(node);
    // Looks at the first stat only, and at(0) throws for a node without stats. The stat has been
    // applied by now, so the check runs on its new value.
    if (node->NodeStat.at(0)->VariableName.find("Bounty") != std::string::npos)
        GroundClickableManager::instance->CheckBountyUnlocks();
    // Only the step up from 0 can bring neighbours within reach; going from 2 to 3 opens nothing
    // new.
    if (previous == 0 && level > 0) RevealNeighbours(node);
}

void TreeState::RevealNeighbours(const TreeNodeInfo* node) const {
    TreeCreator* view = GetTreeCreator();
    if (!view) return;
    view->ShowConnectedNodesAndLinks_OnNodeLevelChanged(node);
    for (const TreeNodeInfo* neighbour : node->GetAllConnectedNodes()) {
        view->UpdateNodeVisuals(neighbour);
        view->UpdateLinkColor(node, neighbour);
    }
}

// Stats receive only the change. An equation worth 10 at level 2 and 15 at level 3 passes 5 to
// Apply on that step. From level 0 nothing is owned yet, whatever the equation gives for 0, so the
// full value of the new level is passed. Equations and stats pair up by index, and at() throws if
// there are fewer stats.
void TreeState::ApplyRemoveStat(const TreeNodeInfo* node, int previousLevel, int newLevel, bool isAdd) {
    for (std::size_t i = 0; i < node->NodeValueEquation.size(); ++i) {
        const std::string& equation = node->NodeValueEquation[i];
        const double owned = previousLevel > 0 ? Evaluate(equation, previousLevel) : 0;
        node->NodeStat.at(i)->Apply(Evaluate(equation, newLevel) - owned, isAdd);
    }
}

std::vector<double> TreeState::CostsOfNextLevel(const TreeNodeInfo* node) const {
    const double nextLevel = GetNodeLevel(node) + 1.0;
    std::vector<double> costs;
    for (const std::string& equation : node->NodeCostEquation) costs.push_back(Evaluate(equation, nextLevel));
    return costs;
}

Affordability TreeState::IsHaveEnoughCurrenciesToPurchase(const TreeNodeInfo* nodeInfo, bool isSpendAlso) const {
    // Comes before the costs are worked out, so a node at its maximum is never charged, even with
    // isSpendAlso set.
    if (GetNodeLevel(nodeInfo) >= nodeInfo->NodeMaxLevel) return {false, {}};
    return PlayerManager::instance->IsCanSpendCurrencies(CostsOfNextLevel(nodeInfo), nodeInfo->NodeCostCurrencies,
                                                         isSpendAlso);
}

bool TreeState::AreRequirementsMet(const TreeNodeInfo* node) {
    return Player().UnlockedSystems[node->RequiredUnlockableSystem] &&
           Player().MonstersLevel_MaxReached >= node->RequiredMonsterLevel;
}

bool TreeState::IsPurchasable(const TreeNodeInfo* node) const {
    return AreRequirementsMet(node) && IsHaveEnoughCurrenciesToPurchase(node, false).isAllAffordable;
}

bool TreeState::TryPurchase(const TreeNodeInfo* node) {
    // Passing true spends during the check, so one call pays for one level. A node at its maximum
    // is refused before paying.
    if (!IsHaveEnoughCurrenciesToPurchase(node, true).isAllAffordable) return false;
    IncreaseNodeLevel(node, 1);
    return true;
}

bool TreeState::IsNodeAccessible(const TreeNodeInfo* node) const {
    if (!node) return false;
    if (IsNodeUnlocked(node) || node->UnlockBehavior == NodeUnlockBehavior::AlwaysUnlockable) return true;
    return std::ranges::any_of(node->GetAllConnectedNodes(),
                               [this](const TreeNodeInfo* neighbour) { return IsNodeUnlocked(neighbour); });
}

std::vector<const TreeNodeInfo*> TreeState::GetAccessibleNodes() const {
    std::vector<const TreeNodeInfo*> nodes;
    for (const std::string& nodeID : Player().TreeNodeLevels.Keys()) {
        const TreeNodeInfo* node = GetTreeNodeInfo(nodeID);
        // An ID that yields no node gives null, which IsNodeAccessible turns away. Nodes without
        // an entry in the save are not considered.
        if (IsNodeAccessible(node)) nodes.push_back(node);
    }
    return nodes;
}

const TreeNodeInfo* TreeState::GetTreeNodeInfo(std::string_view nodeID) const {
    const TreeCreator* view = GetTreeCreator();
    if (!nodeID.empty() && view && view->TreeAsset()) return view->TreeAsset()->FindNode(nodeID);
    Log::Error(nodeID.empty() ? "[TreeState] NodeID is null or empty" : "[TreeState] TreeNodes list is null");
    return nullptr;
}

Color TreeState::GetCurrentShapeColor(const TreeNodeInfo* node, int level) const {
    // Tested first, because a node at its maximum is not purchasable and would otherwise take the
    // unavailable colour.
    if (level >= node->NodeMaxLevel) return node->MaxLevelShapeColor;
    return IsPurchasable(node) ? node->AvailableShapeColor : node->UnavailableShapeColor;
}
