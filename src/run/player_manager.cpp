/*
 * Keeps the currency balances in the player's data and turns experience into levels. Balance
 * changes made here go through ChangeCurrency, which rounds, stores and then raises the signal of
 * that currency. Rewards are paid at once or held in PendingRunCurrencyRewards until EndRun
 * multiplies and pays them; either way the totals count the plain amount when it is earned.
 * AwakeMe must run first, as it creates the signals and points the global hooks at the instance.
 */
#include "run/player_manager.h"

#include <limits>

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/skills/skills_ui_manager.h"
#include "root/helpers/comparisons.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/hooks.h"
#include "shell/platform/achievements_manager.h"

REGISTER_COMPONENT(PlayerManager);

namespace {

// One for each stage before the last.
constexpr int kClearCurrencyOfFullTree = 39;

// Fullness is inferred rather than stored: enough ClearCurrency was gained over the whole game,
// and none of it is left unspent.
bool IsTreeFull() {
    return Player().TotalCurrenciesGained_FullGame[Currencies::ClearCurrency] >= kClearCurrencyOfFullTree &&
           Player().ClearCurrency == 0;
}

// With a multiplier of 2, 5 percent a stage and 4 endless stages, the factor is 2 * (5 * 4 / 100 +
// 1) = 2.4. A multiplier of 0 or less counts as 1.
double PayoutFactor() {
    const double multiplier = PlayerStats().AllCurrenciesMultiplier.Value();
    const double percentPerStage = PlayerStats().AllCurrenciesGain_PerMaxLevelReached.Value();
    const int endlessStages = Player().MonstersLevel_MaxReached - Balance::MaxMonstersLevelInGameBeforeBoss;
    const double stageFactor = percentPerStage > 0 ? percentPerStage * endlessStages / 100 + 1 : 1;
    // The floor matters when endlessStages is negative: 5 percent and 30 stages short would give
    // -0.5, and the payout would take currency away.
    return (multiplier > 0 ? multiplier : 1) * std::max(stageFactor, 0.0);
}

double ExpOfNextLevel() {
    // The sum is made in double, where the highest int plus 1 does not overflow.
    return Balance::ExpToLevelUpEquation(ToInt(Player().PlayerLevel + 1.0), 1);
}

}  // namespace

void PlayerManager::AwakeMe() {
    if (!RegisterInstance()) return;
    for (const Currencies currency : EnumValues<Currencies>()) {
        // A signal that is already there stays, together with its listeners.
        OnCurrencyChange.try_emplace(currency);
        PendingRunCurrencyRewards[currency] = 0;
    }
    // The hooks read instance at each call instead of capturing this, so they reach whichever
    // manager is registered then.
    Hooks().TriggerEventsFromOutside = [](Currencies currency) { instance->TriggerEventsFromOutside(currency); };
    Hooks().ChangeCurrency = [](auto... arguments) { instance->ChangeCurrency(arguments...); };
    UpdateLevelUI();
}

void PlayerManager::StartRun() {
    UpdateLevelUI();
    // Rewards still held from a run that never reached EndRun are dropped here, not paid.
    for (auto& [currency, held] : PendingRunCurrencyRewards) held = 0;
}

void PlayerManager::EndRun() {
    const double factor = PayoutFactor();
    for (auto& [currency, held] : PendingRunCurrencyRewards) {
        // The held amount is zeroed before the change is announced, so neither a listener nor a
        // second EndRun can find it again. Fractions are cut: 7 held at a factor of 2.4 pay 16.
        if (held != 0) ChangeCurrency(currency, std::floor(factor * std::exchange(held, 0)), false, false);
    }
}

