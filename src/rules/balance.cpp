/*
 * Turns levels and stages into health, gold, experience and prices, from tables where the curve is
 * hand-set and from formulas elsewhere. EnemyGold and NumberOfMonstersToUnlock are the base of the
 * sell price and of the Azrar prices, so a change to their tables moves those too. No state is
 * kept here, but some results depend on more than their arguments: the boss run hook, the player's
 * stats and stages, and the random source.
 */
#include "rules/balance.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "root/save/player_data.h"
#include "rules/hooks.h"

namespace {

// clang-format off
constexpr std::array<double, 40> EnemyHealthPerLevel{
    3, 6, 9, 15, 36, 72, 120, 195, 290, 800,
    1664, 3416, 6860, 15260, 30760, 56700, 96000, 210000, 525000, 1350000,
    3000000, 7000000, 1.68e7, 3.85e7, 9.1e7, 2.1e8, 4.69e8, 9.1e8, 2.17e9, 5.81e9,
    1.75e10, 4.55e10, 1.295e11, 3.92e11, 1.12e12, 3.57e12, 1.085e13, 3.22e13, 1.015e14, 3.71e14,
};

// Entry 0 belongs to level 1. The size is written out, so a list that is too short would compile
// and end in zeros, and Continued counts its further levels from that size.
constexpr std::array<double, 40> EnemyGoldPerLevel{
    1, 2, 3, 5, 7, 13, 20, 30, 48, 80,
    150, 305, 580, 1180, 2300, 4600, 9550, 25000, 53000, 99500,
    190000, 350000, 690000, 1500000, 2950000, 5900000, 13000000, 2.7e7, 5.7e7, 1.54e8,
    4.05e8, 1.1e9, 2.4e9, 5.7e9, 1.5e10, 3.2e10, 6.7e10, 1.48e11, 3.2e11, 9e11,
};

constexpr std::array<int, 40> NumberOfMonstersToUnlockPerLevel{
    0, 11, 17, 26, 40, 52, 70, 92, 135, 180,
    210, 270, 355, 435, 450, 480, 500, 540, 560, 580,
    600, 620, 640, 660, 680, 710, 730, 740, 770, 790,
    830, 850, 870, 900, 930, 950, 970, 990, 1000, 1000,
};

constexpr std::array<double, 98> DamageValuePerLevel{
    1, 1, 3, 6, 12, 16, 25, 45, 85, 95,
    110, 185, 235, 355, 400, 540, 810, 980, 1170, 1410,
    1700, 2025, 2430, 2920, 4000, 4800, 5800, 7400, 9250, 14000,
    17500, 22000, 27500, 34500, 44000, 54000, 67500, 85000, 110000, 140000,
    172000, 215000, 265000, 325000, 460000, 650000, 820000, 1100000, 1400000, 1750000,
    2200000, 2800000, 3500000, 4550000, 5800000, 7600000, 9700000, 12600000, 15800000, 1.98e7,
    2.48e7, 3.1e7, 4e7, 5.5e7, 7e7, 8.2e7, 1e8, 1.28e8, 1.55e8, 2e8,
    2.75e8, 3.43e8, 4.3e8, 5.4e8, 6.7e8, 8.6e8, 1.1e9, 1.35e9, 1.75e9, 2.2e9,
    2.8e9, 3.8e9, 4.8e9, 6e9, 8e9, 1e10, 1.27e10, 1.5e10, 1.95e10, 2.4e10,
    3e10, 3.8e10, 5.5e10, 6.7e10, 8.8e10, 1.1e11, 1.45e11, 1.8e11,
};

constexpr std::array<double, 98> DamageCostPerLevel{
    2, 10, 40, 115, 480, 1100, 3300, 6500, 11000, 22000,
    50000, 72000, 120000, 190000, 460000, 900000, 1300000, 2000000, 3500000, 5000000,
    7000000, 9000000, 11000000, 1.8e7, 3e7, 4.3e7, 6e7, 7.5e7, 9e7, 1.25e8,
    1.7e8, 2.1e8, 2.55e8, 3.25e8, 4.3e8, 5.7e8, 7.2e8, 8.5e8, 1.1e9, 1.4e9,
    1.7e9, 2.3e9, 2.7e9, 3.4e9, 4.7e9, 7e9, 1.1e10, 1.5e10, 2e10, 3.1e10,
    4.7e10, 7e10, 9.2e10, 1.7e11, 2.15e11, 2.85e11, 3.9e11, 5e11, 6.55e11, 8.3e11,
    1.3e12, 1.8e12, 2.6e12, 3.7e12, 5e12, 6.8e12, 9.5e12, 1.6e13, 2.2e13, 3e13,
    3.8e13, 5e13, 6.5e13, 8e13, 1e14, 1.25e14, 1.55e14, 1.85e14, 2.55e14, 3.2e14,
    4e14, 5.3e14, 7e14, 9e14, 1.2e15, 1.7e15, 2.5e15, 3.6e15, 4.9e15, 6.3e15,
    8e15, 1.05e16, 1.4e16, 1.8e16, 2.5e16, 3e16, 3.8e16, 4.7e16,
};
// clang-format on

constexpr int kLastStage = Balance::MaxMonstersLevelInGameBeforeBoss;
constexpr double kBossHealthFactor = 120;
constexpr double kBossGoldFactor = 5;

// Indexed by the numeric value of Rarity, so the order must follow the enum.
constexpr std::array kSellFactorByRarity{1.0, 1.25, 1.6, 2.0, 4.0, 8.0};
constexpr std::array kPenaltyByStagesBelowHighest{1.0f, 0.25f, 0.07f, 0.01f};
constexpr std::array kWellCurrencyFactorFromLevel1{12.0, 18.0, 23.0, 28.0, 65.0};
constexpr std::array<double, 8> kGemRerollCostFromLevel4{10, 10, 10, 10, 2500, 70000, 500000, 3500000};
constexpr std::array<std::array<double, 10>, 3> kGemLevelCostFromLevel2{{
    {8, 60, 150, 280, 600, 700, 75000, 1e6, 1.5e7, 1e8},
    {60, 150, 200, 300, 600, 700, 75000, 1e6, 1.5e7, 1e8},
    {150, 200, 300, 450, 600, 700, 75000, 1e6, 1.5e7, 1e8},
}};

// For tables where an index outside the range, negative ones included, has a meaning of its own.
// type_identity_t keeps the fallback out of deduction, so that a plain 1 or {} converts to the
// table's type.
template <class T, size_t N>
T EntryOr(const std::array<T, N>& table, int index, std::type_identity_t<T> fallback) {
    return index >= 0 && index < std::ssize(table) ? table[index] : fallback;
}

// Levels past the end read the last entry, so NumberOfMonstersToUnlock stays at 1000 from stage 39
// on.
template <class T, size_t N>
T AtLevel(const std::array<T, N>& table, int level) {
    if (level < 1) throw std::out_of_range("There is no level " + std::to_string(level));
    return table[std::min<int>(level, N) - 1];
}

// Health at level 41 is 3.71e14 * 14 * 2.84, about 1.475e16; at level 40 the factor is 1 and the
// entry stands as it is.
template <size_t N>
double Continued(const std::array<double, N>& table, int level, double starter, double perLevel) {
    const double entry = AtLevel(table, level);
    const int levelsBeyond = level - static_cast<int>(N);
    return entry * (levelsBeyond > 0 ? starter * std::pow(perLevel, levelsBeyond) : 1);
}

bool IsBossRun() {
    return Ask(Hooks().IsBossRun);
}

// The gold of `clears` stage goals at that stage.
double PriceInClears(int stage, double clears) {
    // Passing false leaves the boss factor in the price while IsBossRun holds.
    return std::ceil(Balance::EnemyGold(stage, false) * (clears * Balance::NumberOfMonstersToUnlock(stage)));
}

struct PriceStep {
    int fromStage;
    double clears;
};

// The stage is level + stageOffset, capped at kLastStage; taking the minimum before adding keeps a
// huge level from overflowing. The last step that the stage reaches wins, so steps must be listed
// by rising stage, and a stage below the first step would cost 0.
double SteppedPrice(int level, int stageOffset, std::initializer_list<PriceStep> steps) {
    const int stage = std::min(level, kLastStage - stageOffset) + stageOffset;
    double clears = 0;
    for (const PriceStep& step : steps) {
        if (stage >= step.fromStage) clears = step.clears;
    }
    return PriceInClears(stage, clears);
}

}  // namespace

