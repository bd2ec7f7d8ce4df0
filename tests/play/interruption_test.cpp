// The busiest run there can be, cut off at any moment.
#include <gmock/gmock.h>

#include "engine/render/canvas.h"
#include "engine/scene/scheduler.h"
#include "shell/finish_manager.h"
#include "shell/settings_manager.h"
#include "support/late_game.h"
#include "support/progress_test.h"

namespace {

constexpr int kMoments = 6;
constexpr float kRunSeconds = 30;
constexpr int kLatestFrame = 400;  // the first curses and bounties come after five seconds
// The slowest skill has struck its last, and the slowest effect has faded.
constexpr double kAfterglowSeconds = 6;

class InterruptionTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        ReachLateGame();
        SwitchEverythingOn();
        Wait(kAfterglowSeconds);
        lastObjectBefore_ = Object::Create("Marker").Id();
        routinesBefore_ = Scheduler::RoutineCount();
    }

    // Early moments are tried more often: that is when the wave, the towers and the archer arrive.
    int FramesUntil(int moment) { return random_.Range(0, 1 + (kLatestFrame >> (kMoments - 1 - moment))); }

    void ExpectNothingLeftBehind() {
        const int kills = Kills();
        const double gold = Player().PlayerGold;
        Wait(kAfterglowSeconds);
        EXPECT_EQ(Kills(), kills);
        EXPECT_EQ(Player().PlayerGold, gold);
        EXPECT_EQ(Enemies().NumberOfAliveEnemies(), 0);
        EXPECT_EQ(Scheduler::RoutineCount(), routinesBefore_);
        std::vector<std::string> leftovers;
        ListLeftovers(game->GetScene().Root(), leftovers);
        EXPECT_THAT(leftovers, testing::IsEmpty());
    }

    RandomGenerator random_{*options.seed};

private:
    // Whatever a run has made must be resting in the pool, or gone. The shops may have new buttons.
    void ListLeftovers(const Object& parent, std::vector<std::string>& paths) const {
        for (const Object* child : parent.Children()) {
            if (!child->IsActive() || child->Get<Canvas>()) continue;
            child->Id() > lastObjectBefore_ ? paths.push_back(child->Path()) : ListLeftovers(*child, paths);
        }
    }

    int lastObjectBefore_ = 0;
    int routinesBefore_ = 0;
};

TEST_F(InterruptionTest, AbandoningLeavesNothingBehind) {
    for (int moment = 0; moment < kMoments; ++moment) {
        const int frames = FramesUntil(moment);
        SCOPED_TRACE(frames);
        LateGame::StartBusyRun(*game, kRunSeconds);
        game->RunFrames(frames);
        SettingsManager::instance->AbandonRun();
        ExpectNothingLeftBehind();
    }
}

// The last boss falls to whichever attack is next to kill, in the middle of whatever that attack is doing.
TEST_F(InterruptionTest, FinishingTheGameLeavesNothingBehind) {
    for (int moment = 0; moment < kMoments; ++moment) {
        const int frames = FramesUntil(moment);
        SCOPED_TRACE(frames);
        ReturnToBossRun();
        LateGame::StartBusyRun(*game, kRunSeconds);
        SetStat("Damage", PlayerStats().Damage.Value() * Balance::EnemyHealth(Player().MonstersLevel) /
                              Balance::EnemyHealth(LateGame::kStage));
        // Only now, because a boss run would not fill the field.
        game->RunFrames(frames);
        Battle().IsBossRun = true;
        Player().TotalMonstersKilled_CurrentRun = Balance::NumberOfBossesRequiredToFinishBossRun;
        while (Battle().isRunStarted) game->RunFrames(1);
        ASSERT_TRUE(Player().isFinishedTheGame);
        Wait(2);
        while (FinishManager::instance->isTyping) game->GetScene().RunFrame(0.25f);
        Press("GoToMainMenu");
        ExpectNothingLeftBehind();
    }
}

}  // namespace
