#include "engine/core/log.h"
#include "engine/scene/scheduler.h"
#include "engine/tween/tween.h"
#include "support/progress_test.h"

namespace {

constexpr int kRunsOfAShift = 8;
constexpr int kMostLogLinesOfARun = 25;  // the Automator accounts for each shop, and for each second that it waits
constexpr float kCoarseFrame = 0.05f;

class UnattendedTest : public ProgressTest {
protected:
    struct Load {
        int objects = 0;
        int routines = 0;
        int tweens = 0;
    };

    // The most that there was at the start of a run, when the last one has died down.
    Load WorkAShift() {
        Load most;
        for (int run = 0; run < kRunsOfAShift; ++run) {
            const int runsBefore = Player().TotalRunsPlayed_FullGame;
            const double deadline = Time::now + 120;
            while (Player().TotalRunsPlayed_FullGame == runsBefore && Time::now < deadline)
                game->GetScene().RunFrame(kCoarseFrame);
            EXPECT_TRUE(Battle().isRunStarted);
            most = {game->GetScene().ObjectCount(), std::max(most.routines, Scheduler::RoutineCount()),
                    std::max(most.tweens, Tween::Count())};
        }
        return most;
    }
};

TEST_F(UnattendedTest, TheAutomatorPlaysOnWithoutPilingAnythingUp) {
    ReachLateGame();
    SetStat("Timer", 6);
    Log::Capture log;
    Press("ClickedOnStartRun");
    const Load first = WorkAShift();
    const Load second = WorkAShift();
    // The pools still grow a little whenever a run is the busiest yet.
    EXPECT_LT(second.objects, first.objects * 1.15);
    EXPECT_LT(second.routines, first.routines + kRunsOfAShift);
    EXPECT_LT(second.tweens, first.tweens * 1.5 + kRunsOfAShift);
    EXPECT_LT(std::ssize(log.lines), 2 * kRunsOfAShift * kMostLogLinesOfARun);
}

}  // namespace
