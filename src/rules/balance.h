#pragma once

#include <array>

#include "root/save/enums.h"
#include "rules/stats/min_max.h"

// The numbers and curves that are fixed in the program. The game reaches them as members of DatabaseManager.
struct Balance {
    static constexpr float OneGameUnitToWorldUnit = 10;

    // A new player's stats.
    static constexpr double BaseDamage = 1;
    static constexpr float BaseMouseRadius = 5.5f;
    static constexpr float BaseMouseAttackSpeed = 0.7f;
    static constexpr float BaseTimer = 10;
    static constexpr float BaseNumberOfMonsters = 18;
    static constexpr float BaseSkillsCooldown = 3;
    static constexpr float BaseArcher_AttackSpeed = 0.9f;
    static constexpr float BaseArcher_DamageMultiplier = 4;
    static constexpr float BaseChanceToSpawnDebuff = 10;
    static constexpr float BaseDebuffRadius = 12;
    static constexpr float BaseDebuff_SkillChance = 30;
    static constexpr float BaseTowerGold_GoldMultiplier = 5;
    static constexpr int BaseTowerAoE_NumberOfProjectiles = 4;

    // Granted when a special upgrade unlocks its system.
    static constexpr float BaseShinyChance = 0.2f;
    static constexpr float BaseItemsChance = 8;
    static constexpr float BaseGhostChance = 0.5f;
    static constexpr int BaseGhostDrop_CharacterCurrency = 1;
    static constexpr float BaseOreChance = 0.5f;
    static constexpr int BaseOreChance_Rich = 5;
    static constexpr int BaseOreDrop_GemCurrency = 1;
    static constexpr int RichOreMultiplier = 2;
    static constexpr float BaseChanceToSpawnBounty = 5;
    static constexpr float BaseTreasureChance = 0.15f;
    static constexpr float BaseTreasureGoldMultiplier = 5;
    static constexpr float BaseTreasureExpMultiplier = 5;
    static constexpr float BaseArmoredChance = 0.5f;
    static constexpr int BaseArmoredDrop_Currency = 1;

    // Stages and runs.
    static constexpr int MaxMonstersLevelInGameBeforeBoss = 40;
    static constexpr int MaxMonstersLevelInGame = 640;
    static constexpr int BaseNumberOfMonstersInBossRun = 40;
    static constexpr int NumberOfBossesRequiredToFinishBossRun = 100;
    static constexpr float MaxTimerOnMonsterDeath = 10;
    static constexpr float XAmountToManyXGoldGained = 5;
    static constexpr int NumberOfEffectsForEmpoweredSkills = 5;
    static constexpr float ChainDistance = 1000;
    static constexpr float BaseGroundClickableCheckEverySecond = 5;
    static constexpr float BaseDebuffCheckEverySecond = 5;
    static constexpr MinMax DamageTakenMinMax{-500, 90};

    // Between runs. The two price lists are by slot, in gold and in GemCurrency.
    static constexpr int MaxWellFillCount = 10;
    static constexpr int RareItemLevel = 7;
    static constexpr int EpicItemLevel = 14;
    static constexpr int LegendaryItemLevel = 22;
    static constexpr int MaxNumberOfStatsInGems = 11;
    static constexpr std::array<double, 5> EquipmentUnlockCost{0, 7000, 5e7, 9e11, 3e16};
    static constexpr std::array<int, 3> GemUnlockCost{0, 300, 750};

    // Past the end of a table its last value is multiplied once by the starter, and again for every further level.
    static constexpr double Endless_HealthMultiplierStarter = 14;
    static constexpr double Endless_HealthMultiplierPerLevel = 2.84;
    static constexpr double Endless_GoldMultiplierStarter = 50;
    static constexpr double Endless_GoldMultiplierPerLevel = 2.8;
    static constexpr double Endless_DamageMultiplierStarter = 2.5;
    static constexpr double Endless_DamageMultiplierPerLevel = 1.2;
    static constexpr double Endless_DamageCostStarter = 22;
    static constexpr double Endless_DamageCostPerLevel = 1.255;
    static constexpr double wellCurrency_ExponentPerLevel = 5;

    // Tables start at level 1: these four throw std::out_of_range below it.
    static double EnemyHealth(int level, bool isIgnoreBossRun = false);
    static double EnemyGold(int level, bool isIgnoreBossRun);
    static int NumberOfMonstersToUnlock(int level);
    static double DamageCost(int level);

    static double DamageValue(int level);
    static double ItemSellPrice(Rarity rarity, int Level);
    static double ExpToLevelUpEquation(int level, double multiplier);
    static double EnemyExpDrop(int Level, double multiplier);
    static double GemLevelCostEquation(int gemIndex, int level);
    static double GemRerollCostEquation(int currentLevel);
    static double Well_ExpToLevelUp(int playerLevel);
    static double Well_EnemyExpDrop(int monsterLevel);
    static int ArcherLevelCost(int level);

    // Special monsters grow rare on the stages below the highest one reached.
    static float SpecialMonsterPenaltyBasedOnLevel();

    // An item stat's roll from 0 to 1, which leans higher with the item's level.
    static float GetBiasedRandom(int level);

    static double SpawnShiny_Azrar_Cost(int level);
    static double SpawnOre_Azrar_Cost(int level);
    static double SpawnGhost_Azrar_Cost(int level);
    static double GainWellCurrency_Azrar_Cost(int level);
};
