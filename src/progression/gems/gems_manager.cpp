/*
 * Runs the gem slots: it sells levels, rerolls and unlocks, keeps the gems in the player's save
 * and moves their stats in and out of force. Each purchase has a price function that gives nothing
 * when it is not on offer, and clicks, button states and the badge all rely on those same
 * functions. Stats are removed with the values they were applied with, so whatever changes a gem
 * must take the old stats off before it puts the new ones on. After a change the slot is redrawn,
 * and all buttons are checked again because they share one purse.
 */
#include "progression/gems/gems_manager.h"

#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "progression/gems/gem_values.h"
#include "progression/shopping.h"
#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/hooks.h"
#include "run/player_manager.h"

REGISTER_COMPONENT(GemsManager);

namespace {

// Any multiplier below 1 makes ApplyRemoveStat look up the level's own.
constexpr float kLevelsOwnMultiplier = -1;
constexpr double kLargestRerollReduction = 95;  // percent

// Null for a slot without one.
GemSavedData* GemIn(int gemIndex) {
    // Two things can be missing, the entry and the gem inside it. The pointer leads into the save,
    // so it must not be used for the old gem once the slot has been overwritten.
    std::optional<GemSavedData>* entry = Player().Gems.Find(gemIndex);
    return entry && *entry ? &**entry : nullptr;
}

// Applies or removes the stats of those levels from `first` to `last` that are bought.
void ApplyRemoveLevels(const GemSavedData& gem, int first, int last, bool isApply) {
    // For a gem at level 3, a range from 1 to 5 touches levels 1 to 3. An empty range, where the
    // first level lies above the gem's, does nothing.
    for (int level = first; level <= std::min(last, gem.CurrentLevel); ++level) {
        const std::string* name = gem.LevelsAndStatsNames.Find(level);
        if (name) GemsManager::ApplyRemoveStat(*name, level, kLevelsOwnMultiplier, isApply, gem.ValuesMultiplier);
    }
}

IntString DrawStats() {
    // Conditions are tested once for the whole draw; eligibility is tested again for each level.
    std::vector<const GemStatInfo*> available;
    std::ranges::copy_if(DatabaseManager::GemStatList, std::back_inserter(available),
                         [](const auto* stat) { return stat->Condition.IsMet(); });
    IntString drawn;
    // Draws for every possible level, not just the bought ones, so the card can show in advance
    // what later levels will bring.
    for (int level = 1; level <= Balance::MaxNumberOfStatsInGems; ++level) {
        // A fresh copy for each level, so a stat that is not eligible at level 1 can still be
        // drawn at level 3.
        std::vector<const GemStatInfo*> candidates = available;
        std::erase_if(candidates, [level](const auto* stat) { return !stat->IsEligibleAtGemLevel(level); });
        // The level stays without an entry, which the code that applies and shows levels skips.
        if (candidates.empty()) continue;
        const GemStatInfo* stat = MyExtensions::GetOneRandom(candidates);
        drawn.Add(level, stat->functionName);
        // Taken from the shared list rather than from the copy, so the stat is gone for all later
        // levels of this gem.
        if (!stat->isCanAppearMultipleTimesOnSameGem) std::erase(available, stat);
    }
    return drawn;
}

// There is no price where that purchase is not on offer.
std::optional<double> RerollPrice(int gemIndex) {
    const GemSavedData* gem = GemIn(gemIndex);
    return gem ? std::optional(GemsManager::GetEffectiveGemRerollCost(gem->CurrentLevel)) : std::nullopt;
}

std::optional<double> UnlockPrice(int gemIndex) {
    // A slot counts as bought only when it is both unlocked and filled; UpdateGem draws the lock
    // by the same rule.
    if (Player().GemsIsUnlocked[gemIndex] && GemIn(gemIndex)) return std::nullopt;
    return Balance::GemUnlockCost.at(gemIndex);
}

bool CanPay(std::optional<double> price) {
    return price && CanAfford(Currencies::GemCurrency, *price);
}

// Spends only if there is a price and the purse covers it, so a click method that gets true may go
// on without further checks.
bool Pay(std::optional<double> price) {
    return price && SpendWithClick(Currencies::GemCurrency, *price);
}

}  // namespace

