/*
 * Pins the balance formulas to known values, chiefly where a table ends, a curve changes or a cap
 * sets in. Exact comparison is used where the result must match to the last bit, and a tolerance
 * where only the size matters or rounding may differ.
 */
#include "rules/balance.h"

#include <climits>

#include "rules/hooks.h"
#include "rules/rules_test.h"

namespace {

using BalanceTest = RulesTest;

TEST_F(BalanceTest, TablesContinuePastTheirEnds) {
    EXPECT_EQ(Balance::EnemyHealth(40), 3.71e14);
    // About 39.76 times the value for stage 40: the step here is steep, not a smooth continuation.
    EXPECT_EQ(Balance::EnemyHealth(41), 14750960000000000.0);
    EXPECT_EQ(Balance::EnemyGold(41, false), 1.26e14);
    EXPECT_EQ(Balance::NumberOfMonstersToUnlock(640), 1000);
    EXPECT_EQ(Balance::DamageValue(0), 0);
    EXPECT_EQ(Balance::DamageValue(99), 5.4e11);
    // Allows a few units in the last place, as the order of the multiplications can change the
    // rounding.
    EXPECT_DOUBLE_EQ(Balance::DamageCost(99), 4.7e16 * 22 * 1.255);
    // Stage 0 is an error for health, whereas level 0 of damage above simply gives 0.
    EXPECT_THROW(Balance::EnemyHealth(0), std::out_of_range);
}

TEST_F(BalanceTest, BossesAreTougherAndRicher) {
    // The stage formulas ask this hook, so the boss values come without a run being started.
    Hooks().IsBossRun = [] { return true; };
    EXPECT_EQ(Balance::EnemyHealth(1), 360);
    EXPECT_EQ(Balance::EnemyGold(1, false), 5);
    EXPECT_EQ(Balance::EnemyGold(1, true), 1);
}

TEST_F(BalanceTest, ExperienceCurves) {
    EXPECT_DOUBLE_EQ(Balance::ExpToLevelUpEquation(1, 1), 308);
    // Level 75 costs no more than 66, and 76 then leaps to about 2.46e14.
    EXPECT_EQ(Balance::ExpToLevelUpEquation(75, 1), Balance::ExpToLevelUpEquation(66, 1));
    EXPECT_NEAR(Balance::ExpToLevelUpEquation(76, 1), 2.46e14, 1e12);
    EXPECT_EQ(Balance::EnemyExpDrop(4, 1), 1.75);
    EXPECT_NEAR(Balance::EnemyExpDrop(1, 1), 0.512, 0.001);
    EXPECT_DOUBLE_EQ(Balance::Well_ExpToLevelUp(1), 9300);
    EXPECT_DOUBLE_EQ(Balance::Well_ExpToLevelUp(2), 41515.2);
    EXPECT_EQ(Balance::Well_EnemyExpDrop(30), 2.3);
    EXPECT_NEAR(Balance::Well_EnemyExpDrop(99), 7424.48, 0.01);
}

TEST_F(BalanceTest, Prices) {
    EXPECT_EQ(Balance::ItemSellPrice(Rarity::Eternal, 1), 0);
    EXPECT_EQ(Balance::ItemSellPrice(Rarity::Normal, 2), 10);
    EXPECT_EQ(Balance::ArcherLevelCost(50), 150);
    EXPECT_EQ(Balance::ArcherLevelCost(52), 168);
    // Held at INT_MAX, where the growing cost would no longer fit an int.
    EXPECT_EQ(Balance::ArcherLevelCost(400), INT_MAX);
    EXPECT_EQ(Balance::GemLevelCostEquation(1, 5), 300);
    EXPECT_EQ(Balance::GemLevelCostEquation(3, 5), 0);
    EXPECT_EQ(Balance::GemRerollCostEquation(3), 5);
    EXPECT_EQ(Balance::GemRerollCostEquation(8), 2500);
    EXPECT_EQ(Balance::SpawnShiny_Azrar_Cost(1), 4775000);
    EXPECT_EQ(Balance::SpawnShiny_Azrar_Cost(99), 13 * 9e14);
    EXPECT_EQ(Balance::SpawnOre_Azrar_Cost(1), 651000000);
    EXPECT_EQ(Balance::SpawnGhost_Azrar_Cost(1), 139860000000);
    EXPECT_EQ(Balance::GainWellCurrency_Azrar_Cost(1), 1.08e16);
    // These costs do not rise steadily: 1.08e16 at level 1, 1 at level 6 and 9e14 at level 10.
    EXPECT_EQ(Balance::GainWellCurrency_Azrar_Cost(6), 1);
    EXPECT_EQ(Balance::GainWellCurrency_Azrar_Cost(10), 9e14);
}

TEST_F(BalanceTest, SpecialMonstersThinOutBelowTheHighestStage) {
    Player().MonstersLevel_MaxReached = 10;
    // The factor depends on the distance below stage 10: one stage leaves a quarter, three a
    // hundredth, four nothing. Stage 11 lies above the highest and must not push the factor past
    // 1.
    for (const auto& [stage, factor] : {std::pair{11, 1.0f}, {10, 1.0f}, {9, 0.25f}, {7, 0.01f}, {6, 0.0f}}) {
        Player().MonstersLevel = stage;
        EXPECT_EQ(Balance::SpecialMonsterPenaltyBasedOnLevel(), factor) << stage;
    }
}

}  // namespace
