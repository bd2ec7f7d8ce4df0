/*
 * A simulated player with sensible buying habits plays the game up to a given stage, and the
 * report it keeps is held against the intended pace. The long playthrough is skipped without
 * optimisation and adds the whole report to its failures.
 */
#include "playtest/simulated_player.h"
#include "support/game_test.h"

namespace {

constexpr double kHour = 3600;

class PlaythroughTest : public GameTest {};

TEST_F(PlaythroughTest, ANewPlayerBuysWithinAMinuteAndClearsTheFirstStages) {
    SimulatedPlayer player(*game, Buying::Sensible, 1);
    player.PlayUntilStage(3);
    EXPECT_LT(player.GetReport().firstPurchaseSeconds.value(), 60);
    EXPECT_TRUE(Player().UnlockedSystems[UnlockableSystems::Tree]);
}

TEST_F(PlaythroughTest, ANewGameReachesTheEndingAtTheIntendedPace) {
#ifndef NDEBUG
    GTEST_SKIP() << "Hours of play take too long without optimisation";
#endif
    SimulatedPlayer player(*game, Buying::Sensible, 1);
    player.PlayUntilStage(41);
    const Report& report = player.GetReport();
    SCOPED_TRACE(report.Text());

    EXPECT_GT(report.endingSeconds.value(), 2 * kHour);
    EXPECT_LT(report.endingSeconds.value(), 5 * kHour);
    EXPECT_LE(report.mostRunsWithoutPurchase, 3);
    for (const auto& [stage, played] : report.stages) EXPECT_LE(played.runs, stage < 40 ? 15 : 40) << stage;

    int lastOpening = 1;
    for (const Report::Opening& opening : report.openings) {
        if (lastOpening >= 30) break;
        // std::exchange hands back the previous opening's stage while storing this one: from the
        // start at 1, openings at stages 4 and 6 give gaps of 3 and 2. Gaps that begin at stage 30
        // or later are not judged.
        EXPECT_LE(opening.stage - std::exchange(lastOpening, opening.stage), 4) << opening.name;
    }
    EXPECT_GE(lastOpening, 30);

    using enum DamageSource;
    for (const DamageSource source : {Pointer, Skills, Archer, Towers}) {
        const auto matters = [source](const auto& stage) { return stage.second.Share(source) >= 0.1; };
        EXPECT_TRUE(std::ranges::any_of(report.stages, matters)) << EnumName(source);
    }
}

}  // namespace
