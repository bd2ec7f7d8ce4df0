#pragma once

#include "rules/database_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/player_manager.h"
#include "run/projectiles/projectile_selfer.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/run_manager.h"
#include "shell/ui_manager.h"
#include "support/game_test.h"

// The whole game, with the pointer parked off the field and the means to stage a fight by hand.
class BattleTest : public GameTest {
protected:
    static constexpr int kPracticeStage = 15;
    static constexpr float kPracticeSeconds = 100;
    static constexpr double kDummyHealth = 1e9;

    void SetUp() override {
        GameTest::SetUp();
        game->Point({-950, 400});
    }

    static RunManager& Battle() { return *RunManager::instance; }
    static EnemiesManager& Enemies() { return *EnemiesManager::instance; }
    static PlayerManager& Wallet() { return *PlayerManager::instance; }
    static ProjectilesManager& Projectiles() { return *ProjectilesManager::instance; }
    static const ProjectileInfo* Info(std::string_view name) { return DatabaseManager::ProjectileDict[name]; }

    static void SetStat(std::string_view name, double value) {
        PlayerStats().ChangeAStat(name, StatsProperties::SetFlat_And_ResetAddMulti, value, true);
    }
    static void ReachStage(int stage) { Player().MonstersLevel = Player().MonstersLevel_MaxReached = stage; }
    static void SetUnlocked(UnlockableSystems system) { Player().UnlockedSystems[system] = true; }
    // For measuring attacks: runs are long, and past the first stages with their special rules.
    static void SetUpPractice() {
        ReachStage(kPracticeStage);
        SetStat("Timer", kPracticeSeconds);
    }

    // A run whose start wave is over.
    void StartRun() {
        UIManager::instance->ClickedOnStartRun();
        Wait(1.5);
    }
    // A run with no monsters but those that the test places.
    void StartEmptyRun() {
        StopSpawns();
        StartRun();
        Enemies().DeSpawnAllEnemies();
    }
    // The same, but the menu stays up and no frame is run, so times count from here.
    static void BeginEmptyRun() {
        StopSpawns();
        Battle().StartRun();
        Enemies().DeSpawnAllEnemies();
    }

    static EnemySelfer& Place(Vec2 position = {300, 0}, MonsterKind kind = {}) {
        Enemies().ForcedSpawnEnemies_FromAzrar = {kind};
        return *Enemies().CreateAnEnemy(false, position, ForceMonsterSpawnType::Ore);
    }
    // A monster that stands still and outlasts any attack.
    static EnemySelfer& PlaceDummy(Vec2 position, MonsterKind kind = {}) {
        EnemySelfer& dummy = Place(position, kind);
        dummy.isStopUntillNextRun = true;
        dummy.myStats.ChangeAStat("Health", StatsProperties::SetFlat_And_ResetAddMulti, kDummyHealth, true);
        dummy.myStats.SetCurrentHealth(kDummyHealth);
        return dummy;
    }

    static void Hit(EnemySelfer& enemy, double damage) {
        enemy.TakeDamage({damage, false, "test"}, true, false, false);
    }
    static void Kill(EnemySelfer& enemy) { Hit(enemy, enemy.myStats.CurrentHealth()); }
    // As the last boss does: its death ends the run from inside the hit.
    void EndRunOnDeathOf(EnemySelfer& enemy) {
        enemy.myStats.SetCurrentHealth(1);
        enemy.OnDeath.Subscribe(&listener_, [](int) { Battle().EndRun(false); });
    }

    static int Kills() { return Player().TotalMonstersKilled_CurrentRun; }
    static double DamageTo(const EnemySelfer& enemy) {
        return enemy.myStats.Health.Value() - enemy.myStats.CurrentHealth();
    }
    static double HeldGold() { return Wallet().PendingRunCurrencyRewards[Currencies::Gold]; }
    static std::vector<ProjectileSelfer*> Flying() {
        std::vector<ProjectileSelfer*> flying;
        for (const auto& [id, projectile] : Projectiles().AllProjectiles) {
            if (!projectile->isDead) flying.push_back(projectile);
        }
        return flying;
    }

private:
    static void StopSpawns() {
        SetStat("NumberOfMonsters", 0);
        SetStat("NumberOfMonstersSpawned", 0);
    }

    Tracked listener_;
};
