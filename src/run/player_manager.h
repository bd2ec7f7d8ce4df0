#pragma once

#include <map>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/singleton.h"
#include "root/helpers/bar_selfer.h"
#include "root/save/enums.h"

enum class EnemyType;

struct Affordability {
    bool isAllAffordable = true;
    std::vector<bool> isAffordable;  // cost by cost
};

// The wallet of the seven currencies, and the player's experience and level. Turns kills into rewards.
class PlayerManager : public Singleton<PlayerManager> {
public:
    // Raised after every change of that balance.
    std::map<Currencies, Signal<>> OnCurrencyChange;
    // Paid when the run ends. Never saved.
    std::map<Currencies, double> PendingRunCurrencyRewards;

    BarSelfer LevelBar;
    Handle<Label> LevelText;
    BarSelfer LevelBar_NonRun;
    Handle<Label> LevelText_NonRun;

    void Fields(auto& field) {
        field("LevelBar", LevelBar);
        field("LevelText", LevelText);
        field("LevelBar_NonRun", LevelBar_NonRun);
        field("LevelText_NonRun", LevelText_NonRun);
    }

    void AwakeMe();
    void StartRun();
    void EndRun();

    // A negative amount spends. The gain multiplier only raises gold that is gained; the last flag has no effect.
    void ChangeCurrency(Currencies currency, double Amount, bool isApplyGainMulti, bool isApplyAch);
    void TriggerEventsFromOutside(Currencies currency);

    bool IsCanSpendCurrency(Currencies currency, double Amount, bool IsSpendAlso);
    // Spends all or nothing. Each cost is tested against the whole balance of its currency.
    Affordability IsCanSpendCurrencies(const std::vector<double>& costs, const std::vector<Currencies>& currencies,
                                       bool isSpendAlso);

    // Adds to the run's and the lifetime totals, and pays nothing.
    static void CountGain(Currencies currency, double amount);
    // Counts the amount now...
    void PayReward(Currencies currency, double amount);   // ...and pays it at once
    void HoldReward(Currencies currency, double amount);  // ...and pays it when the run ends

    void MonsterDiedGiveRewards(Vec2 Position, EnemyType enemyType, int SkinID, bool isDebuffed_GoldDropped,
                                bool isBoss);
    void GainPartialGoldOfALLNonDeadEnemies();
    void GainExp(double ExpGained);
    void UpdateLevelUI();

private:
    void LevelUp();
    void GiveKillGold(Vec2 position, double gold);
    void GiveKindCurrency(Vec2 position, EnemyType enemyType, int skin, bool isBoss);
};