double Balance::EnemyHealth(int level, bool isIgnoreBossRun) {
    const double health =
        Continued(EnemyHealthPerLevel, level, Endless_HealthMultiplierStarter, Endless_HealthMultiplierPerLevel);
    // Rounded up after the factor, so the boss value is not a multiple of an already rounded one.
    return std::ceil((!isIgnoreBossRun && IsBossRun() ? kBossHealthFactor : 1) * health);
}

double Balance::EnemyGold(int level, bool isIgnoreBossRun) {
    const double gold =
        Continued(EnemyGoldPerLevel, level, Endless_GoldMultiplierStarter, Endless_GoldMultiplierPerLevel);
    return std::ceil((!isIgnoreBossRun && IsBossRun() ? kBossGoldFactor : 1) * gold);
}

int Balance::NumberOfMonstersToUnlock(int level) {
    return AtLevel(NumberOfMonstersToUnlockPerLevel, level);
}

double Balance::DamageCost(int level) {
    return std::ceil(Continued(DamageCostPerLevel, level, Endless_DamageCostStarter, Endless_DamageCostPerLevel));
}

double Balance::DamageValue(int level) {
    // Level 0 means no damage here; without this line AtLevel would throw.
    if (level <= 0) return 0;
    return std::ceil(
        Continued(DamageValuePerLevel, level, Endless_DamageMultiplierStarter, Endless_DamageMultiplierPerLevel));
}

