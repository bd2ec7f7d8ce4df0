/*
 * Runs the game and checks its heads-up display: the currency line, the panel that can be used,
 * the stage selector and the objective. Tests change the player's data or the run directly, cause
 * the display to refresh and read its labels back. ObjectiveAt is the short way to the objective:
 * it sets the current run's kill count, has the text rebuilt and returns it as plain text.
 */
#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "rules/balance.h"
#include "run/run_manager.h"
#include "shell/settings_manager.h"
#include "shell/ui_manager.h"
#include "support/game_test.h"

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

class HudTest : public GameTest {
protected:
    static UIManager& Hud() { return *UIManager::instance; }
    static std::string ObjectiveAt(int kills) {
        Player().TotalMonstersKilled_CurrentRun = kills;
        Hud().ManageKillText(false);
        return Hud().KillMonstersText->PlainText();
    }
};

TEST_F(HudTest, ACurrencyJoinsTheLineWithItsFirstBalanceAndStaysUntilTheNextLaunch) {
    EXPECT_THAT(Hud().GoldText->Text(), StartsWith("<sprite name=Gold>0   <sprite name=Damage>"));
    Give(Currencies::Gold, 12345);
    Give(Currencies::LevelPoints, 2);
    Give(Currencies::GemCurrency, 3);
    // Takes the three gems back. Their entry must stay in the line with a balance of 0, as they
    // were held since the launch.
    Give(Currencies::GemCurrency, -3);
    const std::string line = "<sprite name=GemCurrency>0   <sprite name=LevelPoints>2   <sprite name=Gold>12.3K";
    EXPECT_THAT(Hud().GoldText->Text(), StartsWith(line));
    EXPECT_EQ(Hud().EndOfRun_TotalCurrencies->Text(), "Total: " + line);

    Restart();
    // The line now starts with LevelPoints, so the restart has dropped the empty gem entry.
    EXPECT_THAT(Hud().GoldText->Text(), StartsWith("<sprite name=LevelPoints>2"));
    SettingsManager::instance->ChangeScientific();
    EXPECT_THAT(Hud().GoldText->Text(), HasSubstr("1.23e4"));
}

TEST_F(HudTest, DamageThatIsGrantedAfterItsPriceWasTakenShowsAtOnce) {
    Player().TotalShinyFound = 10;
    // Refreshes the line while Damage still has its old value. The stats change only afterwards,
    // and a single frame must be enough to show them.
    Give(Currencies::Gold, 1);
    // Adding the difference makes Damage exactly 200 whatever it starts from. Ten shiny finds at 5
    // percent each then add 50 percent: 200 * 1.5 = 300.
    AddStat("Damage", 200 - PlayerStats().Damage.Value());
    AddStat("DamageMultiplier_PerTotalShinyFound", 5);
    game->RunFrames(1);
    EXPECT_THAT(Hud().GoldText->Text(), testing::EndsWith("<sprite name=Damage>300"));
}

TEST_F(HudTest, OnlyThePanelOnShowCanBeUsed) {
    // One control stands for each state, in the order main menu, run, end of run. Settings can
    // still be used once the run has ended, so two are true then.
    const auto usable = [this] {
        return std::array{CanPress("ClickedOnStartRun"), CanPress("ShowHideSettings", {"0"}),
                          CanPress("ClickedOnPlayAgain")};
    };
    EXPECT_EQ(usable(), (std::array{true, false, false}));
    Press("ClickedOnStartRun");
    EXPECT_EQ(usable(), (std::array{false, true, false}));
    RunManager::instance->EndRun(false);
    Wait(0.5);
    EXPECT_EQ(usable(), (std::array{false, true, true}));
    EXPECT_TRUE(IsShown("No loot"));
    Press("ClickedOnGoToMainMenu");
    EXPECT_EQ(usable(), (std::array{true, false, false}));
    EXPECT_FALSE(Hud().Blacklayout->IsActive());
}

TEST_F(HudTest, ARunThatEndsWhileTheOverlayFadesKeepsItsOverlay) {
    Hud().ShowHideBlacklayout(true, true);
    Hud().ClickedOnStartRun();
    // Starting the run sets the overlay fading out, and the run ends before that is over. The end
    // of the old fade must not switch off the overlay that the end of the run has just asked for.
    Wait(0.1);
    RunManager::instance->EndRun(false);
    Wait(0.5);
    EXPECT_TRUE(Hud().Blacklayout->IsActive());
    EXPECT_TRUE(CanPress("ClickedOnPlayAgain"));
}

