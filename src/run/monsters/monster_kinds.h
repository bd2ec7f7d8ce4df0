#pragma once

#include <optional>
#include <string>
#include <vector>

#include "root/save/dictionaries.h"
#include "rules/definitions/enemy_info.h"
#include "run/monsters/shiny_picks.h"

NAMED_ENUM(ForceMonsterSpawnType, Random, Shiny, TreasureChest, Ghost, Ore, Armored);

// What a monster is made as.
struct MonsterKind {
    EnemyType type = EnemyType::Slime;
    int skin = 0;
    bool isBoss = false;

    // The name of its template.
    const std::string& PoolKey() const;
    bool operator==(const MonsterKind&) const = default;
};

// Decides what each new monster is. Its lists outlast runs, but are not saved.
class MonsterKinds : public ShinyPicks {
public:
    // These two hold normal-sized kinds only.
    std::vector<MonsterKind> EnemiesFromPreviousExitedRun;
    std::vector<MonsterKind> EnemiesInCurrentRun;
    std::vector<MonsterKind> ForcedSpawnEnemies_FromAzrar;

    // Percent, as of the last roll.
    StringFloat SpecialMonstersChance;
    float shinyMultiplierForArmored = 0.65f;

    void AddAForcedSpawnEnemy_FromAzrar(ForceMonsterSpawnType forceMonsterSpawnType);
    void ForceClearEnemiesInPreviousRun();

protected:
    // The kind counts as part of the current run until it is forgotten.
    MonsterKind ChooseKind(bool isStart, ForceMonsterSpawnType forced);
    void ForgetKind(MonsterKind kind);
    // So that giving a run up is no way to roll its monsters again.
    void CarryKindsOver();

    // How many monsters this run's start wave has placed.
    int iteratorOfBaseSpawnedEnemy = 0;

private:
    MonsterKind TakeOrRollKind(bool isStart, ForceMonsterSpawnType forced);
    void RefreshChances();
    std::optional<MonsterKind> TakeShowcase() const;
    MonsterKind RollKind(ForceMonsterSpawnType forced) const;
    bool IsRolled(ForceMonsterSpawnType special, ForceMonsterSpawnType forced) const;
    int RollArmoredSkin(float chanceFactor) const;
};
