#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/singleton.h"
#include "rules/stats/damage_data.h"
#include "run/monsters/monster_kinds.h"
#include "run/monsters/monster_registry.h"
#include "run/monsters/play_field.h"

// Puts monsters on the field, sends them wandering and takes them off again.
class EnemiesManager : public Singleton<EnemiesManager>, public PlayField, public MonsterRegistry, public MonsterKinds {
public:
    // A cluster only grows around a monster with at most this many within the radius, itself included.
    int maxNearbyEnemies = 5;
    float spawnRadius = 180;
    int maxSpawnAttempts = 10;
    float TotalSpawnTime_If30Monster = 0.6f;  // seconds for the whole start wave
    Vec2 MoveEnemiesEvery{3, 15};             // least and greatest seconds between wander orders
    float LowEnemyRespawnDelay = 0;
    int LowEnemyRespawnQueueCap = 10;  // 0 for none

    void Fields(auto& field) {
        PlayField::Fields(field);
        field("EnemyLayer", EnemyLayer);
        field("shinyMultiplierForArmored", shinyMultiplierForArmored);
        field("maxNearbyEnemies", maxNearbyEnemies);
        field("spawnRadius", spawnRadius);
        field("maxSpawnAttempts", maxSpawnAttempts);
        field("TotalSpawnTime_If30Monster", TotalSpawnTime_If30Monster);
        field("MoveEnemiesEvery", MoveEnemiesEvery);
        field("LowEnemyRespawnDelay", LowEnemyRespawnDelay);
        field("LowEnemyRespawnQueueCap", LowEnemyRespawnQueueCap);
    }

    void AwakeMe();
    void Update() override;

    void StartRun();
    // The monsters stay where they are, and can still be hit, until the next start wave or DeSpawnAllEnemies.
    void EndRun(bool isExitedRun);
    void DeSpawnAllEnemies();
    void KillAllEnemies_ForFinishGame();

    // Starts the start wave afresh.
    void SpawnManager();
    void SpawnASingleMonster(ForceMonsterSpawnType forceMonsterSpawnType, bool isForceRandomSpawn);
    // Null when the field takes no more.
    EnemySelfer* CreateAnEnemy(bool isStart, Vec2 Pos, ForceMonsterSpawnType forceMonsterSpawnType);
    void CreateAShinyNear(Vec2 position);
    void EnemyDied(int TheHashCode, bool isForceRemove);

    void ScheduleDelayedDamage(EnemySelfer* enemy, double damage, std::string_view source, float delaySeconds);

    int CurrentlyDebuffedCount() const { return debuffedCount_; }
    void NotifyEnemyFirstDebuffed() { ++debuffedCount_; }
    void NotifyEnemyDebuffsCleared() { debuffedCount_ = std::max(debuffedCount_ - 1, 0); }

    // On a crowded field, avoiding the monsters may fail.
    Vec2 SampleRandomPointInTrapezoid(bool isAvoidEnemies) const;
    // The field's centre when no monster has a neighbour.
    Vec2 GetLocationWithHighestMonsterDensity(float radius) const;

private:
    struct DelayedHit {
        Handle<EnemySelfer> enemy;
        DamageData hit;
        double deliverAt;
    };

    Routine SpawnStartWave();
    std::vector<Vec2> StartWavePoints() const;
    void SweepField();

    bool HasRoomFor(ForceMonsterSpawnType forced) const;
    std::optional<Vec2> FindClusterPoint() const;
    void SpawnOnTimer();
    void RefillIfLow();
    void SpawnDueRefills();
    void DeliverDueHits();

    void WanderOnTimer();
    std::optional<Vec2> FindWalkTarget(Vec2 from) const;

    RoutineHandle spawnLevelCo_;
    bool isFinishedSpawning_ = false;
    bool isDontSpawn_FinishedGame_ = false;
    float spawnTimer_ = 0;
    float currentTimerToMoveEnemies_ = 0;
    int debuffedCount_ = 0;
    std::vector<DelayedHit> delayedHits_;
    std::vector<double> pendingLowCountSpawns_;  // due times
};