TEST_F(HudTest, TheSelectorMovesBetweenStageFortyAndTheHighestReached) {
    EXPECT_FALSE(CanPress("ClickedOnLeftButton") || CanPress("ClickedOnRightButton"));
    Player().isUnlockedEndless = Player().isFinishedTheGame = true;
    Player().MonstersLevel_MaxReached = 41;
    Restart();
    // Endless numbering starts after stage 40, so stage 41 reads as endless stage 1. It is also
    // the highest reached, which is why there is no way further right.
    EXPECT_EQ(Hud().CurrentLevelText->Text(), "Endless\nStage 1");
    EXPECT_FALSE(CanPress("ClickedOnRightButton"));
    Press("ClickedOnLeftButton");
    EXPECT_EQ(Hud().CurrentLevelText->Text(), "Stage 40");
    EXPECT_FALSE(CanPress("ClickedOnLeftButton"));
    Press("ClickedOnRightButton");
    EXPECT_EQ(Player().MonstersLevel, 41);
}

TEST_F(HudTest, TheObjectiveFollowsTheStageAndTheStory) {
    const auto goal = Balance::NumberOfMonstersToUnlock;
    // The goal belongs to the next stage: at stage 5, goal(6) - 2 kills leave 2. Endless numbers
    // are the stage minus 40, so 43 reads as 3. Stage 640 is the last, so meeting goal(641)
    // unlocks nothing. A stage below the highest reached, such as 41 of 42, shows a plain count.
    // At stage 40 the Well comes first, where 7 of 10 fills leave 3, and then the boss run, where
    // 30 of 100 kills leave 70.
    const struct {
        int stage, highest, wellFills;
        bool isBossRun, isFinished;
        int kills;
        std::string text;
    } cases[] = {
        {5, 5, 0, false, false, goal(6) - 2, "Kill 2 more to unlock stage 6"},
        {5, 5, 0, false, false, goal(6) + 1, "Stage 6 unlocked!"},
        {40, 40, 7, false, false, 9, "Fill the Well 10 times to face the bosses (3 to go)"},
        {40, 40, 10, false, false, 9, "Monsters killed: 9"},
        {40, 40, 10, true, false, 30, "Bosses left: 70"},
        {40, 40, 10, true, false, 100, "Every boss is defeated!"},
        {40, 40, 10, true, true, 30, "Monsters killed: 30"},
        {41, 42, 10, false, true, 9, "Monsters killed: 9"},
        {42, 42, 10, false, true, goal(43) - 2, "Kill 2 more to unlock endless stage 3"},
        {42, 42, 10, false, true, goal(43), "Endless stage 3 unlocked!"},
        {639, 639, 10, false, true, goal(640), "Endless stage 600 unlocked!"},
        {640, 640, 10, false, true, 9, "Monsters killed: 9"},
        {640, 640, 10, false, true, goal(641), "Monsters killed: " + std::to_string(goal(641))},
    };
    Press("ClickedOnStartRun");
    for (const auto& c : cases) {
        // Each case writes all of its fields, so none is left over from the case before.
        Player().MonstersLevel = c.stage;
        Player().MonstersLevel_MaxReached = c.highest;
        Player().WellFillCount = c.wellFills;
        Player().isFinishedTheGame = c.isFinished;
        RunManager::instance->IsBossRun = c.isBossRun;
        EXPECT_EQ(ObjectiveAt(c.kills), c.text);
    }
}

TEST_F(HudTest, OnlyTheKillThatMeetsTheGoalPopsTheObjective) {
    Press("ClickedOnStartRun");
    const int goal = Balance::NumberOfMonstersToUnlock(2);
    // Passing the goal by one is tried before meeting it, which shows that only the exact count
    // pops the text. The goal itself comes last because the pop starts from scale 0, and no frame
    // runs here to let it grow back to 1.
    for (int kills : {goal - 1, goal + 1, goal}) {
        ObjectiveAt(kills);
        EXPECT_EQ(Hud().KillMonstersText->Owner().Scale().x, kills == goal ? 0 : 1);
    }
}

TEST_F(HudTest, TheFullWellIsAnnouncedForTheRestOfTheRun) {
    Press("ClickedOnStartRun");
    Hud().PopText_WellManager();
    // ObjectiveAt rebuilds the text, so the announcement has to be remembered, not just written
    // once. The next run must forget it.
    EXPECT_THAT(ObjectiveAt(1), HasSubstr("The Well is full"));
    RunManager::instance->EndRun(false);
    Hud().ClickedOnPlayAgain();
    EXPECT_THAT(ObjectiveAt(1), Not(HasSubstr("Well")));
}

}  // namespace
