/*
 * Sells levels of the archer's stats and of the archer himself for one currency. AwakeMe ties each
 * stat record to a child row of the screen, and from then on whatever a row shows is worked out
 * from the saved levels and the record's formulas. A purchase pays first, then raises the saved
 * level, and only then redraws and applies the gain, because those steps read the new level.
 * Changes of the currency come back through ManageAllLevelStatButtons.
 */
#include "progression/archer/character_ui_manager.h"

#include <limits>

#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/shopping.h"
#include "root/helpers/interface_helpers.h"
#include "root/helpers/price_text.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"
#include "rules/hooks.h"
#include "rules/localizer_manager.h"
#include "run/player_manager.h"

REGISTER_COMPONENT(CharacterUIManager);

namespace {

constexpr Currencies kCurrency = Currencies::CharacterCurrency;

// Chances of which each full hundred is one certain extra.
constexpr std::string_view kCountedStats[] = {"Archer_Bounce", "Archer_Pierce", "Archer_Chain",
                                              "Archer_AdditionalProjectiles"};

int LevelOf(const CharacterStatInfo& stat) {
    return Player().CharacterStats_Levels[stat.FunctionName];
}

bool IsLocked(const CharacterStatInfo& stat) {
    return Player().CharacterLevel < stat.UnlockLevel;
}

bool IsMaxed(const CharacterStatInfo& stat) {
    // At or above, so a saved level that exceeds the present maximum also counts as maxed.
    return LevelOf(stat) >= CharacterUIManager::GetEffectiveMaxLevel(stat);
}

bool IsArcherMaxed() {
    return Player().CharacterLevel >= CharacterUIManager::GetEffectiveMaxCharacterLevel();
}

double NextCost(const CharacterStatInfo& stat) {
    return CharacterUIManager::EvaluateCost(stat, LevelOf(stat) + 1);
}

int NextArcherCost() {
    return Balance::ArcherLevelCost(Player().CharacterLevel + 1);
}

bool CanLevelArcher() {
    return !IsArcherMaxed() && CanAfford(kCurrency, NextArcherCost());
}

// Only a first level counts as new. Further levels of a stat that has been bought do not raise the
// badge.
bool IsNewAndAffordable(const CharacterStatInfo* stat) {
    return !IsLocked(*stat) && LevelOf(*stat) == 0 && CanAfford(kCurrency, NextCost(*stat));
}

// Past the normal maximum the second formula is added to the first one's last value; without one there is only
// `beyond`.
double EvaluateCurve(const std::string& normal, const std::string& above, int maxLevel, int level, double beyond) {
    // With a maximum of 10, level 12 takes the normal formula at 10 and adds the second formula at
    // 2.
    const double value = ExpressionEvaluator::Evaluate(normal, std::min(level, maxLevel));
    if (level <= maxLevel) return value;
    return above.empty() ? beyond : value + ExpressionEvaluator::Evaluate(above, level - maxLevel);
}

std::string CountText(const std::string& key, float count) {
    return LocalizerManager::GetTranslatedThenReplaceValues(key, FormatFixed(count, 0));
}

// A stat that has not been bought yet shows what its first level brings.
std::string DescriptionOf(const CharacterStatInfo& stat) {
    if (IsLocked(stat)) return Translated("ReachArcherLevelText", stat.UnlockLevel);
    const double value = CharacterUIManager::EvaluateValue(stat, std::max(LevelOf(stat), 1));
    return CharacterUIManager::GetDescriptionText(stat, value);
}

std::string LevelTextOf(const CharacterStatInfo& stat) {
    if (IsLocked(stat) || IsMaxed(stat)) return "";
    return std::to_string(LevelOf(stat)) + "/" + std::to_string(CharacterUIManager::GetEffectiveMaxLevel(stat));
}

std::string CostTextOf(const CharacterStatInfo& stat) {
    // Asked before the price, since there is no next level to put a price on.
    if (IsMaxed(stat)) return Translated("Max_Text");
    return PriceText(kCurrency, NextCost(stat));
}

// A locked row loses its purchase button, and that is what keeps the stat from being bought:
// neither the click handler nor ManageAllLevelStatButtons asks about the lock.
void ShowLock(const Object& row, bool isLocked) {
    for (const char* part : {"IconPlace_Locked", "DescPlace/Locked"}) row.At(part).SetActive(isLocked);
    for (const char* part : {"IconPlace", "DescPlace/Unlocked", "PurchaseButton"}) row.At(part).SetActive(!isLocked);
}

Button& PurchaseButtonOf(const Object& row) {
    return row.At("PurchaseButton").Require<Button>();
}

}  // namespace