// Five enemies' gold at the item's level, scaled by how many more monsters that stage asks for
// than stage 2 does. With a factor of 1 and no boss run, level 10 gives 80 * 5 * 180 / 11, rounded
// up to 6546.
double Balance::ItemSellPrice(Rarity rarity, int Level) {
    if (Level < 1) return 0;  // A saved item may lack its level.
    double factor = EntryOr(kSellFactorByRarity, static_cast<int>(rarity), 1);
    factor *= PlayerStats().AllCurrenciesMultiplier.Value();
    // This multiplier raises the price only once it passes about 6.67; at 10 it gives a factor of
    // 1.5.
    factor *= std::max(1.0, 0.15 * PlayerStats().Automator_AFKGoldMultiplier.Value());
    const double gold = EnemyGold(Level, false) * 5;
    return std::ceil(factor * gold * NumberOfMonstersToUnlock(Level) / NumberOfMonstersToUnlock(2));
}

// Grows by 1.4 a level up to 66, stays flat to 75, then starts again from the experience of the
// first endless stage. That base is the same for every level past 75; growth alone carries the
// rise, at about 1.35 a level.
double Balance::ExpToLevelUpEquation(int level, double multiplier) {
    constexpr int kFlatFrom = 66;
    constexpr int kLastBeforeEndless = 75;
    if (level <= kLastBeforeEndless) return std::pow(1.4, std::min(level, kFlatFrom)) * 220 * multiplier;
    const double growth = std::pow(Endless_HealthMultiplierPerLevel / 2.1, level - kLastBeforeEndless);
    return EnemyExpDrop(kLastStage + 1, 1) * 1500 * growth * multiplier;
}

// The base of the power climbs from 1.5 to 1.71 at level 35 and stays there. Level 4 has exponent
// 0 and so gives 1.75 times the multiplier; lower levels give less.
double Balance::EnemyExpDrop(int Level, double multiplier) {
    if (Level > kLastStage) {
        const double growth = std::pow(Endless_HealthMultiplierPerLevel, Level - kLastStage);
        // Calls itself once, with the last normal stage. Stage 41 therefore gives 100 * 2.84 = 284
        // times the experience of stage 40.
        return EnemyExpDrop(kLastStage, 1) * 100 * growth * multiplier;
    }
    const float steepening = 0.21f * std::clamp(static_cast<float>(Level) / 35, 0.0f, 1.0f);
    return std::pow(1.5 + steepening, Level - 4) * 1.75 * multiplier;
}