void GemsManager::AwakeMe() {
    if (!RegisterInstance()) return;
    PlayerManager::instance->OnCurrencyChange[Currencies::GemCurrency].Subscribe(this,
                                                                                 &GemsManager::ManageAllGemsButtons);
    // The hooks let other code reach this instance without including its header; they capture this
    // object, so it must outlive their use.
    Hooks().PurchasedResetEffectOfGems = [this](bool isAfter) { PurchasedResetEffectOfGems(isAfter); };
    Hooks().RefreshGemsStatLimit = [this] { RefreshGemsStatLimit(); };
    Hooks().RefreshAllGemsUI = [this] { RefreshAllGemsUI(); };
    WireSlots();
    // Recorded at the start so that RefreshGemsStatLimit can later tell which levels a new limit
    // adds or drops.
    CachedNumberOfStatsInGems_ = GetCurrentMaxGemLevel();
    RefreshAllGemsUI();
}

void GemsManager::WireSlots() {
    // Both are checked before wiring, since slots are matched to children by position and
    // UpdateGem needs at least one icon to clamp to.
    if (GemsParent->Children().size() != kNumberOfGemSlots || GemsIcons.empty()) {
        throw DataError("The gems screen needs one child of \"" + GemsParent->Path() + "\" for each slot, and an icon");
    }
    for (int gemIndex = 0; gemIndex < kNumberOfGemSlots; ++gemIndex) {
        const GemSlotView& slot = slots_.emplace_back(*GemsParent->Children()[gemIndex]);
        slot.levelButton->onClick = Action(this, "ClickedOnLevel", gemIndex);
        slot.rerollButton->onClick = Action(this, "ClickedOnReroll", gemIndex);
        slot.unlockButton->onClick = Action(this, "ClickedOnUnlock", gemIndex);
    }
}

void GemsManager::UnlockedTheSystem() {
    Player().TotalGemsLeveledUp = 1;
    // No payment is involved here: the first slot simply receives a gem.
    GenerateANewGem(0);
}

void GemsManager::CheckNotifications_EndRun() {
    for (int gemIndex = 0; gemIndex < kNumberOfGemSlots; ++gemIndex) {
        // One affordable level or unlock is enough, so the search ends there and the badge is
        // raised once. Rerolls do not count.
        if (CanPay(LevelPrice(gemIndex)) || CanPay(UnlockPrice(gemIndex))) return RaiseBadge(UnlockableSystems::Gems);
    }
}

void GemsManager::ClickedOnLevel(int gemIndex) {
    if (!Pay(LevelPrice(gemIndex))) return;
    SaturatingAdd(Player().TotalGemsLeveledUp);
    // A level price exists only for a slot with a gem, so after a successful payment the pointer
    // cannot be null.
    GemSavedData& gem = *GemIn(gemIndex);
    // Raised before the stat is applied, because ApplyRemoveLevels ignores levels above the gem's
    // current one.
    const int level = ++gem.CurrentLevel;
    ApplyRemoveLevels(gem, level, level, true);
    UpdateGem(gemIndex);
    ManageAllGemsButtons();
}

void GemsManager::ClickedOnReroll(int gemIndex) {
    // The level is kept: GenerateANewGem copies it from the old gem and changes only stats, icon
    // and multiplier.
    if (Pay(RerollPrice(gemIndex))) GenerateANewGem(gemIndex);
}

void GemsManager::ClickedOnUnlock(int gemIndex) {
    if (!Pay(UnlockPrice(gemIndex))) return;
    SaturatingAdd(Player().TotalGemsLeveledUp);
    Player().GemsIsUnlocked[gemIndex] = true;
    GenerateANewGem(gemIndex);
}

void GemsManager::GenerateANewGem(int gemIndex) {
    const GemSavedData* old = GemIn(gemIndex);
    // Must come before the new gem is stored, while the old names and multiplier needed to undo
    // the stats are still in the save.
    if (old) ApplyRemoveLevels(*old, 1, GetCurrentMaxGemLevel(), false);
    // Built in full before it is stored, because the old level is read through a pointer into the
    // slot. The values multiplier is fixed at this moment, so later changes of that stat do not
    // reach this gem.
    const GemSavedData gem{.LevelsAndStatsNames = DrawStats(),
                           .IconIndex = Random::Range(0, static_cast<int>(GemsIcons.size())),
                           .CurrentLevel = old ? old->CurrentLevel : 1,
                           .ValuesMultiplier = UsableGemMultiplier(PlayerStats().GemStatsMultiplier.Value())};
    Player().Gems.Set(gemIndex, gem);
    ApplyRemoveLevels(gem, 1, GetCurrentMaxGemLevel(), true);
    UpdateGem(gemIndex);
    ManageAllGemsButtons();
}

