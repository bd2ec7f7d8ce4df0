/*
 * Runs the Well from kills to purchases. A kill adds experience, a completed fill pays one
 * WellCurrency, and BuyLevel spends that on the power in the selected slot; a reset takes the
 * powers back and restores the currency. Progress lives in the save, while this class keeps the
 * slot table, the selection and whether the Well stands in the current run. AwakeMe must validate
 * and fill the slot table before anything is drawn, because the drawing code uses its entries
 * unchecked.
 */
#include "progression/well/well_manager.h"

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/shopping.h"
#include "progression/well/well_powers.h"
#include "root/helpers/interface_helpers.h"
#include "root/helpers/price_text.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/definition_checks.h"
#include "rules/hooks.h"
#include "rules/localizer_manager.h"
#include "run/player_manager.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"
#include "run/services/ps_selfer.h"
#include "run/services/trail_add_multi_controller.h"
#include "shell/platform/achievements_manager.h"
#include "shell/ui_manager.h"

REGISTER_COMPONENT(WellManager);

namespace {

// Share of the last fill's experience at which kills stop counting until the final stage. If that
// fill took 1000, gains would stop from 950.
constexpr double kLastFillShareBeforeFinalStage = 0.95;
constexpr float kIconBox = 70;
constexpr std::string_view kTrailKey = "WellTrail";
constexpr float kTrailSeconds = 2;
constexpr float kTrailScatter = 30;

bool IsFull() {
    return Player().WellFillCount >= Balance::MaxWellFillCount;
}

bool IsFilling() {
    return Player().UnlockedSystems[UnlockableSystems::Well] && !IsFull();
}

// The price of the fill after the current count, so it changes as soon as WellFillCount does.
double ExpForNextFill() {
    return Balance::Well_ExpToLevelUp(Player().WellFillCount + 1);
}

// The last fill, which opens the boss run, is kept for the last stage.
bool IsWaitingForFinalStage() {
    return Player().MonstersLevel < Balance::MaxMonstersLevelInGameBeforeBoss &&
           Player().WellFillCount + 1 == Balance::MaxWellFillCount &&
           Player().WellCurrentExp / ExpForNextFill() >= kLastFillShareBeforeFinalStage;
}

void StartBossRun() {
    // The run's flag and stage are set before ClickedOnStartRun, so that the run starts as the
    // boss run at the final stage.
    Player().isUnlockedBosses = true;
    RunManager::instance->IsBossRun = true;
    Player().MonstersLevel = Balance::MaxMonstersLevelInGameBeforeBoss;
    UIManager::instance->ManagePlayMonsterLevelTextAndButtons();
    UIManager::instance->ClickedOnStartRun();
}

// The balance becomes all that was ever earned.
void RefundWellCurrency() {
    // Relies on one unit for each fill and one for each GainWellCurrency level: 6 fills and 2
    // levels give back 8. If CompleteFill or GainWellCurrency_Azrar pays a different amount, this
    // sum must change with it.
    const int earned = Player().WellFillCount + Player().AzrarLevels["GainWellCurrency"];
    Player().WellCurrency = 0;
    PlayerManager::instance->ChangeCurrency(Currencies::WellCurrency, earned, false, false);
}

}  // namespace

void WellManager::AwakeMe() {
    if (!RegisterInstance()) return;
    // RefundWellCurrency reads the levels of this upgrade by name, so a missing record is reported
    // at start-up.
    RequireRecord(DatabaseManager::AzrarDict, "AzrarInfos", "GainWellCurrency");
    Hooks().RefreshCurrentDesc = [this] { RefreshCurrentDesc(); };
    // The order matters: BindSlots draws the powers that AssignPowersToSlots has placed, and its
    // size check covers the slot indexing in UpdateDesc.
    AssignPowersToSlots();
    BindSlots();
    UpdateDesc(kNoSlot);
    auto& OnCurrencyChange = PlayerManager::instance->OnCurrencyChange;
    OnCurrencyChange[Currencies::WellCurrency].Subscribe(this, &WellManager::ManageUpgradeButton);
    OnCurrencyChange[Currencies::Gold].Subscribe(this, &WellManager::ManageResetButton);
    ManageBarAndFillCount();
    UpdateResetCost();
    CheckWellInRun();
}

void WellManager::AssignPowersToSlots() {
    for (const WellInfo* power : DatabaseManager::WellList) {
        // The range is tested before the table is indexed, and an occupied slot catches two
        // records with the same Order. With the check for gaps below, slots 0 to 7 end up with
        // exactly one power each.
        if (power->Order < 0 || power->Order >= kBossSlot || powers_[power->Order])
            throw DataError(fmt::format("definitions/WellInfos/{}.json: Order {} is not a free slot of the Well",
                                        power->FunctionName, power->Order));
        powers_[power->Order] = power;
    }
    for (int order = 0; order < kBossSlot; ++order) {
        if (!powers_[order]) throw DataError(fmt::format("definitions/WellInfos: no record has Order {}", order));
    }
}