void PlayerManager::ChangeCurrency(Currencies currency, double Amount, bool isApplyGainMulti, bool) {
    // Tests for a gain because spending also passes true here: a price must not grow with the
    // multiplier.
    if (currency == Currencies::Gold && Amount > 0 && isApplyGainMulti) Amount *= PlayerStats().GoldGained.Value();
    // Rounds after the multiplier, with ties going to the even number: 2.5 becomes 2 and 3.5
    // becomes 4. ArmoredCurrency keeps its fractions.
    if (currency != Currencies::ArmoredCurrency) Amount = RoundHalfToEven(Amount);
    Player().SetBalance(currency, Player().BalanceOf(currency) + Amount);
    // Follows the new balance, since spending the last ClearCurrency is what can fill the tree.
    if (currency == Currencies::ClearCurrency && IsTreeFull()) {
        AchievementsManager::instance->UnlockAchievement("TreeFull_Unlocked");
    }
    TriggerEventsFromOutside(currency);
}

void PlayerManager::TriggerEventsFromOutside(Currencies currency) {
    OnCurrencyChange.at(currency)();
}

bool PlayerManager::IsCanSpendCurrency(Currencies currency, double Amount, bool IsSpendAlso) {
    const bool isCurrency = !EnumName(currency).empty();
    if (!isCurrency || !FunctionsNeeded::IsDoubleALargerOrEqualB(Player().BalanceOf(currency), Amount)) return false;
    if (IsSpendAlso) ChangeCurrency(currency, -Amount, true, false);
    return true;
}

Affordability PlayerManager::IsCanSpendCurrencies(const std::vector<double>& costs,
                                                  const std::vector<Currencies>& currencies, bool isSpendAlso) {
    Affordability result;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        // This pass only tests, so a cost that fails later leaves the earlier ones unspent. A list
        // of currencies that is too short also throws here, before any spending.
        result.isAffordable.push_back(IsCanSpendCurrency(currencies.at(i), costs[i], false));
        result.isAllAffordable &= result.isAffordable.back();
    }
    if (!result.isAllAffordable || !isSpendAlso) return result;
    // A listener of the first change may rewrite the caller's lists.
    const std::vector<double> amounts = costs;
    const std::vector<Currencies> kinds = currencies;
    for (std::size_t i = 0; i < amounts.size(); ++i) ChangeCurrency(kinds[i], -amounts[i], true, false);
    return result;
}

void PlayerManager::CountGain(Currencies currency, double amount) {
    Player().TotalCurrenciesGained_CurrentRun[currency] += amount;
    Player().TotalCurrenciesGained_FullGame[currency] += amount;
}

void PlayerManager::PayReward(Currencies currency, double amount) {
    CountGain(currency, amount);
    ChangeCurrency(currency, amount, false, false);
}

void PlayerManager::HoldReward(Currencies currency, double amount) {
    CountGain(currency, amount);
    PendingRunCurrencyRewards[currency] += amount;
}

void PlayerManager::GainExp(double ExpGained) {
    playerData& player = Player();
    // Experience that comes before Skills is unlocked is lost, not saved up.
    if (!player.UnlockedSystems[UnlockableSystems::Skills]) return;
    // Kept finite, so that the levels' growing demands always overtake it.
    player.PlayerExp = FunctionsNeeded::Clamp(player.PlayerExp + ExpGained, 0, std::numeric_limits<double>::max());
    const int levelBefore = player.PlayerLevel;
    while (player.PlayerExp >= ExpOfNextLevel()) LevelUp();
    // Once after all the level-ups of this gain, however many there were.
    if (player.PlayerLevel != levelBefore) SkillsUIManager::instance->UpdateAllSkillUI();
    UpdateLevelUI();
}

void PlayerManager::LevelUp() {
    // Must precede the increment, because the demand depends on the current level. With 130
    // experience and a demand of 100, 30 carry over.
    Player().PlayerExp -= ExpOfNextLevel();
    ++Player().PlayerLevel;
    PayReward(Currencies::LevelPoints, PlayerStats().SkillCurrencyDrop.Value());
}

void PlayerManager::UpdateLevelUI() {
    for (BarSelfer* bar : {&LevelBar, &LevelBar_NonRun}) bar->ManageBar(Player().PlayerExp, ExpOfNextLevel());
    for (Label* label : {LevelText.Get(), LevelText_NonRun.Get()}) {
        if (label) label->SetText(std::to_string(Player().PlayerLevel));
    }
}