void GemsManager::ApplyRemoveStat(const std::string& gemStatName, int LevelOfStat, float multiplier, bool isApply,
                                  float gemValuesMultiplier) {
    const GemStatInfo& gemStat = *DatabaseManager::GemStatDict[gemStatName];
    // Reads the Well's multiplier as it is now, so a stat must be removed before that multiplier
    // changes.
    if (multiplier < 1) multiplier = GemLevelMultiplier(LevelOfStat);
    gemStat.stat->Apply(GemStatValue(gemStat, LevelOfStat, multiplier, gemValuesMultiplier), isApply);
}

int GemsManager::GetCurrentMaxGemLevel() {
    return PlayerStats().NumberOfStatsInGems.Value();
}

std::optional<double> GemsManager::LevelPrice(int gemIndex) {
    const GemSavedData* gem = GemIn(gemIndex);
    // With a limit of 3, a gem at level 2 has the price of level 3 and one at level 3 has none. A
    // gem above a lowered limit has none either.
    if (!gem || gem->CurrentLevel >= GetCurrentMaxGemLevel()) return std::nullopt;
    return Balance::GemLevelCostEquation(gemIndex, gem->CurrentLevel + 1);
}

double GemsManager::GetEffectiveGemRerollCost(int currentLevel) {
    const double base = Balance::GemRerollCostEquation(currentLevel);
    const double reduction = PlayerStats().GemRerollCostReduction.Value();
    if (reduction <= 0) return base;
    // A reduction of 50 turns 200 into 100, and one of 120 counts as 95 and gives 10. The floor of
    // 1 matters for small costs: 4 at 95 percent would round to 0.
    return std::max(RoundHalfToEven(base * (1 - std::min(kLargestRerollReduction, reduction) / 100)), 1.0);
}

// To be called in a pair around a change of the Well's multiplier: with false first, to take the
// boosted levels off at the old value, then with true to put them back at the new one. Higher
// levels are not boosted and stay untouched.
void GemsManager::PurchasedResetEffectOfGems(bool isAfter) {
    for (int gemIndex = 0; gemIndex < kNumberOfGemSlots; ++gemIndex) {
        if (const GemSavedData* gem = GemIn(gemIndex)) ApplyRemoveLevels(*gem, 1, kWellBoostedGemLevels, isAfter);
        UpdateGem(gemIndex);
    }
}

void GemsManager::RefreshGemsStatLimit() {
    const int limit = GetCurrentMaxGemLevel();
    // The new limit is stored before the early return, so the next call always compares with the
    // latest one.
    const int old = std::exchange(CachedNumberOfStatsInGems_, limit);
    if (old < 0 || old == limit) return;
    for (const auto& [gemIndex, gem] : Player().Gems) {
        // Only the levels between the two limits change: going from 3 to 5 applies levels 4 and 5,
        // and going from 5 to 3 removes the same two.
        if (gem) ApplyRemoveLevels(*gem, std::min(old, limit) + 1, std::max(old, limit), limit > old);
    }
    RefreshAllGemsUI();
}

void GemsManager::RefreshAllGemsUI() {
    for (int gemIndex = 0; gemIndex < kNumberOfGemSlots; ++gemIndex) UpdateGem(gemIndex);
    ManageAllGemsButtons();
}

void GemsManager::UpdateGem(int gemIndex) {
    const GemSavedData* gem = GemIn(gemIndex);
    if (!gem || !Player().GemsIsUnlocked[gemIndex])
        return slots_[gemIndex].ShowLocked(Balance::GemUnlockCost[gemIndex]);
    // The saved index is clamped, so a save still works with fewer icons: with 4 of them, index 9
    // shows the last.
    const SpriteRef icon = GemsIcons[std::clamp(gem->IconIndex, 0, static_cast<int>(GemsIcons.size()) - 1)];
    // The reroll price can be dereferenced because it exists for every slot with a gem, which was
    // tested above.
    slots_[gemIndex].ShowGem(*gem, icon, GetCurrentMaxGemLevel(), LevelPrice(gemIndex), *RerollPrice(gemIndex));
}

void GemsManager::ManageAllGemsButtons() {
    // Uses the same prices as the clicks, so a button is dimmed when its purchase is not on offer
    // or not affordable.
    for (int gemIndex = 0; gemIndex < kNumberOfGemSlots; ++gemIndex) {
        slots_[gemIndex].levelButton->interactable = CanPay(LevelPrice(gemIndex));
        slots_[gemIndex].rerollButton->interactable = CanPay(RerollPrice(gemIndex));
        slots_[gemIndex].unlockButton->interactable = CanPay(UnlockPrice(gemIndex));
    }
}
