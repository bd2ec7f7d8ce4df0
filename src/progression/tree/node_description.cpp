/*
 * Writes the parts of a tree node's tooltip: what is still required, what the node does, and what
 * its next level costs. The requirement and the effects come from the node and the player's data,
 * while the costs also need the TreeState, which knows the node's level and prices. Nothing is
 * stored here, so the texts reflect the state at the moment of the call.
 */
#include "progression/tree/node_description.h"

#include <fmt/format.h>

#include "progression/tree/tree_state.h"
#include "root/helpers/color_tags.h"
#include "root/helpers/price_text.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/definitions/tree_node_info.h"
#include "rules/expression_evaluator.h"
#include "rules/localizer_manager.h"

namespace NodeDescription {
namespace {

std::string Requirement(const std::string& what) {
    return Translated("Requirement_Text") + ": " + what;
}

std::string EffectLine(const StatInfo& stat, double value) {
    // A spawn rate reads better as the seconds between two monsters.
    const double shown = stat.functionName() == "MonstersSpawnRateFlat" ? 1 / value : value;
    return stat.Describe(shown);
}

// The first level of this stat also pays for the levels that the player has gained already.
bool PaysBackLevelPoints(const StatInfo& stat) {
    return stat.VariableName == "SkillCurrencyDrop" && PlayerStats().TotalOf(stat.VariableName) <= 1 &&
           Player().PlayerLevel >= 1;
}

}  // namespace

std::optional<std::string> MissingRequirement(const TreeNodeInfo& node) {
    const bool isStageMissing = Player().MonstersLevel_MaxReached < node.RequiredMonsterLevel;
    // The order decides which lack is named when there are several. A stage beyond the last one
    // before the boss comes first and is described as endless mode, then a locked system, and an
    // ordinary stage last.
    if (isStageMissing && node.RequiredMonsterLevel > Balance::MaxMonstersLevelInGameBeforeBoss)
        return Requirement(Translated("EndlessMode_Text"));
    if (!Player().UnlockedSystems[node.RequiredUnlockableSystem])
        return Requirement(Translated(std::string(EnumName(node.RequiredUnlockableSystem)) + "_AzrarDesc"));
    if (!isStageMissing) return std::nullopt;
    return Requirement(LocalizerManager::GetTranslatedThenReplaceValues("MonstersLevel_Text",
                                                                        std::to_string(node.RequiredMonsterLevel)));
}

std::string Effects(const TreeNodeInfo& node, int level) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < node.NodeValueEquation.size(); ++i) {
        // Stats and equations are paired by index, so a node needs a stat for each equation.
        const double value = ExpressionEvaluator::Evaluate(node.NodeValueEquation[i], std::max(level, 1));
        lines.push_back(EffectLine(*node.NodeStat.at(i), value));
    }
    // Looks at the node's first stat alone. At player level 12 the added line ends in 12, one
    // point for each level gained.
    if (PaysBackLevelPoints(*node.NodeStat.at(0))) {
        lines.push_back(fmt::format("({}: <sprite name=LevelPoints>{})", Translated("AdditionalSkillCurrencyDrop_Text"),
                                    Player().PlayerLevel));
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string Costs(const TreeNodeInfo& node, const TreeState& rules, Color affordable, Color unaffordable) {
    // Answered before any cost is worked out, because a node at its highest level has no next one.
    if (rules.GetNodeLevel(&node) >= node.NodeMaxLevel)
        return MyExtensions::ToColored(Translated("Max_Text"), affordable);

    const std::vector<double> costs = rules.CostsOfNextLevel(&node);
    const Affordability wallet = rules.IsHaveEnoughCurrenciesToPurchase(&node, false);
    std::vector<std::string> prices;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        // Currencies, costs and the wallet's answers share one index, so their order must be the
        // same. Each price is coloured by itself: one missing currency leaves the others in the
        // affordable colour.
        const std::string price = PriceText(node.NodeCostCurrencies[i], costs[i]);
        prices.push_back(MyExtensions::ToColored(price, wallet.isAffordable[i] ? affordable : unaffordable));
    }
    return fmt::format("{}", fmt::join(prices, "   "));
}

}  // namespace NodeDescription