void CharacterUIManager::AwakeMe() {
    // Without the registration nothing below may run, or the subscription and the hooks would lead
    // to this object.
    if (!RegisterInstance()) return;
    PlayerManager::instance->OnCurrencyChange[kCurrency].Subscribe(this,
                                                                   &CharacterUIManager::ManageAllLevelStatButtons);
    Hooks().RefreshAllStats = [this] { RefreshAllStats(); };
    Hooks().RefreshCharacterLevelUI = [this] { RefreshCharacterLevelUI(); };
    // Fills `rows_`, in which the refresh below looks up every stat, so it has to come first.
    BindRows();
    RefreshCharacterLevelUI();
    UpdateDamageText();
}

void CharacterUIManager::ClickedOnLevelStat(const std::string& statName) {
    const CharacterStatInfo& stat = *DatabaseManager::CharacterStatDict[statName];
    // The price is that of the level after the current one, so it must be paid before the level
    // goes up.
    if (IsMaxed(stat) || !SpendWithClick(kCurrency, NextCost(stat))) return;
    ++Player().CharacterStats_Levels[statName];
    UpdateStat(statName);
    ApplyRemoveStat(statName, true);
    // The raised level changes this stat's next price and perhaps makes it maxed, and the money
    // spent may put other stats out of reach.
    ManageAllLevelStatButtons();
}

void CharacterUIManager::ClickedOnLevelCharacter() {
    if (IsArcherMaxed() || !Spend(kCurrency, NextArcherCost())) return;
    ++Player().CharacterLevel;
    PlayerStats().ChangeAStat("Archer_DamageMultiplier", StatsProperties::Additive, Archer_DamagePerLevel, true);
    UpdateDamageText();
    // A new archer level can reach the UnlockLevel of some stats, so all rows are redrawn along
    // with the caption.
    RefreshCharacterLevelUI();
}

// Levels past MaxLevel exist only if both the value and the cost have a second formula.
// HardMaxLevel caps them only when it is above MaxLevel: with a maximum of 10 and 5 additional
// levels, a hard maximum of 12 gives 12, and one of 0 gives 15.
int CharacterUIManager::GetEffectiveMaxLevel(const CharacterStatInfo& stat) {
    if (stat.ValueEquation_AboveDefaultMax.empty() || stat.CostEquation_AboveDefaultMax.empty()) return stat.MaxLevel;
    const int raised = stat.MaxLevel + PlayerStats().AdditionalMaxLevelOfCharacterStats.Value();
    return stat.HardMaxLevel > stat.MaxLevel ? std::min(raised, stat.HardMaxLevel) : raised;
}

int CharacterUIManager::GetEffectiveMaxCharacterLevel() {
    return MaxCharacterLevel + PlayerStats().AdditionalMaxLevelOfCharacter.Value();
}

double CharacterUIManager::EvaluateValue(const CharacterStatInfo& stat, int level) {
    return EvaluateCurve(stat.ValueEquation, stat.ValueEquation_AboveDefaultMax, stat.MaxLevel, level, 0);
}

double CharacterUIManager::EvaluateCost(const CharacterStatInfo& stat, int level) {
    // Infinity keeps a level without a formula out of reach, where zero would make it free.
    return EvaluateCurve(stat.CostEquation, stat.CostEquation_AboveDefaultMax, stat.MaxLevel, level,
                         std::numeric_limits<double>::infinity());
}

std::string CharacterUIManager::GetDescriptionText(const CharacterStatInfo& stat, float value) {
    if (std::ranges::count(kCountedStats, stat.Stat->VariableName) == 0) {
        return stat.Stat->Describe(value);
    }
    const std::string key = stat.Stat->functionName();
    if (value < 100) return CountText(key + "_Chance", value);
    const float certain = std::floor(value / 100);
    // A value of 250 shows 2 certain extras and a chance of 50, and 200 shows 2 and a chance of 0.
    // Below 100 the chance stands alone.
    return CountText(key, certain) + "\n" + CountText(key + "_Chance", value - 100 * certain);
}