void WellManager::BindSlots() {
    // Slots 0 to 8 are needed, so at least nine entries. The size is also the index of the first
    // one missing: a list of 8 lacks slot 8, the boss slot.
    if (WellStatsGos.size() <= kBossSlot)
        throw DataError(fmt::format("{}: WellStatsGos lacks slot {}", Owner().Path(), WellStatsGos.size()));
    for (int order = 0; order <= kBossSlot; ++order) {
        WellStatsGos[order]->Require<Button>().onClick = Action(this, "ClickedOnWellPower", order);
        // The boss slot is clickable like the others but has no power to draw.
        if (order != kBossSlot) UpdateWellPower(order);
    }
}

void WellManager::UnlockedWellSystem() {
    WellGO->SetActive(true);
    UpdateResetCost();
}

// --- In a run

void WellManager::CheckWellInRun() {
    // Fixed here for the run. If the last fill comes during the run, the Well stays on the field
    // and trails still fly to it until EndRun hides it.
    isWellInRun = IsFilling();
    WellGO->SetActive(isWellInRun);
}

void WellManager::EndRun() {
    ManageBarAndFillCount();
    // Fills gained in the run may have changed what the boss slot shows.
    RefreshCurrentDesc();
    if (IsFull()) WellGO->SetActive(false);
}

void WellManager::MonsterDiedGainExp() {
    if (!IsFilling() || IsWaitingForFinalStage()) return;
    // One kill may complete several fills, hence the loop below. It tests IsFull first, so no
    // price is asked for beyond the last fill.
    Player().WellCurrentExp += Balance::Well_EnemyExpDrop(Player().MonstersLevel);
    while (!IsFull() && Player().WellCurrentExp >= ExpForNextFill()) CompleteFill();
    ManageBarAndFillCount();
}

void WellManager::CompleteFill() {
    // Subtract before counting the fill, since the count decides the price. With 130 experience
    // and a price of 100, 30 carries over to the next fill.
    Player().WellCurrentExp -= ExpForNextFill();
    ++Player().WellFillCount;
    PlayerManager::instance->PayReward(Currencies::WellCurrency, 1);
    RaiseBadge(UnlockableSystems::Well);
    AchievementsManager::instance->UnlockAchievement("WellFill");
    if (IsFull()) UIManager::instance->PopText_WellManager();
}

void WellManager::FireTrailEffect(Vec2 startPos) {
    if (!isWellInRun) return;
    bool isNew = false;
    Object& trail = ObjectPooler::instance->GiveMeObject(kTrailKey, WellTrails, startPos, &isNew);
    // A trail reused from the pool was set up when it was new; its start, target and callback are
    // given anew on every use.
    if (isNew) trail.Require<PSSelfer>().TakeInfo(kTrailKey, kTrailSeconds);
    const Vec2 target = WellTopCenter->Position() + Random::Looks().InsideUnitCircle() * kTrailScatter;
    trail.Require<TrailAddMultiController>().TakeInfo(startPos, target, [this] { BounceWell(); });
}

void WellManager::BounceWell() {
    // Ends a bounce still in progress, so that trails arriving close together do not pile up their
    // punches.
    Tween::KillAllOf(*WellTransform, true);
    const float swell = Random::Looks().Range(0.02f, 0.03f);
    Tween::PunchScale(*WellTransform, {swell, swell}, Random::Looks().Range(0.15f, 0.25f));
}

// --- Buying

void WellManager::GainWellCurrency_Azrar() {
    PlayerManager::instance->ChangeCurrency(Currencies::WellCurrency, 1, true, true);
    Player().TotalCurrenciesGained_FullGame[Currencies::WellCurrency] += 1;
    RaiseBadge(UnlockableSystems::Well);
}

void WellManager::ClickedOnWellPower(int order) {
    FXManager::instance->PlayUIClickSound();
    UpdateDesc(order);
}

void WellManager::ClickedOnUpgrade() {
    FXManager::instance->PlayUIClickSound();
    // The panel has one button for both uses. StartBossRun does not check the fills itself;
    // ShowBossSlot keeps the button hidden until the Well is full.
    if (CurrentClickedWellPower_Order_ == kBossSlot) return StartBossRun();
    if (const WellInfo* power = SelectedPower()) BuyLevel(*power);
}

