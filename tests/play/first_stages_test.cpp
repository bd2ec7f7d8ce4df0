/*
 * Climbs through the opening stages by pressing the game's own handlers: each round starts a run,
 * strikes until the run ends, returns to the menu and spends the earnings. The test makes the
 * climb twice from the same seed, changing only the home folder, and compares the two saves as
 * text.
 */
#include "root/save/save_text.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/run_manager.h"
#include "shell/tutorial_manager.h"
#include "support/game_test.h"

namespace {

constexpr int kMostRuns = 60;
constexpr float kReach = 90;

// A player who only ever points and clicks.
class FirstStagesTest : public GameTest {
protected:
    void PlayToStage(int stage) {
        for (int runs = 0; Player().MonstersLevel < stage; ++runs) {
            // Bounds the climb, so a game that stops progressing fails instead of looping. A fatal
            // assertion leaves only this function, which is why the test wraps the call in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_LT(runs, kMostRuns) << "stuck at stage " << Player().MonstersLevel;
            ASSERT_TRUE(CanPress("ClickedOnStartRun"));
            Press("ClickedOnStartRun");
            Fight();
            Press("ClickedOnGoToMainMenu");
            Shop();
        }
    }

    void Fight() {
        while (RunManager::instance->isRunStarted) {
            if (const EnemySelfer* weakest = EnemiesManager::instance->GetLowestHealthEnemy(false)) Aim(*weakest);
            Wait(0.25);
        }
        Wait(1);
    }

    // Between the monster and its neighbour, where one strike reaches both.
    void Aim(const EnemySelfer& enemy) {
        const Vec2 center = enemy.GetPosition(false, false);
        const EnemySelfer* other = EnemiesManager::instance->GetNearestEnemy(center, {&enemy.EnemyHashcode, 1}, true);
        const Vec2 otherCenter = other ? other->GetPosition(false, false) : center;
        // Centres 170 apart give a midpoint 85 from each, within reach of 90; from 180 on, only
        // the weakest is aimed at. Without a neighbour the distance is 0 and the midpoint is the
        // monster's own centre.
        game->Point(Distance(center, otherCenter) < 2 * kReach ? (center + otherCenter) / 2.0f : center);
    }

    // A purchase that unlocks a system opens its help, which covers the shop until it is closed.
    void Shop() {
        Wait(1);
        // Each purchase starts another round, since it may open help or make more affordable. The
        // loop ends when neither kind can be pressed.
        do {
            CloseTheHelp();
            if (CanPress("ClickedOnButton", {"Tree"}) && !CanPress("TreeNode")) Press("ClickedOnButton", {"Tree"});
        } while (Buy("AzrarSelfer") || Buy("TreeNode"));
        CloseTheHelp();
    }

    void CloseTheHelp() {
        if (TutorialManager::instance->isTutorialShown) Press("ClickedOnShowHideTutorial");
    }

    bool Buy(std::string_view handler) {
        if (!game->Press(handler)) return false;
        Wait(1);
        return true;
    }
};

TEST_F(FirstStagesTest, ANewGameReachesStageFourAndReplaysFromItsSeed) {
    ASSERT_NO_FATAL_FAILURE(PlayToStage(4));
    EXPECT_GT(PlayerStats().Damage.Value(), Balance::BaseDamage);
    EXPECT_EQ(Player().TotalCurrenciesGained_FullGame[Currencies::ClearCurrency], 3);
    EXPECT_EQ(Log::Problems(), std::vector<std::string>{});
    const std::string record = WriteSaveText(Player());

    const TemporaryFolder secondHome;
    options.home = secondHome.Path();
    Launch();
    ASSERT_NO_FATAL_FAILURE(PlayToStage(4));
    EXPECT_EQ(WriteSaveText(Player()), record);

    Restart();
    EXPECT_EQ(Player().MonstersLevel, 4);
}

}  // namespace
