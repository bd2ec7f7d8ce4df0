/*
 * Plays whole runs through the battle manager and checks what a run leaves behind: stage progress,
 * the timer, play time, the loot summary and the boss run that finishes the game. The tests write
 * player data directly to reach a situation, start a run, then end it by call, by time or by
 * kills. What is set for the current run is written after the run has started and read back once
 * it has ended or its text is built.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "engine/text/line_breaks.h"
#include "engine/text/rich_text.h"
#include "rules/database_manager.h"
#include "rules/localizer_manager.h"
#include "run/loot_text.h"
#include "support/battle_test.h"

using RunManagerTest = BattleTest;

// A run advances the stage when it was played at the highest stage reached and its kills meet the
// goal of the next one; abandoning it makes no difference. Stage 40 holds until the game is
// finished, and 640 is the last. Advancing also pays one token and lifts the penalty on the
// special monster from 0.5 back to 1.
TEST_F(RunManagerTest, StageAdvancesOnlyAtTheFrontierWithItsGoalMet) {
    struct Case {
        int stage, highest, killsOverGoal;
        bool isFinished, isAbandoned, advances;
    };
    const Case cases[] = {
        {5, 5, 0, false, false, true},    {5, 5, -1, false, false, false},    {5, 5, 0, false, true, true},
        {4, 5, 999, false, false, false}, {40, 40, 99, false, false, false},  {40, 40, 0, true, false, true},
        {639, 639, 0, true, false, true}, {640, 640, 99, true, false, false},
    };
    for (const Case& each : cases) {
        // The loop variable is a reference into the array, so the pointer difference is the index
        // of the row that failed.
        SCOPED_TRACE(&each - cases);
        Player().MonstersLevel = each.stage;
        Player().MonstersLevel_MaxReached = each.highest;
        Player().isFinishedTheGame = each.isFinished;
        Player().SpecialMonstersPenalty["Ghost"] = 0.5f;
        const int tokens = Player().ClearCurrency;
        Battle().StartRun();
        // One kill short of the goal (-1) must fail and the exact goal (0) must pass, which pins
        // the comparison as inclusive.
        Player().TotalMonstersKilled_CurrentRun =
            Balance::NumberOfMonstersToUnlock(each.stage + 1) + each.killsOverGoal;
        Battle().EndRun(each.isAbandoned);

        EXPECT_EQ(Player().MonstersLevel, each.stage + each.advances);
        EXPECT_EQ(Player().MonstersLevel_MaxReached, each.highest + each.advances);
        EXPECT_EQ(Player().ClearCurrency, tokens + each.advances);
        EXPECT_EQ(Player().TotalCurrenciesGained_CurrentRun[Currencies::ClearCurrency], each.advances);
        EXPECT_EQ(Player().SpecialMonstersPenalty["Ghost"], each.advances ? 1 : 0.5f);
    }
}

TEST_F(RunManagerTest, TheTimerEndsTheRunAndTheEndIsSaved) {
    ReachStage(3);
    StartRun();
    // The two waits straddle the end: 0.1 s before it the run still goes on, and 0.1 s after it
    // the run is over.
    Wait(Battle().CurrentTimer - 0.1);
    EXPECT_TRUE(Battle().isRunStarted);
    Wait(0.2);
    EXPECT_FALSE(Battle().isRunStarted);
    Launch();
    EXPECT_EQ(Player().TotalRunsPlayed_FullGame, 1);
}

TEST_F(RunManagerTest, KillsEarnTimeUntilTheyHaveEarnedTenSeconds) {
    SetStat("Timer", 100);
    SetStat("TimerOnMonsterDeath", 3);
    StartEmptyRun();
    Battle().CurrentTimer = 20;
    for (int i = 0; i < 6; ++i) Kill(Place());
    // The limit is checked before a kill pays, not after: with 9 s earned the fourth kill still
    // adds 3, and at 12 s the fifth and sixth add nothing, so 20 becomes 32 and not 38 or 30.
    EXPECT_EQ(Battle().CurrentTimer, 32);
    Battle().ChangeTimer(500);
    // The Timer stat is also the ceiling of the clock, so 32 + 500 is cut to 100.
    EXPECT_EQ(Battle().CurrentTimer, 100);
}

TEST_F(RunManagerTest, PlayTimeKeepsCountingAfterWeeks) {
    // Near two million a float moves in steps of 0.125, so adding a frame of about 0.02 s would be
    // rounded away and the count would stand still. The total therefore needs a wider type.
    Player().SecondsPlayed_FullGame = 2'000'000;
    Wait(10);
    EXPECT_NEAR(Player().SecondsPlayed_FullGame, 2'000'010, 0.2);
}

TEST_F(RunManagerTest, LootTextListsCurrenciesThenItemsThenShinies) {
    StartEmptyRun();
    EXPECT_EQ(LootText(4, 2), "<size=80%>");

    // Gains are recorded out of display order, so the expected order has to come from the text
    // builder. The arguments 4 and 2 show up as the multipliers behind gold and gems, and
    // ClearCurrency carries none.
    PlayerManager::CountGain(Currencies::GemCurrency, 7);
    PlayerManager::CountGain(Currencies::ClearCurrency, 1);
    PlayerManager::CountGain(Currencies::Gold, 12345);
    Player().TotalItemsDropped_CurrentRun[Rarity::Epic] = 1;
    Player().TotalItemsDropped_CurrentRun[Rarity::Normal] = 2;
    Player().TotalShinyFound_CurrentRun["Angel"] = 3;
    EXPECT_THAT(LootText(4, 2),
                testing::MatchesRegex(
                    "<sprite name=Gold>12.3K \\(4x\\)   <sprite name=ClearCurrency>1   "
                    "<sprite name=GemCurrency>7 \\(2x\\)<size=80%>\n"
                    "2x\u00a0.*Common.*\u00a0\\+ 1x\u00a0.*Epic.*\n<color=#c48b8b>3x\u00a0.*Angel.*</color>"));
}

// Chinese and Japanese may break between any two letters, which would split an entry inside its name.
TEST_F(RunManagerTest, LootLinesBreakOnlyBetweenItsEntriesInEveryLanguage) {
    StartEmptyRun();
    // A count of 2 for each rarity and shiny puts all their names into the text, so no translated
    // name escapes the check.
    for (const Rarity rarity : EnumValues<Rarity>()) Player().TotalItemsDropped_CurrentRun[rarity] = 2;
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList)
        Player().TotalShinyFound_CurrentRun.Set(shiny->FunctionName, 2);
    for (const Languages language : EnumValues<Languages>()) {
        SCOPED_TRACE(EnumName(language));
        LocalizerManager::ChangeLanguage(language);
        std::u32string plain;
        for (const RichCharacter& character : ParseRichText(LootText(1, 1), 1)) plain += character.code;
        const std::vector<LineBreak> breaks = FindLineBreaks(plain);
        // breaks[i] tells whether a line may end after character i. It may after the plain space
        // that follows a plus sign, or at a newline; the last character is left out because the
        // text ends there anyway.
        for (std::size_t i = 0; i + 1 < plain.size(); ++i) {
            const bool isBetweenEntries = plain.substr(0, i + 1).ends_with(U"+ ") || plain[i] == '\n';
            EXPECT_TRUE(breaks[i] == LineBreak::Never || isBetweenEntries) << "a break after " << i;
        }
    }
}

TEST_F(RunManagerTest, TheHundredthBossFinishesTheGame) {
    Enemies().LowEnemyRespawnDelay = 0;
    ReachStage(40);
    Battle().IsBossRun = true;
    StartRun();
    EXPECT_EQ(Enemies().NumberOfAliveEnemies(), Balance::BaseNumberOfMonstersInBossRun);
    // A boss run refuses a shiny even when one is asked for by force.
    EXPECT_FALSE(Enemies().CreateAnEnemy(false, {0, 0}, ForceMonsterSpawnType::Shiny));
    EXPECT_TRUE(Battle().BossRun_Particles->IsActive());

    while (Kills() < 99) Kill(*Enemies().GetRandomEnemy());
    EXPECT_TRUE(Battle().isRunStarted);
    Kill(*Enemies().GetRandomEnemy());
    EXPECT_FALSE(Battle().isRunStarted);
    EXPECT_FALSE(Battle().IsBossRun);
    EXPECT_TRUE(Player().isFinishedTheGame && Player().isUnlockedEndless);
    EXPECT_EQ(Player().MonstersLevel, 40);
    // The current stage stays at 40 while the highest reached moves to 41, so the next stage is
    // opened but not entered.
    EXPECT_EQ(Player().MonstersLevel_MaxReached, 41);

    // An enemy left over from the finished run gets another skin and must then vanish with the
    // rest without being counted as a shiny found.
    Enemies().GetRandomEnemy()->ChangeSkin(3);
    Wait(1.2);
    EXPECT_EQ(Enemies().NumberOfAliveEnemies(), 0);
    EXPECT_EQ(Player().TotalShinyFound, 0);
}