void WellManager::BuyLevel(const WellInfo& power) {
    const std::optional<int> cost = WellPowers::NextLevelCost(power);
    if (!cost || !Spend(Currencies::WellCurrency, *cost)) return;
    FXManager::instance->PlayGeneralSound(GeneralSounds::purchase);
    // The level goes up before the stats are applied, because ApplyRemoveWellPower applies the
    // tier of the current level. Going from 1 to 2 costs 2 and adds tier 2 alone.
    ++Player().WellPowerLevels[power.FunctionName];
    WellPowers::ApplyRemoveWellPower(power, true);
    UpdateWellPower(power.Order);
    RefreshCurrentDesc();
}

// Priced by the stage stored at the last reset or at the unlock, not by the current one. If an
// enemy there gave 10 gold and 8 monsters unlocked the stage, the price would be 10 * 15 * 8 =
// 1200.
double WellManager::ResetCost() {
    const int stage = std::max(Player().MonsterLevelWhenWellReset, 1);  // A save may lack it.
    return Balance::EnemyGold(stage, true) * (ResetCostMultiplier * Balance::NumberOfMonstersToUnlock(stage));
}

bool WellManager::IsBossRunOnOffer() {
    return IsFull() && !Player().isUnlockedBosses;
}

void WellManager::ClickedOnReset() {
    if (!Spend(Currencies::Gold, ResetCost())) return;
    FXManager::instance->PlayGeneralSound(GeneralSounds::purchase);
    // Stored after the payment: this reset costs the old price, and the next one follows the stage
    // reached now.
    Player().MonsterLevelWhenWellReset = Player().MonstersLevel;
    UpdateResetCost();
    for (const WellInfo* power : DatabaseManager::WellList) {
        // Stats must be taken back while the level is still known; once it is 0, there would be no
        // tiers to remove.
        WellPowers::ApplyRemoveWellPower(*power, false);
        Player().WellPowerLevels[power->FunctionName] = 0;
        UpdateWellPower(power->Order);
    }
    RefreshCurrentDesc();
    RefundWellCurrency();
}

// --- Drawing

const WellInfo* WellManager::SelectedPower() const {
    const int order = CurrentClickedWellPower_Order_;
    return order >= 0 && order < kBossSlot ? powers_[order] : nullptr;
}

void WellManager::ManageBarAndFillCount() {
    FillCountText->SetText(fmt::format("{} / {}", Player().WellFillCount, Balance::MaxWellFillCount));
    // A full Well has no next fill to measure against, so the bar is drawn as 1 of 1. The text is
    // set after ManageBar so that it has the last word.
    if (!IsFull()) return WellBar.ManageBar(Player().WellCurrentExp, ExpForNextFill());
    WellBar.ManageBar(1, 1);
    WellBar.BarText->SetText(Translated("Max_Text"));
}

// Takes a power slot, not the boss slot. Both colour lists need entries for levels 0 to 3, as at()
// throws on a missing one.
void WellManager::UpdateWellPower(int order) {
    const Object& slot = *WellStatsGos[order];
    const int level = WellPowers::LevelOf(*powers_[order]);
    slot.At("BG").Require<Image>().color = StatBGColors.at(level);
    Image& icon = slot.At("Icon").Require<Image>();
    icon.sprite = powers_[order]->Icon;
    icon.color = StatIconColors.at(level);
    FunctionsNeeded::ConstrainImageSize(icon.Owner(), icon, kIconBox, kIconBox);
}

void WellManager::UpdateDesc(int order) {
    CurrentClickedWellPower_Order_ = order;
    // kNoSlot matches no index, so it clears every highlight.
    for (int slot = 0; slot <= kBossSlot; ++slot) WellStatsGos[slot]->At("Highlighter").SetActive(slot == order);
    if (const WellInfo* power = SelectedPower()) {
        Description.ShowPower(*power);
    } else if (order == kBossSlot) {
        Description.ShowBossSlot();
    } else {
        Description.ShowHint();
    }
    ManageUpgradeButton();
}

// Decides whether the button responds, not whether it is visible; the description does that. It
// also runs on changes of WellCurrency, so the button follows the balance without a redraw of the
// panel.
void WellManager::ManageUpgradeButton() {
    const WellInfo* power = SelectedPower();
    const std::optional<int> cost = power ? WellPowers::NextLevelCost(*power) : std::nullopt;
    Description.ButtonGO->Require<Button>().interactable =
        CurrentClickedWellPower_Order_ == kBossSlot || (cost && CanAfford(Currencies::WellCurrency, *cost));
}

// Call this when the stored stage changes. Gold changes go straight to ManageResetButton, since
// they leave the price text as it is.
void WellManager::UpdateResetCost() {
    ResetButtonText->SetText(Translated("ResetWellPowers_Text") + "\n" + PriceText(Currencies::Gold, ResetCost()));
    ManageResetButton();
}

void WellManager::ManageResetButton() {
    ResetButton->interactable = CanAfford(Currencies::Gold, ResetCost());
}
