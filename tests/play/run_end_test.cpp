/*
 * Runs are ended by hand to see which of two messages appears, depending on whether enough
 * monsters for stage 2 were killed.
 */
#include "rules/balance.h"
#include "run/run_manager.h"
#include "support/game_test.h"

namespace {

using RunEndTest = GameTest;

TEST_F(RunEndTest, OnlyARunThatOpensAStageIsCelebrated) {
    // The last pass repeats the first, so that a celebration carried over into the next run would
    // show.
    for (const bool isCleared : {false, true, false}) {
        Press(CanPress("ClickedOnPlayAgain") ? "ClickedOnPlayAgain" : "ClickedOnStartRun");
        if (isCleared) Player().TotalMonstersKilled_CurrentRun = Balance::NumberOfMonstersToUnlock(2);
        RunManager::instance->EndRun(false);
        Wait(1);
        EXPECT_EQ(IsShown("Stage cleared!"), isCleared);
        EXPECT_NE(IsShown("Time's up!"), isCleared);
    }
}

}  // namespace
