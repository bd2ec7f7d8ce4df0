/*
 * Sets up battles in which projectiles are fired at monsters: the run gets a long timer and a
 * fixed damage stat, and targets are put at exact points. Damage is read as the health missing
 * from a known total, so DamageTo is meaningful for a monster that PlaceDummy has prepared.
 */
#pragma once

#include "rules/database_manager.h"
#include "run/projectiles/projectile_mover.h"
#include "run/projectiles/projectile_selfer.h"
#include "run/projectiles/projectiles_manager.h"
#include "support/battle_test.h"

// A battle against monsters that stand still and outlast any shot.
class ShootingTest : public BattleTest {
protected:
    static constexpr double kDummyHealth = 1e9;

    void SetUp() override {
        BattleTest::SetUp();
        SetStat("Timer", 100);
        SetStat("Damage", 100);
    }

    static ProjectilesManager& Projectiles() { return *ProjectilesManager::instance; }
    static const ProjectileInfo* Info(std::string_view name) { return DatabaseManager::ProjectileDict[name]; }

    // With its body's centre at that point.
    static EnemySelfer& PlaceDummy(Vec2 center, MonsterKind kind = {}) {
        EnemySelfer& dummy = Place(center, kind);
        // Tweens end before the body is measured, as one still running could move the dummy
        // afterwards.
        Tween::KillAllOf(dummy.Owner(), true);
        // Mirrors the owner about the wanted point to cancel the body's offset: for a centre of
        // (100, 50) and a body found at (100, 62), the owner goes to (100, 38).
        dummy.Owner().SetPosition(2.0f * center - dummy.GetPosition(false, false));
        dummy.isStopUntillNextRun = true;
        dummy.myStats.ChangeAStat("Health", StatsProperties::SetFlat_And_ResetAddMulti, kDummyHealth, true);
        dummy.myStats.SetCurrentHealth(kDummyHealth);
        return dummy;
    }
    static double DamageTo(const EnemySelfer& dummy) { return kDummyHealth - dummy.myStats.CurrentHealth(); }

    static std::vector<ProjectileSelfer*> Flying() {
        std::vector<ProjectileSelfer*> flying;
        for (const auto& [id, projectile] : Projectiles().AllProjectiles) {
            if (!projectile->isDead) flying.push_back(projectile);
        }
        return flying;
    }
};
