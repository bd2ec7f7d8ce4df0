#pragma once

#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/player_manager.h"
#include "run/run_manager.h"
#include "shell/ui_manager.h"
#include "support/game_test.h"

// The whole game, with the pointer parked off the field and the means to stage a fight by hand.
class BattleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game->Point({-950, 400});
    }

    static RunManager& Battle() { return *RunManager::instance; }
    static EnemiesManager& Enemies() { return *EnemiesManager::instance; }
    static PlayerManager& Wallet() { return *PlayerManager::instance; }

    static void SetStat(std::string_view name, double value) {
        PlayerStats().ChangeAStat(name, StatsProperties::SetFlat_And_ResetAddMulti, value, true);
    }
    static void ReachStage(int stage) { Player().MonstersLevel = Player().MonstersLevel_MaxReached = stage; }
    static void SetUnlocked(UnlockableSystems system) { Player().UnlockedSystems[system] = true; }

    // A run whose start wave is over.
    void StartRun() {
        UIManager::instance->ClickedOnStartRun();
        Wait(1.5);
    }
    // A run with no monsters but those that the test places.
    void StartEmptyRun() {
        SetStat("NumberOfMonsters", 0);
        StartRun();
        Enemies().DeSpawnAllEnemies();
        SetStat("NumberOfMonstersSpawned", 0);
    }

    static EnemySelfer& Place(Vec2 position = {300, 0}, MonsterKind kind = {}) {
        Enemies().ForcedSpawnEnemies_FromAzrar = {kind};
        return *Enemies().CreateAnEnemy(false, position, ForceMonsterSpawnType::Ore);
    }
    static void Hit(EnemySelfer& enemy, double damage) {
        enemy.TakeDamage({damage, false, "test"}, true, false, false);
    }
    static void Kill(EnemySelfer& enemy) { Hit(enemy, enemy.myStats.CurrentHealth()); }
    static int Kills() { return Player().TotalMonstersKilled_CurrentRun; }
};
