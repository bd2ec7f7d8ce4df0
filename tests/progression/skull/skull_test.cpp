/*
 * Checks how lifetime kills become a skull level, when the skull's picture changes, and how a
 * tooltip stays inside the view. The fixture cuts the skull down to three levels with small
 * thresholds, and the tests set the kill counter directly. The mobile game is checked for having
 * no skull at all.
 */
#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "progression/skull/skull_manager.h"
#include "shell/tooltip_controller.h"
#include "support/battle_test.h"

namespace {

class SkullTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Three entries need two thresholds; the last level has no next one.
        Skull().SkullEntries.resize(3);
        Skull().SkullEntries[0].TotalKillsForNextLevel = 1000;
        Skull().SkullEntries[1].TotalKillsForNextLevel = 5000;
    }

    static SkullManager& Skull() { return *SkullManager::instance; }
};

TEST_F(SkullTest, LevelsFollowLifetimeKills) {
    // Columns are kills, level, kills remaining and kills into the level. Thresholds are lifetime
    // totals: at 1000 kills, 5000 - 1000 = 4000 remain. Past the last one nothing remains, but the
    // kills into the level go on: 90000 - 5000 = 85000.
    const int cases[][4] = {
        {0, 0, 1000, 0}, {999, 0, 1, 999}, {1000, 1, 4000, 0}, {5000, 2, 0, 0}, {90000, 2, 0, 85000}};
    for (const auto& [kills, level, remaining, into] : cases) {
        SCOPED_TRACE(kills);
        Player().TotalMonstersKilled_ForSkulls = kills;
        EXPECT_EQ(Skull().GetSkullLevel(), level);
        EXPECT_EQ(Skull().GetKillsRemainingToNextLevel(), remaining);
        EXPECT_EQ(Skull().GetKillsIntoCurrentLevel(), into);
    }
}

TEST_F(SkullTest, AKillCountsAtOnceButThePictureWaitsForTheRunsEnd) {
    // One kill short of the first threshold, so the single kill below crosses it. The tooltip
    // counts levels from one and therefore says 2.
    Player().TotalMonstersKilled_ForSkulls = 999;
    StartEmptyRun();
    Kill(Place());
    game->Point(Skull().SkullImage->Owner().Position());
    Wait(0.3);
    EXPECT_TRUE(IsShown("Skull level 2\nKills to the next level: 4000\nMonsters devoured: 1000"));
    EXPECT_EQ(Skull().SkullImage->sprite, Skull().SkullEntries[0].Icon);

    Battle().EndRun(false);
    EXPECT_EQ(Skull().SkullImage->sprite, Skull().SkullEntries[1].Icon);
}

TEST_F(SkullTest, FreeTextKeepsItsMarginFromTheEdgesOfTheView) {
    TooltipController& tooltip = *UIManager::instance->GlobalTooltip;
    tooltip.ShowTooltip("In the corner", {950, 500}, 50, {0.5f, 0});
    // Position plus the upper corner of the background's rectangle gives the corner that must stay
    // 20 units inside the view.
    const Vec2 corner = tooltip.Owner().Position() + tooltip.TooltipBackground->Owner().LocalRect().max;
    EXPECT_LT(Distance(corner, Screen::View().max - 20.0f), 0.01f);
}

TEST_F(MobileGameTest, ThereIsNoSkull) {
    EXPECT_EQ(SkullManager::instance, nullptr);
    EXPECT_FALSE(game->GetScene().Find("SkullManager")->At("Skull").IsActive());
}

}  // namespace
