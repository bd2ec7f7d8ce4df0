/*
 * Fills the Automator's screen and handles its clicks. AwakeMe builds a row for each function in
 * the database and wires its two buttons back to the click methods. A purchase spends the
 * currency, raises the saved level, hands the new level to AutomatorFunctionManager and redraws
 * all rows, since a first level opens the next one. Between purchases, a change of the currency
 * only refreshes which buttons can be pressed. Levels and switches live in the player's save, so
 * the rows hold nothing but handles to what they show.
 */
#include "progression/automator/automator_ui_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/data_node.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/automator/automator_function_manager.h"
#include "progression/automator/automator_shops.h"
#include "progression/shopping.h"
#include "root/helpers/price_text.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"
#include "rules/localizer_manager.h"
#include "run/player_manager.h"
#include "run/services/fx_manager.h"

REGISTER_COMPONENT(AutomatorUIManager);

namespace {

// The purse that is charged, the price that is shown and the change that is listened to must all
// be the same currency.
constexpr Currencies kCurrency = Currencies::ArmoredCurrency;

int LevelOf(const AutomatorInfo& info) {
    return Player().AutomatorLevels[info.FunctionName];
}

// Priced at the level to be reached: a function at level 2 evaluates its equation at 3. Whether
// that level exists is for HasLevelOnOffer to say.
double NextPrice(const AutomatorInfo& info) {
    return ExpressionEvaluator::Evaluate(info.CostEquation, LevelOf(info) + 1);
}

// Shared by the click and by the button's state, so a button is not lit for a level that the click
// would refuse.
bool HasLevelOnOffer(const AutomatorInfo& info) {
    return AutomatorUIManager::IsAutomatorUnlocked(info.FunctionName) && LevelOf(info) < info.MaxLevel;
}

// Null for a function that does not shop.
const AutomatorShop* ShopOf(const AutomatorInfo& info) {
    // The span covers a static table, so the returned pointer stays valid after this function
    // ends.
    const auto shops = AutomatorShops();
    const auto shop = std::ranges::find(shops, info.FunctionName, &AutomatorShop::functionName);
    return shop == shops.end() ? nullptr : &*shop;
}

std::string ValueLine(std::string_view captionKey, const std::string& value) {
    return fmt::format("<b>{}:</b> <color=#FFD700>{}</color>", Translated(captionKey), value);
}

// The value comes already formatted, because seconds may have decimals while runs are whole
// numbers.
std::string CooldownLine(const std::string& value, std::string_view unitKey) {
    return ValueLine("Cooldown_Text", value) + " " + Translated(unitKey);
}

// A multiplier that has not been bought yet shows what its first level makes of it.
std::string MultiplierLine(std::string_view captionKey, float multiplier) {
    // A stored multiplier of 1 is shown as 2x, and one of 3 as 3x.
    return ValueLine(captionKey, FormatFixed(multiplier < 1.2f ? 2 : multiplier, 0) + "x");
}

// At level 0 the caption offers the unlocking with the price of level 1. At the maximum the price
// gives way to a fixed text, so the cost equation is not evaluated beyond the last level.
std::string ButtonCaption(const AutomatorInfo& info) {
    const int level = LevelOf(info);
    const std::string head = level == 0 ? Translated("Unlock_Text") : LevelCaption(level);
    const std::string price = level < info.MaxLevel ? PriceText(kCurrency, NextPrice(info)) : Translated("Max_Text");
    return fmt::format("<b>{}</b>\n{}", head, price);
}

}  // namespace

void AutomatorUIManager::AwakeMe() {
    // An instance that is not accepted stops here, before it subscribes or builds any rows.
    if (!RegisterInstance()) return;
    PlayerManager::instance->OnCurrencyChange[kCurrency].Subscribe(this, &AutomatorUIManager::ManageAllPurchaseButtons);
    // The rows must exist before RefreshAll, because ManageAllPurchaseButtons looks each one up
    // with at(), which throws for a missing row.
    for (const AutomatorInfo* info : DatabaseManager::AutomatorList) AddRow(info->FunctionName);
    RefreshAll();
}

void AutomatorUIManager::AddRow(const std::string& functionName) {
    // Checked before the template is copied, so a missing icon stops the setup with the function's
    // name and leaves no half-built row behind.
    if (!Icons.contains(functionName))
        throw DataError(fmt::format("{}: Icons lacks \"{}\"", Owner().Path(), functionName));
    Object& object = RowTemplate.Instantiate(AutomatorParent);
    object.name = functionName;
    // The paths below must match the children of the row template; renaming one there means
    // changing it here.
    Object& open = object.At("UnlockedObjects");
    open.At("Icon").Require<Image>().sprite = Icons.at(functionName);
    const Row& row = rows_[functionName] = {.unlockedObjects = open,
                                            .lockedObjects = object.At("LockedObjects"),
                                            .checkmark = open.At("Toggle/Checkmark"),
                                            .descText = open.At("DescText").Require<Label>(),
                                            .costText = open.At("PurchaseButton/CostText").Require<Label>(),
                                            .toggle = open.At("Toggle").Require<Button>(),
                                            .purchaseButton = open.At("PurchaseButton").Require<Button>()};
    // Both actions name their method by the string registered in Handlers and carry the function's
    // name as argument, so all rows share the same two methods.
    row.purchaseButton->onClick = Action(this, "ClickedOnLevelAutomator", functionName);
    row.toggle->onClick = Action(this, "ClickedOnToggleAutomator", functionName);
}

