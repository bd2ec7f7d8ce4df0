/*
 * Checks the Well from filling it with kills, through spending its currency on powers, to the boss
 * run that ends the game. Most tests set the fill count and experience just short of a threshold
 * and let one kill or one call cross it. Stage matters throughout, because it decides how much a
 * kill yields, whether the last fill may happen and what a reset costs.
 */
#include <gmock/gmock.h>

#include "progression/well/well_manager.h"
#include "rules/database_manager.h"
#include "support/battle_test.h"
#include "support/stat_totals.h"

namespace {

constexpr int kUnlockStage = 30;
constexpr int kFinalStage = Balance::MaxMonstersLevelInGameBeforeBoss;

class WellTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ReachStage(kUnlockStage);
        Unlock("Well");
    }

    static double Drops() { return Player().BalanceOf(Currencies::WellCurrency); }

    // Waits for a monster if the field is empty.
    void KillOne() {
        // Gives up after 600 frames; the assertion below then fails, which leaves this helper but
        // not the test that called it.
        for (int frame = 0; frame < 600 && Enemies().NumberOfAliveEnemies() == 0; ++frame) {
            game->RunFrames(1);
        }
        EnemySelfer* monster = Enemies().GetRandomEnemy();
        ASSERT_TRUE(monster);
        Kill(*monster);
    }
};

TEST_F(WellTest, KillsFillItAndItLeavesTheFieldAfterTheRunThatFilledIt) {
    ReachStage(kFinalStage);
    Player().WellFillCount = 8;
    // One kill completes fills 9 and 10 together. With a drop of E the sum is both thresholds plus
    // E - 1, so E - 1 is left over, as checked below.
    Player().WellCurrentExp = Balance::Well_ExpToLevelUp(9) + Balance::Well_ExpToLevelUp(10) - 1;
    Press("ClickedOnStartRun");
    KillOne();
    EXPECT_EQ(Player().WellFillCount, 10);
    EXPECT_EQ(Drops(), 2);
    EXPECT_EQ(Player().TotalCurrenciesGained_CurrentRun[Currencies::WellCurrency], 2);
    EXPECT_NEAR(Player().WellCurrentExp, Balance::Well_EnemyExpDrop(kFinalStage) - 1, 1e-3);
    EXPECT_EQ(WellManager::instance->WellTrails->Children().size(), 1u);

    Wait(2);
    // Although full, the Well stays on the field until the run is over.
    EXPECT_TRUE(WellManager::instance->WellGO->IsActive());
    Battle().EndRun(false);
    EXPECT_FALSE(WellManager::instance->WellGO->IsActive());
}

TEST_F(WellTest, TheLastFillWaitsForTheFinalStage) {
    // Close to the tenth fill but not at it, so a gain at the final stage is visible as
    // experience. One stage earlier the value must not move at all, hence the exact comparison.
    const double nearlyFull = 0.96 * Balance::Well_ExpToLevelUp(10);
    Player().WellFillCount = 9;
    Player().WellCurrentExp = nearlyFull;
    ReachStage(kFinalStage - 1);
    WellManager::instance->MonsterDiedGainExp();
    EXPECT_EQ(Player().WellCurrentExp, nearlyFull);
    ReachStage(kFinalStage);
    WellManager::instance->MonsterDiedGainExp();
    EXPECT_GT(Player().WellCurrentExp, nearlyFull);
}

TEST_F(WellTest, APowerIsBoughtTierByTierAndTheThirdNeedsItsSwitch) {
    // A copy, so the name and order can still be read from it after Restart.
    const WellInfo power = *DatabaseManager::WellDict["Fortune"];
    const std::string stat = power.MainStat[0]->VariableName;
    Give(Currencies::WellCurrency, 20);
    Press("ClickedOnWellPower", {std::to_string(power.Order)});
    Press("ClickedOnUpgrade");
    Press("ClickedOnUpgrade");
    // After two purchases the total is the first value alone, and the two have cost 3 of the 20.
    EXPECT_EQ(PlayerStats().TotalOf(stat), power.MainStatValue[0]);
    EXPECT_EQ(Drops(), 17);
    EXPECT_FALSE(CanPress("ClickedOnUpgrade"));

    AddStat("IsUnlockedWellNextLevel", 100);
    Press("ClickedOnUpgrade");
    // The third tier costs 5, from 17 down to 12, and no fourth follows.
    EXPECT_EQ(Drops(), 12);
    EXPECT_FALSE(CanPress("ClickedOnUpgrade"));
    const double total = PlayerStats().TotalOf(stat);
    Restart();
    EXPECT_EQ(Player().WellPowerLevels[power.FunctionName], 3);
    EXPECT_EQ(PlayerStats().TotalOf(stat), total);
}

TEST_F(WellTest, AResetRestoresTheStatsAndRefundsAllThatWasEverEarned) {
    AddStat("IsUnlockedWellNextLevel", 100);
    // Taken after the switch is added, so the switch does not count as a change that the reset has
    // to undo.
    const StatTotals before;
    Give(Currencies::WellCurrency, 100);
    for (const WellInfo* power : DatabaseManager::WellList) {
        Press("ClickedOnWellPower", {std::to_string(power->Order)});
        while (CanPress("ClickedOnUpgrade")) Press("ClickedOnUpgrade");
    }
    // Each power must have moved at least one stat on average, or the comparison after the reset
    // would prove little.
    EXPECT_GE(before.Changed().size(), DatabaseManager::WellList.size());
    Player().WellFillCount = 7;
    Player().AzrarLevels["GainWellCurrency"] = 2;
    ReachStage(5);

    EXPECT_FALSE(CanPress("ClickedOnReset"));
    // The price follows the stage at which the Well was unlocked, not the stage 5 just reached,
    // and the zero balance below shows that it is exact.
    Give(Currencies::Gold,
         Balance::EnemyGold(kUnlockStage, true) * (15.0 * Balance::NumberOfMonstersToUnlock(kUnlockStage)));
    Press("ClickedOnReset");
    EXPECT_THAT(before.Changed(), testing::IsEmpty());
    // The refund is 7 fills plus 2 bought with GainWellCurrency. The 100 handed out above were not
    // earned and do not come back.
    EXPECT_EQ(Drops(), 9);
    EXPECT_EQ(Player().BalanceOf(Currencies::Gold), 0);
    EXPECT_EQ(Player().MonsterLevelWhenWellReset, 5);
}

TEST_F(WellTest, TheNinthSlotStartsTheBossRunWhoseHundredthKillEndsTheGame) {
    ReachStage(kFinalStage);
    AddStat("Timer", 1000);
    // Slots count from zero, so 8 is the ninth.
    Press("ClickedOnWellPower", {"8"});
    EXPECT_FALSE(CanPress("ClickedOnUpgrade"));

    Player().WellFillCount = Balance::MaxWellFillCount;
    Press("ClickedOnWellPower", {"8"});
    Press("ClickedOnUpgrade");
    ASSERT_TRUE(Battle().isRunStarted && Battle().IsBossRun);
    for (int kills = 0; kills < Balance::NumberOfBossesRequiredToFinishBossRun; ++kills) {
        // Checked before each kill, so the game cannot have ended before the last one.
        ASSERT_FALSE(Player().isFinishedTheGame) << kills;
        KillOne();
    }
    // The end of the game may follow the last kill with a delay, so the flag is read after a
    // minute of game time.
    Wait(60);
    EXPECT_TRUE(Player().isFinishedTheGame);
    Press("GoToMainMenu");
    Restart();
    EXPECT_EQ(Player().MonstersLevel, kFinalStage + 1);
}

}  // namespace