// Levels add up step by step, so only the difference to the level below is applied: if the formula
// gives 10 at level 2 and 15 at level 3, reaching level 3 applies 5. The level comes from the save
// and has to be raised before the call.
void CharacterUIManager::ApplyRemoveStat(const std::string& statName, bool isApply) {
    const CharacterStatInfo& stat = *DatabaseManager::CharacterStatDict[statName];
    const int level = LevelOf(stat);
    const double before = level > 0 ? EvaluateValue(stat, level - 1) : 0;
    stat.Stat->Apply(EvaluateValue(stat, level) - before, isApply);
}

// Rewrites the whole row but leaves the button's `interactable` alone, so callers follow up with
// ManageAllLevelStatButtons.
void CharacterUIManager::UpdateStat(const std::string& statName) {
    const CharacterStatInfo& stat = *DatabaseManager::CharacterStatDict[statName];
    const Object& row = *rows_.at(statName);
    auto& description = row.At("DescPlace/DescText").Require<Label>();
    description.SetText(DescriptionOf(stat));
    description.color = IsLocked(stat) ? DescTextLockedColor : DescTextUnlockedColor;
    SetLabel(row, "LevelText", LevelTextOf(stat));
    row.At("IconPlace/Icon").Require<Image>().sprite = stat.Icon;
    SetLabel(row, "PurchaseButton/CostText", CostTextOf(stat));
    ShowLock(row, IsLocked(stat));
}

// Goes through all stats, because one change of the currency affects what is affordable
// everywhere.
void CharacterUIManager::ManageAllLevelStatButtons() {
    for (const CharacterStatInfo* stat : DatabaseManager::CharacterStatList) {
        PurchaseButtonOf(*rows_.at(stat->FunctionName)).interactable =
            !IsMaxed(*stat) && CanAfford(kCurrency, NextCost(*stat));
    }
    LevelCharacterButton->interactable = CanLevelArcher();
}

void CharacterUIManager::ManageLevelCharacterText() {
    if (IsArcherMaxed()) return LevelCharacterText->SetText(Translated("Max_Text"));
    LevelCharacterText->SetText(LevelCaption(Player().CharacterLevel) + "\n" +
                                WholePriceText(kCurrency, NextArcherCost()));
}

void CharacterUIManager::UpdateDamageText() {
    const PlayerStatsData& stats = PlayerStats();
    const double damage = stats.Damage.Value() * stats.Archer_DamageMultiplier.Value() * stats.ShownPerCountFactor();
    DamageText->SetText("<sprite=11>" + MyExtensions::ToReadable(damage));
}

void CharacterUIManager::RefreshCharacterLevelUI() {
    ManageLevelCharacterText();
    RefreshAllStats();
}

void CharacterUIManager::RefreshAllStats() {
    for (const CharacterStatInfo* stat : DatabaseManager::CharacterStatList) UpdateStat(stat->FunctionName);
    ManageAllLevelStatButtons();
}

void CharacterUIManager::CheckNotifications_EndRun() const {
    // One badge covers everything, so the search ends at the first stat that qualifies.
    if (std::ranges::any_of(DatabaseManager::CharacterStatList, IsNewAndAffordable) || CanLevelArcher()) {
        RaiseBadge(UnlockableSystems::Heroes);
    }
}

void CharacterUIManager::BindRows() {
    RecordList<CharacterStatInfo> stats = DatabaseManager::CharacterStatList;
    // Rows and stats are paired by position, so the order of the children on the screen must
    // follow OrderOfAppearance. Stats with equal values keep the order of the database.
    std::ranges::stable_sort(stats, {}, &CharacterStatInfo::OrderOfAppearance);
    const std::vector<Object*>& rows = StatsParent->Children();
    // A mismatch in either direction stops the start and names the first one without a partner:
    // with 5 rows and 6 stats, that is the sixth stat.
    if (rows.size() < stats.size()) {
        throw DataError("The archer screen has no row for \"" + stats[rows.size()]->FunctionName + "\"");
    }
    if (rows.size() > stats.size()) {
        throw DataError("CharacterStatInfos has no record for the row \"" + rows[stats.size()]->Path() + "\"");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows_[stats[i]->FunctionName] = rows[i];
        // The handler is found by its name, which must match the one given in Handlers.
        PurchaseButtonOf(*rows[i]).onClick = Action(this, "ClickedOnLevelStat", stats[i]->FunctionName);
    }
}
