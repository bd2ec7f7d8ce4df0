/*
 * Checks when an area debuff is rolled, where it lands and which kind it is. A roll comes every
 * five seconds of a run, so the waits stop just before or just after such a moment. The stats
 * decide which kinds can be chosen, and flags on the dummies show what was applied.
 */
#include "run/field/debuff_manager.h"

#include "support/battle_test.h"

class DebuffManagerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetUpPractice();
    }

    static DebuffManager& Debuffs() { return *DebuffManager::instance; }
};

TEST_F(DebuffManagerTest, TheFirstAreaMarksTheDensestSpotAndPaysTimeForEveryMonsterInIt) {
    ReachStage(10);
    SetStat("Debuff_DamageTaken_CanBeFoundInRun", 100);
    // The negative chance rules out a lucky roll, so the mark at five seconds shows that the first
    // area does not depend on the chance.
    SetStat("ChanceToSpawnDebuff", -100);
    SetStat("TimeGainedWheneverAMonsterIsDebuffed", 1);
    BeginEmptyRun();
    const EnemySelfer& loner = PlaceDummy({-500, 0});
    const std::array crowd{&PlaceDummy({400, 0}), &PlaceDummy({430, 0}), &PlaceDummy({460, 0})};
    // A monster that already carries a debuff keeps it and does not take the new one.
    crowd[0]->AddDebuff("DebuffFX_GoldDropped");
    Wait(4.9);
    EXPECT_EQ(Player().TotalAreaMarksApplied_CurrentRun, 0);
    Wait(0.2);
    EXPECT_EQ(Player().TotalAreaMarksApplied_CurrentRun, 1);
    EXPECT_TRUE(crowd[1]->isDebuffed_DamageTaken && crowd[2]->isDebuffed_DamageTaken);
    EXPECT_FALSE(crowd[0]->isDebuffed_DamageTaken || loner.isDebuffed_DamageTaken);
    // 5.1 seconds have passed and 3 were paid back, one for each monster of the crowd, although
    // just two took the new mark.
    EXPECT_NEAR(Battle().CurrentTimer, kPracticeSeconds - 5.1 + 3, 0.05);
    EXPECT_EQ(Debuffs().UnluckyProtectionTotalForDebuffs, 0);
}

TEST_F(DebuffManagerTest, AMissRaisesTheNextChanceTheMoreTheLowerItIs) {
    SetStat("Debuff_GoldDropped_CanBeFoundInRun", 100);
    BeginEmptyRun();
    for (const auto& [chance, bonus] : {std::pair{20, 5}, {40, 3}, {60, 2}, {61, 0}}) {
        SetStat("ChanceToSpawnDebuff", chance);
        // At -100 even a chance of 61 stays below zero, so the roll must miss. Each wait of 5.05 s
        // holds one roll, and a chance of 20 moves the value to -95.
        Debuffs().UnluckyProtectionTotalForDebuffs = -100;
        Wait(5.05);
        EXPECT_EQ(Debuffs().UnluckyProtectionTotalForDebuffs, -100 + bonus) << chance;
    }
}

TEST_F(DebuffManagerTest, EachDebuffIsTheOnlyChoiceWhenItAloneIsUnlocked) {
    const std::pair<const char*, bool EnemySelfer::*> debuffs[] = {
        {"Debuff_DamageTaken_CanBeFoundInRun", &EnemySelfer::isDebuffed_DamageTaken},
        {"Debuff_GoldDropped_CanBeFoundInRun", &EnemySelfer::isDebuffed_GoldDropped},
        {"Debuff_CallSkills_CanBeFoundInRun", &EnemySelfer::isDebuffed_CallsSkill},
        {"Debuff_SpawnShiny_CanBeFoundInRun", &EnemySelfer::isDebuffed_SpawnShiny},
    };
    for (const auto& [stat, isDebuffed] : debuffs) {
        SetStat(stat, 100);
        BeginEmptyRun();
        const EnemySelfer& enemy = PlaceDummy({300, 0});
        Debuffs().ApplyRandomDebuffOnRandomArea();
        EXPECT_TRUE(enemy.*isDebuffed) << stat;
        Battle().EndRun(false);
        // Cleared again so that the next kind is the sole candidate in its own run.
        SetStat(stat, 0);
    }

    for (const auto& [stat, isDebuffed] : debuffs) SetStat(stat, 100);
    BeginEmptyRun();
    const float shiny = Debuffs().DebuffChances["DebuffFX_SpawnShiny"];
    // Against 390 for the rest, a share of 1.1 percent means a weight of about 4.34.
    EXPECT_NEAR(shiny / (390 + shiny), 0.011, 1e-6);
}
