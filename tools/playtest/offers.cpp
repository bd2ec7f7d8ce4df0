/*
 * Turns the active controls of the menu into priced offers for the shopper. CurrentOffers matches
 * each control's handler with a function in kSellers, which works out the price from the player's
 * levels and the rules, or answers nothing when the control sells nothing at present. Offers on
 * locked tabs are then dropped. Nothing is cached, so the list has to be fetched again after a
 * purchase.
 */
#include "playtest/offers.h"

#include <optional>

#include "playtest/hand.h"
#include "progression/archer/character_ui_manager.h"
#include "progression/upgrades/azrar_selfer.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"

namespace {

using enum Currencies;
using Database = DatabaseManager;
using MaybeOffer = std::optional<Offer>;

// SensibleChoice divides the price by the appeal, so an unlock for 5000 ranks like an ordinary
// purchase for 50, and a lure for 100 like one for 200.
constexpr double kUnlockAppeal = 100;
constexpr double kDamageAppeal = 3;
constexpr double kLureAppeal = 0.5;
// Indexed by the current level of a well power: the step from level 0 costs 1, from level 1 costs
// 2 and from level 2 costs 5.
constexpr std::array kWellTierPrices{1, 2, 5};

// Cost formulas take the level being bought, not the one already owned: going from level 3 to 4
// evaluates the formula at 4.
double NextPrice(const std::string& formula, int level) {
    return ExpressionEvaluator::Evaluate(formula, level + 1);
}

const std::string& NameIn(const PlacedControl& control) {
    return control.call.arguments.at(0);
}

// Reads the last argument, which suits calls with a number alone as well as those with a name
// before it, such as a skill and its row. Throws if that argument is not a number.
int NumberIn(const PlacedControl& control) {
    return std::stoi(control.call.arguments.back());
}

MaybeOffer UpgradeButton(const PlacedControl& control) {
    const auto& button = control.object->Require<AzrarSelfer>();
    if (button.isRed()) return {};
    const double price = button.costs.at(0);
    // Checked ahead of the names, so a special upgrade gets the unlock appeal whatever it is
    // called.
    if (button.Info().isSpecialAzrar) return Offer{"", control.call, Gold, price, kUnlockAppeal, true};
    if (NameIn(control) == "Damage") return Offer{"", control.call, Gold, price, kDamageAppeal, true};
    return Offer{"", control.call, Gold, price, NameIn(control).starts_with("Spawn") ? kLureAppeal : 1};
}

MaybeOffer Node(const PlacedControl& control) {
    const TreeNodeInfo& node = *Database::MainTree->FindNode(NameIn(control));
    const int level = Player().TreeNodeLevels[node.nodeID];
    const bool isOpen = Player().UnlockedSystems[node.RequiredUnlockableSystem] &&
                        Player().MonstersLevel_MaxReached >= node.RequiredMonsterLevel;
    // A node without a cost equation must be turned away here, because the first equation is read
    // below.
    if (!isOpen || level >= node.NodeMaxLevel || node.NodeCostEquation.empty()) return {};
    const bool multiplies = node.NodeStat[0]->StatsProp == StatsProperties::Multiplicative;
    return Offer{"Tree", control.call, node.NodeCostCurrencies[0], NextPrice(node.NodeCostEquation[0], level),
                 multiplies ? kDamageAppeal : 1};
}

// A skill whose level requirement is not met gives no offer at all, so a sensible player does not
// start saving level points for it.
MaybeOffer Skill(const PlacedControl& control) {
    const SkillDetailInfo& skill = *Database::SkillDetailDict[NameIn(control)];
    if (Player().PlayerLevel < skill.UnlockLevel) return {};
    return Offer{"Skills", control.call, LevelPoints, static_cast<double>(skill.UnlockCost), kUnlockAppeal, true};
}

MaybeOffer SkillRow(const PlacedControl& control) {
    // The same row number picks the cost equation and the current level, so both lists must keep
    // the same order.
    const auto& row = Database::SkillDetailDict[NameIn(control)]->StatValueCostEquations.at(NumberIn(control));
    const int level = Player().SkillUpgradesLevels[NameIn(control)].at(NumberIn(control));
    return Offer{"Skills", control.call, LevelPoints, NextPrice(row.costEquation, level)};
}

MaybeOffer ArcherStat(const PlacedControl& control) {
    const CharacterStatInfo& row = *Database::CharacterStatDict[NameIn(control)];
    const int level = Player().CharacterStats_Levels[row.FunctionName];
    return Offer{"Heroes", control.call, CharacterCurrency, CharacterUIManager::EvaluateCost(row, level + 1)};
}

MaybeOffer ArcherLevel(const PlacedControl& control) {
    const double price = Balance::ArcherLevelCost(Player().CharacterLevel + 1);
    return Offer{"Heroes", control.call, CharacterCurrency, price};
}

MaybeOffer GemSlot(const PlacedControl& control) {
    const double price = Balance::GemUnlockCost.at(NumberIn(control));
    // An appeal of 1.5 lets a slot for 30 gems rank like a gem level for 20.
    return Offer{"Gems", control.call, GemCurrency, price, 1.5, true};
}

MaybeOffer GemLevel(const PlacedControl& control) {
    const int level = Player().Gems[NumberIn(control)]->CurrentLevel;
    return Offer{"Gems", control.call, GemCurrency, Balance::GemLevelCostEquation(NumberIn(control), level + 1)};
}

// Only a gem that would come out stronger is rerolled.
MaybeOffer GemReroll(const PlacedControl& control) {
    const GemSavedData& gem = *Player().Gems[NumberIn(control)];
    // An equal multiplier gives no offer either, which ends the rerolling once a gem has caught up
    // with the current stat.
    if (gem.ValuesMultiplier >= PlayerStats().GemStatsMultiplier.Value()) return {};
    // Unlike a level, a reroll is priced at the level that the gem has now.
    return Offer{"Gems", control.call, GemCurrency, Balance::GemRerollCostEquation(gem.CurrentLevel)};
}

MaybeOffer EquipmentSlot(const PlacedControl& control) {
    return Offer{"Items", control.call, Gold, Balance::EquipmentUnlockCost.at(NumberIn(control)), 2};
}

MaybeOffer WellPower(const PlacedControl& control) {
    const auto power = std::ranges::find(Database::WellList, NumberIn(control), &WellInfo::Order);
    if (power == Database::WellList.end()) return {};
    const int level = Player().WellPowerLevels[(*power)->FunctionName];
    // The limit also keeps the price lookup in range: the highest level that passes is 2, the last
    // index of kWellTierPrices.
    if (level >= (PlayerStats().IsUnlockedWellNextLevel.IsOn() ? 3 : 2)) return {};
    Offer offer{"Well", control.call, WellCurrency, static_cast<double>(kWellTierPrices.at(level))};
    // Clicking the power does not complete the purchase; Shopper::Buy clicks a second control for
    // that. Whether it is affordable is therefore worked out from the balance: at level 1 the
    // price is 2, so a balance of 2 is enough.
    offer.call.isEnabled = Player().BalanceOf(WellCurrency) >= offer.price;
    return offer;
}

MaybeOffer AutomatorFunction(const PlacedControl& control) {
    const AutomatorInfo& function = *Database::AutomatorDict[NameIn(control)];
    const double price = NextPrice(function.CostEquation, Player().AutomatorLevels[function.FunctionName]);
    return Offer{kAutomatorTab, control.call, ArmoredCurrency, price};
}

// Handlers are compared in full, and a control whose handler is not listed is ignored. A new kind
// of purchase needs a row here before the player will buy it.
constexpr std::pair<std::string_view, MaybeOffer (*)(const PlacedControl&)> kSellers[] = {
    {"AzrarSelfer", UpgradeButton},     {"TreeNode", Node},
    {"ClickedOnUnlockSkill", Skill},    {"ClickedOnUpgradeSkill", SkillRow},
    {"ClickedOnLevelStat", ArcherStat}, {"ClickedOnLevelCharacter", ArcherLevel},
    {"ClickedOnUnlock", GemSlot},       {"ClickedOnLevel", GemLevel},
    {"ClickedOnReroll", GemReroll},     {"ClickedOnPurchaseSlot", EquipmentSlot},
    {"ClickedOnWellPower", WellPower},  {"ClickedOnLevelAutomator", AutomatorFunction},
};

}  // namespace

bool IsTabUnlocked(std::string_view tab) {
    // The Automator has a flag of its own and must be handled before the parse. Any other tab that
    // is not empty has to be a name in UnlockableSystems, since the parsed result is used
    // unchecked.
    if (tab == kAutomatorTab) return Player().isUnlockedAutomator;
    return tab.empty() || Player().UnlockedSystems[*ParseEnum<UnlockableSystems>(tab)];
}

std::vector<Offer> CurrentOffers() {
    std::vector<Offer> offers;
    for (const PlacedControl& control : ActiveControls()) {
        for (const auto& [handler, sell] : kSellers) {
            if (control.call.handler != handler) continue;
            // The seller runs first because the tab is known only from the offer it returns.
            if (MaybeOffer offer = sell(control); offer && IsTabUnlocked(offer->tab)) offers.push_back(*offer);
        }
    }
    return offers;
}
