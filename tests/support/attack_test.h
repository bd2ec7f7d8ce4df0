#pragma once

#include "support/battle_test.h"

// A long, empty run on a stage whose monsters outlast many hits of 1 damage, for measuring attacks.
class AttackTest : public BattleTest {
protected:
    static constexpr int kStage = 15;
    static constexpr float kRunSeconds = 100;

    void SetUp() override {
        BattleTest::SetUp();
        ReachStage(kStage);
        SetStat("Timer", kRunSeconds);
        SetStat("NumberOfMonsters", 0);
        SetStat("NumberOfMonstersSpawned", 0);
    }

    // Runs no frame, so times count from here.
    static void BeginRun() {
        Battle().StartRun();
        Enemies().DeSpawnAllEnemies();
    }

    // A monster that stays where it is.
    static EnemySelfer& PlaceDummy(Vec2 position) {
        EnemySelfer& enemy = Place(position);
        enemy.isStopUntillNextRun = true;
        return enemy;
    }
    static double HealthLost(const EnemySelfer& enemy) {
        return enemy.myStats.Health.Value() - enemy.myStats.CurrentHealth();
    }
    static double HeldGold() { return Wallet().PendingRunCurrencyRewards[Currencies::Gold]; }

    // As the last boss does: its death ends the run from inside the hit.
    void EndRunOnDeathOf(EnemySelfer& enemy) {
        enemy.myStats.SetCurrentHealth(1);
        enemy.OnDeath.Subscribe(&listener_, [](int) { Battle().EndRun(false); });
    }

private:
    Tracked listener_;
};
