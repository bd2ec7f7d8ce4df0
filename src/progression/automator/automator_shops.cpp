#include "progression/automator/automator_shops.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "engine/scene/scene.h"
#include "progression/archer/character_ui_manager.h"
#include "progression/gems/gems_manager.h"
#include "progression/skills/skills_ui_manager.h"
#include "progression/tree/tree_state.h"
#include "progression/upgrades/azrar_manager.h"
#include "progression/upgrades/azrar_selfer.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"
#include "run/player_manager.h"

namespace {

// Of equal prices the first stays; one that is infinite or not a number never wins.
template <class Offer>
struct Cheapest {
    std::optional<Offer> offer;
    double price = std::numeric_limits<double>::infinity();

    void Consider(Offer candidate, double candidatePrice) {
        if (!std::isfinite(candidatePrice) || candidatePrice >= price) return;
        offer = candidate;
        price = candidatePrice;
    }
};

std::string Amount(double price) {
    return FormatNumber(price, "0.#");
}

// `buy` charges the price itself. The two texts begin the log line of each outcome.
std::string BuyIfAffordable(Currencies currency, double price, const std::string& bought, const std::string& refused,
                            auto buy) {
    const std::string cost = fmt::format("{} {}", Amount(price), EnumName(currency));
    if (!PlayerManager::instance->IsCanSpendCurrency(currency, price, false))
        return fmt::format("{} @ {} — not affordable", refused, cost);
    buy();
    return fmt::format("{} for {}", bought, cost);
}

TreeState* GetTreeState() {
    const std::vector<TreeState*> found = Scene::Current().Root().GetAllInChildren<TreeState>();
    return found.empty() ? nullptr : found.front();
}

// Only nodes that the player has begun are raised.
Cheapest<const TreeNodeInfo*> CheapestNode(const TreeState& tree) {
    Cheapest<const TreeNodeInfo*> cheapest;
    for (const TreeNodeInfo* node : tree.GetAccessibleNodes()) {
        if (!tree.IsNodeUnlocked(node) || !tree.IsHaveEnoughCurrenciesToPurchase(node, false).isAllAffordable) continue;
        const std::vector<double> costs = tree.CostsOfNextLevel(node);
        cheapest.Consider(node, std::accumulate(costs.begin(), costs.end(), 0.0));
    }
    return cheapest;
}

std::string TryAutoPurchase_TreeUpgrade() {
    TreeState* tree = GetTreeState();
    if (!tree) return "TreeState not in scene";
    const auto [node, price] = CheapestNode(*tree);
    if (!node) return "no affordable accessible tree node found";
    const std::string& id = (*node)->NodeID();
    return tree->TryPurchase(*node) ? fmt::format("leveling node {} (cost-sum {})", id, Amount(price))
                                    : fmt::format("cheapest={} was affordable but spend failed (currency race)", id);
}

std::string TryAutoPurchase_Azrar() {
    if (!AzrarManager::instance || !AzrarManager::instance->AzrarParent) return "AzrarManager not ready";
    Cheapest<AzrarSelfer*> cheapest;
    for (AzrarSelfer* button : AzrarManager::instance->ActiveButtons()) {
        button->ManageCosts();
        if (button->IsAffordableNow()) cheapest.Consider(button, button->GetCostSum());
    }
    if (!cheapest.offer) return "no affordable Azrar found";
    AzrarSelfer& button = **cheapest.offer;
    button.OnPointerClick({});
    return fmt::format("buying {} (cost-sum {})", button.Info().FunctionName, Amount(cheapest.price));
}

using SkillRow = std::pair<const SkillDetailInfo*, int>;

// Rows that the screen does not show yet count too.
void ConsiderRows(const SkillDetailInfo& skill, const std::vector<int>& levels, Cheapest<SkillRow>& cheapest) {
    const auto& rows = skill.StatValueCostEquations;
    for (int row = 0; row < std::min(std::ssize(rows), std::ssize(levels)); ++row) {
        if (levels[row] < SkillsUIManager::instance->MaxLevelOf(skill, row) && !rows[row].costEquation.empty())
            cheapest.Consider({&skill, row}, ExpressionEvaluator::Evaluate(rows[row].costEquation, levels[row] + 1));
    }
}

std::string TryAutoPurchase_SkillUpgrade() {
    if (!SkillsUIManager::instance) return "";
    Cheapest<SkillRow> cheapest;
    for (const SkillDetailInfo* skill : DatabaseManager::SkillDetailList) {
        const std::vector<int>* levels = Player().SkillUpgradesLevels.Find(skill->functionName);
        if (levels && Player().SkillIsUnlocked.GetOr(skill->functionName, false))
            ConsiderRows(*skill, *levels, cheapest);
    }
    if (!cheapest.offer) return "no purchasable skill upgrade found";
    const std::string& skill = cheapest.offer->first->functionName;
    const int row = cheapest.offer->second;
    const std::string what = fmt::format("{}[{}]", skill, row);
    return BuyIfAffordable(Currencies::LevelPoints, cheapest.price, "buying " + what, "cheapest is " + what,
                           [&] { SkillsUIManager::instance->ClickedOnUpgradeSkill(skill, row); });
}

std::string TryAutoPurchase_CharacterLevelFallback() {
    const int limit = CharacterUIManager::GetEffectiveMaxCharacterLevel();
    if (Player().CharacterLevel >= limit)
        return fmt::format("all stats at max AND character level at max ({}) — nothing to buy", limit);
    const int next = Player().CharacterLevel + 1;
    return BuyIfAffordable(Currencies::CharacterCurrency, Balance::ArcherLevelCost(next),
                           fmt::format("all stats at max → leveling archer to {}", next),
                           fmt::format("all stats at max → falling back to archer level {}", next),
                           [] { CharacterUIManager::instance->ClickedOnLevelCharacter(); });
}

std::string TryAutoPurchase_CharacterStat() {
    if (!CharacterUIManager::instance) return "";
    Cheapest<std::string> cheapest;
    for (const CharacterStatInfo* stat : DatabaseManager::CharacterStatList) {
        const int level = Player().CharacterStats_Levels[stat->FunctionName];
        if (level < CharacterUIManager::GetEffectiveMaxLevel(*stat))
            cheapest.Consider(stat->FunctionName, CharacterUIManager::EvaluateCost(*stat, level + 1));
    }
    if (!cheapest.offer) return TryAutoPurchase_CharacterLevelFallback();
    const std::string& stat = *cheapest.offer;
    return BuyIfAffordable(Currencies::CharacterCurrency, cheapest.price, "buying " + stat, "cheapest is " + stat,
                           [&] { CharacterUIManager::instance->ClickedOnLevelStat(stat); });
}

std::string TryAutoPurchase_GemLevel() {
    if (!GemsManager::instance) return "";
    Cheapest<int> cheapest;
    for (const auto& [slot, isUnlocked] : Player().GemsIsUnlocked) {
        const std::optional<GemSavedData>* gem = Player().Gems.Find(slot);
        if (isUnlocked && gem && *gem && (*gem)->CurrentLevel < PlayerStats().NumberOfStatsInGems.Value())
            cheapest.Consider(slot, Balance::GemLevelCostEquation(slot, (*gem)->CurrentLevel + 1));
    }
    if (!cheapest.offer) return "no levelable gem slot found";
    const int slot = *cheapest.offer;
    return BuyIfAffordable(Currencies::GemCurrency, cheapest.price, fmt::format("leveling slot {}", slot),
                           fmt::format("cheapest is slot {}", slot),
                           [slot] { GemsManager::instance->ClickedOnLevel(slot); });
}

}  // namespace

std::span<const AutomatorShop> AutomatorShops() {
    using Stats = PlayerStatsData;
    static const AutomatorShop kShops[] = {
        {"TreeUpgrade", &Stats::Automator_TreeUpgradeTriesCooldown, TryAutoPurchase_TreeUpgrade},
        {"AzrarUpgrade", &Stats::Automator_AzrarUpgradeTriesCooldown, TryAutoPurchase_Azrar},
        {"SkillUpgrade", &Stats::Automator_SkillUpgradeTriesCooldown, TryAutoPurchase_SkillUpgrade},
        {"CharacterUpgrade", &Stats::Automator_CharacterUpgradeTriesCooldown, TryAutoPurchase_CharacterStat},
        {"GemLevel", &Stats::Automator_GemLevelTriesCooldown, TryAutoPurchase_GemLevel},
    };
    return kShops;
}
