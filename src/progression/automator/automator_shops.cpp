/*
 * Makes the Automator's purchases, one attempt for each call of a shop's action. AutomatorShops
 * hands out a fixed table, and each action in it gathers its shop's offers in a Cheapest, then
 * buys the winner or gives up, mostly with a line in the log. The tree is paid for here; the
 * others leave payment to the click method of a manager or button. Skills, archer and gems each
 * spend one currency, so they pick the cheapest offer first and check the purse afterwards, while
 * the tree and Azrar drop unaffordable offers during the search. Nothing is remembered here
 * between attempts.
 */
#include "progression/automator/automator_shops.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "engine/scene/scene.h"
#include "progression/archer/character_ui_manager.h"
#include "progression/automator/automator_function_manager.h"
#include "progression/gems/gems_manager.h"
#include "progression/shopping.h"
#include "progression/skills/skills_ui_manager.h"
#include "progression/tree/tree_state.h"
#include "progression/upgrades/azrar_manager.h"
#include "progression/upgrades/azrar_selfer.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"

namespace {

// Of equal prices the first stays; one that is infinite or not a number never wins.
template <class Offer>
struct Cheapest {
    // Empty until a candidate is accepted, and the price stays infinite for just as long, so
    // callers test the offer before they use the price.
    std::optional<Offer> offer;
    double price = std::numeric_limits<double>::infinity();