// The price of reaching `level`, so the first entry is for level 2: gem 1 to level 3 reads index 1
// and costs 150. An unknown gem gets a row of zeros, and so a price of 0.
double Balance::GemLevelCostEquation(int gemIndex, int level) {
    return EntryOr(EntryOr(kGemLevelCostFromLevel2, gemIndex, {}), level - 2, 0);
}

// Levels below 4 have a negative index and cost the fallback of 5; level 8 reads index 4 and costs
// 2500.
double Balance::GemRerollCostEquation(int currentLevel) {
    return EntryOr(kGemRerollCostFromLevel4, currentLevel - 4, 5);
}

// Level 1 needs 5000 * 1.86 = 9300. The exponent stops at 12, so the need is the same from there
// on.
double Balance::Well_ExpToLevelUp(int playerLevel) {
    return (playerLevel == 1 ? 5000 : 12000) * std::pow(1.86, std::min(playerLevel, 12));
}

double Balance::Well_EnemyExpDrop(int monsterLevel) {
    // A double, so that the division by 15 below keeps its fraction. It is negative below stage
    // 30, where the drop shrinks under 2.3, and 10 from stage 40 on.
    const double stagesPast30 = std::min(monsterLevel, kLastStage) - 30;
    const double base = monsterLevel < kLastStage ? 1.81 : 2.21;
    return std::pow(base + stagesPast30 / 15 * 0.05, stagesPast30) * 2.3;
}

// Three per level up to 50, then 6% more for each level. The curve starts from the 150 of level
// 50, so there is no jump: level 52 costs 150 * 1.1236, rounded down to 168.
int Balance::ArcherLevelCost(int level) {
    constexpr int kLinearUpTo = 50;
    constexpr int kCostPerLevel = 3;
    if (level <= kLinearUpTo) return ToInt(1.0 * kCostPerLevel * level);
    return ToInt(std::floor(std::pow(1.06, level - kLinearUpTo) * (kCostPerLevel * kLinearUpTo)));
}

// A factor, not a deduction: 1 at the highest stage, 0.01 three stages below it and 0 from four
// stages below.
float Balance::SpecialMonsterPenaltyBasedOnLevel() {
    const int stagesBelow = Player().MonstersLevel_MaxReached - Player().MonstersLevel;
    return EntryOr(kPenaltyByStagesBelowHighest, std::max(stagesBelow, 0), 0);
}

float Balance::GetBiasedRandom(int level) {
    // A uniform roll raised to 1/m - 1 averages m, so this is the mean of the result: 0.35 at
    // level 20 and 0.7 from level 40. The lower clamp at 5 also keeps m from reaching zero, by
    // which the next line divides.
    const float meanRoll = 0.7f * (static_cast<float>(std::clamp(level, 5, 40)) / 40);
    return std::clamp(std::pow(Random::Range(0.0f, 1.0f), 1 / meanRoll - 1), 0.0f, 1.0f);
}

// Level 5 is stage 21 and costs 2 clears: 190000 * 2 * 600 = 228000000 outside a boss run. From
// level 24 the stage is 40 and the price stands still.
double Balance::SpawnShiny_Azrar_Cost(int level) {
    return SteppedPrice(level, 16, {{1, 1}, {19, 2}, {22, 4}, {28, 6}, {40, 13}});
}

// Level 4 is stage 25, the first at 7 clears; level 19 reaches the cap.
double Balance::SpawnOre_Azrar_Cost(int level) {
    return SteppedPrice(level, 21, {{1, 3}, {25, 7}, {40, 17}});
}

// Even level 1 is priced at stage 28; level 13 reaches the cap.
double Balance::SpawnGhost_Azrar_Cost(int level) {
    return SteppedPrice(level, 27, {{1, 7}, {31, 10}, {40, 22}});
}

// The stage is fixed at 40, so only the number of clears changes with the level: 12 at level 1 and
// 65 at level 5.
double Balance::GainWellCurrency_Azrar_Cost(int level) {
    const double beyondTable = std::pow(10.0, wellCurrency_ExponentPerLevel * (level - 10));
    return PriceInClears(kLastStage, EntryOr(kWellCurrencyFactorFromLevel1, level - 1, beyondTable));
}