bool AutomatorUIManager::IsAutomatorUnlockedAtIndex(int index) {
    const auto& functions = DatabaseManager::AutomatorList;
    // The first function is always open. Index 3, for example, is open once the function at index
    // 2 has a level, and an index past the end is closed.
    return index <= 0 || (index < std::ssize(functions) && LevelOf(*functions[index - 1]) > 0);
}

bool AutomatorUIManager::IsAutomatorUnlocked(const std::string& functionName) {
    const auto& functions = DatabaseManager::AutomatorList;
    const auto found = std::ranges::find(functions, functionName, &AutomatorInfo::FunctionName);
    // A name that is not in the list counts as locked, so the click methods refuse it.
    return found != functions.end() && IsAutomatorUnlockedAtIndex(static_cast<int>(found - functions.begin()));
}

void AutomatorUIManager::ClickedOnLevelAutomator(const std::string& functionName) {
    const AutomatorInfo* info = DatabaseManager::AutomatorDict.GetOr(functionName, nullptr);
    // The order matters: spending comes last, so nothing is paid for an unknown, locked or fully
    // levelled function. The price is worked out before the level rises.
    if (!info || !HasLevelOnOffer(*info) || !SpendWithClick(kCurrency, NextPrice(*info))) return;
    // The level is raised first and its new value passed on, since the stat changes by what
    // reaching that level adds: from 2 to 3, the call receives 3.
    AutomatorFunctionManager::ApplyAutomatorLevelDelta(*info, ++Player().AutomatorLevels[functionName]);
    RefreshAll();
}

void AutomatorUIManager::ClickedOnToggleAutomator(const std::string& functionName) {
    // The unlock test stands first, so the dictionary is read only for a name that is in the
    // function list.
    if (!IsAutomatorUnlocked(functionName) || !DatabaseManager::AutomatorDict[functionName]->CanBeToggled) return;
    FXManager::instance->PlayUIClickSound();
    AutomatorFunctionManager::ToggleAutomator(functionName);
    // Switching alters no level or price, so redrawing this one row is enough.
    UpdateAutomator(functionName);
}

void AutomatorUIManager::RefreshAll() {
    for (const AutomatorInfo* info : DatabaseManager::AutomatorList) UpdateAutomator(info->FunctionName);
    ManageAllPurchaseButtons();
}

void AutomatorUIManager::UpdateAutomator(const std::string& functionName) {
    // A name without a row is ignored, unlike in ManageAllPurchaseButtons, which expects a row for
    // every listed function.
    if (!rows_.contains(functionName)) return;
    const Row& row = rows_.at(functionName);
    const bool isUnlocked = IsAutomatorUnlocked(functionName);
    row.unlockedObjects->SetActive(isUnlocked);
    row.lockedObjects->SetActive(!isUnlocked);
    // The remaining parts belong to the hidden half of the row, so they are left alone until the
    // function opens.
    if (!isUnlocked) return;
    const AutomatorInfo& info = *DatabaseManager::AutomatorDict[functionName];
    row.descText->SetText(
        fmt::format("<b>{}</b>\n<size=90%>{}</size>", Translated(functionName + "_Desc"), BuildValueLine(info)));
    // There is nothing to switch before the first level is bought, so the toggle stays hidden
    // until then.
    row.toggle->Owner().SetActive(info.CanBeToggled && LevelOf(info) > 0);
    row.checkmark->SetActive(Player().AutomatorIsToggleOn.GetOr(functionName, false));
    row.costText->SetText(ButtonCaption(info));
}

void AutomatorUIManager::ManageAllPurchaseButtons() {
    // Goes over all rows, because one purse pays for them all and any change of it can light or
    // dim several buttons.
    for (const AutomatorInfo* info : DatabaseManager::AutomatorList) {
        rows_.at(info->FunctionName).purchaseButton->interactable =
            HasLevelOnOffer(*info) && CanAfford(kCurrency, NextPrice(*info));
    }
}

double AutomatorUIManager::GetCurrentStatValue(const AutomatorInfo& info) {
    // RetryRun has a cooldown in seconds but no shop, so it is handled before the lookup.
    // Functions with neither give 0.
    if (info.FunctionName == "RetryRun") return PlayerStats().Automator_RetryRunCooldown.Value();
    const AutomatorShop* shop = ShopOf(info);
    return shop ? (PlayerStats().*shop->triesCooldown).Value() : 0;
}

std::string AutomatorUIManager::BuildValueLine(const AutomatorInfo& info) {
    double value = GetCurrentStatValue(info);
    // Before the first purchase the line previews level 1 by adding what that level would bring: a
    // stat of 0 and an equation that gives 10 at level 1 show 10.
    if (LevelOf(info) == 0 && !info.ValueEquation.empty())
        value += ExpressionEvaluator::Evaluate(info.ValueEquation, 1);
    const std::string& name = info.FunctionName;
    if (name == "RetryRun") return CooldownLine(FormatNumber(value, "0.##"), "Seconds_Text");
    // The unit follows the whole number that is shown, so 1 takes the singular and anything else
    // the plural.
    if (ShopOf(info)) return CooldownLine(std::to_string(ToInt(value)), ToInt(value) == 1 ? "Run_Text" : "Runs_Text");
    // The two multipliers read their stat directly and do not use the value worked out above.
    if (name == "AFKGoldMultiplier")
        return MultiplierLine("GoldGained_Text", PlayerStats().Automator_AFKGoldMultiplier.Value());
    if (name == "AFKDamageMultiplier")
        return MultiplierLine("DamageMultiplier_Text", PlayerStats().Automator_AFKDamageMultiplier.Value());
    return "";
}