    void Consider(Offer candidate, double candidatePrice) {
        // The infinite starting price lets the first finite candidate in. With prices 30, 20 and
        // 20 the second candidate wins, because the third is not strictly lower.
        if (!std::isfinite(candidatePrice) || candidatePrice >= price) return;
        offer = candidate;
        price = candidatePrice;
    }
};

std::string Amount(double price) {
    return FormatNumber(price, "0.#");
}

// Needs the AutomatorFunctionManager instance to exist, since it is dereferenced without a test.
// The format string is checked against its values when compiling.
template <class... Values>
void Note(fmt::format_string<Values...> line, Values&&... values) {
    AutomatorFunctionManager::instance->Log(fmt::format(line, std::forward<Values>(values)...));
}

TreeState* GetTreeState() {
    // Searches the current scene at each call, so no pointer to a tree is kept from one scene to
    // the next. With several trees the first one found is used.
    const std::vector<TreeState*> found = Scene::Current().Root().GetAllInChildren<TreeState>();
    return found.empty() ? nullptr : found.front();
}

// Only nodes that the player has begun are raised.
Cheapest<const TreeNodeInfo*> CheapestNode(const TreeState& tree) {
    Cheapest<const TreeNodeInfo*> cheapest;
    for (const TreeNodeInfo* node : tree.GetAccessibleNodes()) {
        // Passing false only asks whether the node is affordable; passing true, as the purchase
        // does later, also spends.
        if (!tree.IsNodeUnlocked(node) || !tree.IsHaveEnoughCurrenciesToPurchase(node, false).isAllAffordable) continue;
        const std::vector<double> costs = tree.CostsOfNextLevel(node);
        // The separate costs are added up as plain numbers, so a node that costs 100 and 5 ranks
        // as 105, behind one that costs 90.
        cheapest.Consider(node, std::accumulate(costs.begin(), costs.end(), 0.0));
    }
    return cheapest;
}

void TryAutoPurchase_TreeUpgrade() {
    TreeState* tree = GetTreeState();
    if (!tree) return Note("TreeUpgrade: TreeState not in scene");
    const auto [node, price] = CheapestNode(*tree);
    if (!node) return Note("TreeUpgrade: no affordable accessible tree node found");
    // This call takes the payment. The level is raised only if it succeeds, so a failed spend
    // leaves the node as it was.
    if (!tree->IsHaveEnoughCurrenciesToPurchase(*node, true).isAllAffordable) {
        return Note("TreeUpgrade: cheapest={} was affordable but spend failed (currency race)", (*node)->NodeID());
    }
    Note("TreeUpgrade: leveling node {} (cost-sum {})", (*node)->NodeID(), Amount(price));
    tree->IncreaseNodeLevel(*node, 1);
}

Cheapest<AzrarSelfer*> CheapestButton() {
    Cheapest<AzrarSelfer*> cheapest;
    for (AzrarSelfer* button : AzrarManager::instance->ActiveButtons()) {
        // ManageCosts runs before the button is asked whether it is affordable and what it costs;
        // keep it ahead of both questions.
        button->ManageCosts();
        if (button->IsAffordableNow()) cheapest.Consider(button, button->GetCostSum());
    }
    return cheapest;
}

void TryAutoPurchase_Azrar() {
    // The parent is tested as well as the manager, so the buttons are not searched before both are
    // there.
    if (!AzrarManager::instance || !AzrarManager::instance->AzrarParent)
        return Note("AzrarUpgrade: AzrarManager not ready");
    // Unaffordable buttons were left out of the search, so an empty result means that nothing can
    // be bought now, not that everything is at its maximum.
    const auto [button, price] = CheapestButton();
    if (!button) return Note("AzrarUpgrade: no affordable Azrar found");
    // The note is written before the click, while the button still describes the offer that was
    // chosen. The click then makes the purchase just as a player's would.
    Note("AzrarUpgrade: buying {} (cost-sum {})", (*button)->Info().FunctionName, Amount(price));
    (*button)->OnPointerClick({});
}

using SkillRow = std::pair<std::string, int>;

// Rows that the screen does not show yet count too.
void ConsiderRows(const SkillDetailInfo& skill, const std::vector<int>& levels, Cheapest<SkillRow>& cheapest) {
    // The loop stops at the shorter of the two lists, so saved levels that do not match the
    // skill's rows in number are never read out of bounds.
    const auto& rows = skill.StatValueCostEquations;
    for (int row = 0; row < std::min(std::ssize(rows), std::ssize(levels)); ++row) {
        // A row at its maximum or without a cost equation is no offer. The price is that of the
        // level to be reached: a row at level 3 is evaluated at 4.
        if (levels[row] < SkillsUIManager::instance->MaxLevelOf(skill, row) && !rows[row].costEquation.empty())
            cheapest.Consider({skill.functionName, row},
                              ExpressionEvaluator::Evaluate(rows[row].costEquation, levels[row] + 1));
    }
}

Cheapest<SkillRow> CheapestSkillRow() {
    Cheapest<SkillRow> cheapest;
    for (const SkillDetailInfo* skill : DatabaseManager::SkillDetailList) {
        // A skill with no saved levels is passed over, as is one with no unlock entry, which
        // counts as locked.
        const std::vector<int>* levels = Player().SkillUpgradesLevels.Find(skill->functionName);
        if (levels && Player().SkillIsUnlocked.GetOr(skill->functionName, false))
            ConsiderRows(*skill, *levels, cheapest);
    }
    return cheapest;
}

void TryAutoPurchase_SkillUpgrade() {
    if (!SkillsUIManager::instance) return;
    const auto [offer, price] = CheapestSkillRow();
    if (!offer) return Note("SkillUpgrade: no purchasable skill upgrade found");
    const auto& [skill, row] = *offer;
    // All rows are priced in LevelPoints, so if the cheapest is out of reach no other row can be
    // bought either.
    if (!CanAfford(Currencies::LevelPoints, price)) {
        return Note("SkillUpgrade: cheapest is {}[{}] @ {} LevelPoints — not affordable", skill, row, Amount(price));
    }
    Note("SkillUpgrade: buying {}[{}] for {} LevelPoints", skill, row, Amount(price));
    SkillsUIManager::instance->ClickedOnUpgradeSkill(skill, row);
}

// Reached from TryAutoPurchase_CharacterStat when no stat is on offer, and it relies on that
// caller having checked that CharacterUIManager exists.
void TryAutoPurchase_CharacterLevelFallback() {
    const int limit = CharacterUIManager::GetEffectiveMaxCharacterLevel();
    if (Player().CharacterLevel >= limit) {
        return Note("CharacterUpgrade: all stats at max AND character level at max ({}) — nothing to buy", limit);
    }
    // Price and log both name the level to be reached: at level 9 with a limit of 10 the price is
    // that of level 10, and at 10 the function has already returned.
    const int next = Player().CharacterLevel + 1;
    const int price = Balance::ArcherLevelCost(next);
    if (!CanAfford(Currencies::CharacterCurrency, price)) {
        return Note(
            "CharacterUpgrade: all stats at max → falling back to archer level {} @ {} "
            "CharacterCurrency — not affordable",
            next, price);
    }
    Note("CharacterUpgrade: all stats at max → leveling archer to {} for {} CharacterCurrency", next, price);
    CharacterUIManager::instance->ClickedOnLevelCharacter();
}

// Rows that are still locked count too.
Cheapest<std::string> CheapestArcherStat() {
    Cheapest<std::string> cheapest;
    for (const CharacterStatInfo* stat : DatabaseManager::CharacterStatList) {
        const int level = Player().CharacterStats_Levels[stat->FunctionName];
        // Affordability is not tested here, so that the caller can tell "nothing left to raise"
        // from "too expensive".
        if (level < CharacterUIManager::GetEffectiveMaxLevel(*stat))
            cheapest.Consider(stat->FunctionName, CharacterUIManager::EvaluateCost(*stat, level + 1));
    }
    return cheapest;
}

void TryAutoPurchase_CharacterStat() {
    if (!CharacterUIManager::instance) return;
    const auto [stat, price] = CheapestArcherStat();
    // Only the lack of any offer leads to the archer's own level. A stat that is merely too
    // expensive ends the attempt, so the currency is saved for it.
    if (!stat) return TryAutoPurchase_CharacterLevelFallback();
    if (!CanAfford(Currencies::CharacterCurrency, price)) {
        return Note("CharacterUpgrade: cheapest is {} @ {} CharacterCurrency — not affordable", *stat, Amount(price));
    }
    Note("CharacterUpgrade: buying {} for {} CharacterCurrency", *stat, Amount(price));
    CharacterUIManager::instance->ClickedOnLevelStat(*stat);
}

Cheapest<int> CheapestGemSlot() {
    Cheapest<int> cheapest;
    for (const auto& [slot, isUnlocked] : Player().GemsIsUnlocked) {
        // LevelPrice gives nothing for an empty slot or a gem at its limit. Locked slots are left
        // out, so the Automator levels gems but does not unlock slots.
        const std::optional<double> price = isUnlocked ? GemsManager::LevelPrice(slot) : std::nullopt;
        if (price) cheapest.Consider(slot, *price);
    }
    return cheapest;
}

void TryAutoPurchase_GemLevel() {
    if (!GemsManager::instance) return;
    const auto [slot, price] = CheapestGemSlot();
    if (!slot) return Note("GemLevel: no levelable gem slot found");
    // The search does not look at the purse; since every slot is priced in GemCurrency, testing
    // the cheapest one is enough.
    if (!CanAfford(Currencies::GemCurrency, price)) {
        return Note("GemLevel: cheapest is slot {} @ {} GemCurrency — not affordable", *slot, Amount(price));
    }
    Note("GemLevel: leveling slot {} for {} GemCurrency", *slot, Amount(price));
    GemsManager::instance->ClickedOnLevel(*slot);
}

}  // namespace

std::span<const AutomatorShop> AutomatorShops() {
    using Stats = PlayerStatsData;
    // Static, because callers keep the span and pointers into it after the call. Each name must
    // equal the FunctionName of its Automator function, which is how the screen finds the shop.
    // The archer's level has no entry of its own and is reached through CharacterUpgrade.
    static const AutomatorShop kShops[] = {
        {"TreeUpgrade", &Stats::Automator_TreeUpgradeTriesCooldown, TryAutoPurchase_TreeUpgrade},
        {"AzrarUpgrade", &Stats::Automator_AzrarUpgradeTriesCooldown, TryAutoPurchase_Azrar},
        {"SkillUpgrade", &Stats::Automator_SkillUpgradeTriesCooldown, TryAutoPurchase_SkillUpgrade},
        {"CharacterUpgrade", &Stats::Automator_CharacterUpgradeTriesCooldown, TryAutoPurchase_CharacterStat},
        {"GemLevel", &Stats::Automator_GemLevelTriesCooldown, TryAutoPurchase_GemLevel},
    };
    return kShops;
}
