/*
 * Checks that buying, rerolling and limiting gems keeps the player's stat totals in step with the
 * gems. The main tool is StatTotals, a snapshot whose Changed() tells what differs since it was
 * taken. A change followed by its reverse must therefore leave it empty.
 */
#include <gmock/gmock.h>

#include <set>

#include "progression/gems/gems_manager.h"
#include "rules/database_manager.h"
#include "support/game_test.h"
#include "support/stat_totals.h"

namespace {

using testing::IsEmpty;
using testing::Not;

struct Gems : GameTest {
    void SetUp() override {
        GameTest::SetUp();
        Unlock("Gems");
        Wait(1);
    }

    // Throws if the slot holds no gem yet.
    static GemSavedData& Gem(int slot = 0) { return Player().Gems[slot].value(); }

    static void RaiseToTheLimit() {
        Give(Currencies::GemCurrency, 1e6);
        for (int i = 0; i < Balance::MaxNumberOfStatsInGems; ++i) GemsManager::instance->ClickedOnLevel(0);
    }

    // A gem also lists stats for levels it has not reached; those are not in effect and must be
    // skipped, or removing them would take away what was never added.
    static void ApplyRemoveBoughtStats(bool isApply) {
        for (const auto& [level, name] : Gem().LevelsAndStatsNames) {
            if (level <= Gem().CurrentLevel)
                GemsManager::ApplyRemoveStat(name, level, -1, isApply, Gem().ValuesMultiplier);
        }
    }
};

TEST_F(Gems, LevelsAndSlotsAreBoughtByPointerAndKept) {
    Restart();
    Press("ClickedOnButton", {"Gems"});
    const StatTotals before;
    EXPECT_FALSE(CanPress("ClickedOnLevel"));
    // The level and the new slot cost 308 together, and the 59 left over are too little for
    // another level.
    Give(Currencies::GemCurrency, 8 + 300 + 59);
    Press("ClickedOnLevel", {"0"});
    Press("ClickedOnUnlock", {"1"});
    EXPECT_FALSE(CanPress("ClickedOnLevel"));

    Restart();
    EXPECT_THAT(before.Changed(), Not(IsEmpty()));
    EXPECT_EQ(Gem(0).CurrentLevel, 2);
    EXPECT_EQ(Gem(1).CurrentLevel, 1);
    // Two purchases count as three, because the new gem's first level is included: 2 + 1.
    EXPECT_EQ(Player().TotalGemsLeveledUp, 3);
    EXPECT_EQ(Player().GemCurrency, 59);
}

TEST_F(Gems, RerollsLeaveNothingOfEarlierGemsAndRepeatNoUniqueStat) {
    RaiseToTheLimit();
    ApplyRemoveBoughtStats(false);
    // The totals without any gem stats, taken between removing and restoring them. Anything a
    // reroll failed to remove would show against it at the end.
    const StatTotals bare;
    ApplyRemoveBoughtStats(true);
    for (int i = 0; i < 20; ++i) {
        Press("ClickedOnReroll", {"0"});
        std::set<std::string> seen;
        for (const auto& [level, name] : Gem().LevelsAndStatsNames) {
            EXPECT_TRUE(seen.insert(name).second ||
                        DatabaseManager::GemStatDict[name]->isCanAppearMultipleTimesOnSameGem);
        }
    }
    EXPECT_EQ(Gem().CurrentLevel, 6);
    ApplyRemoveBoughtStats(false);
    EXPECT_THAT(bare.Changed(), IsEmpty());
}

TEST_F(Gems, StatsFollowTheLevelLimitAndTheWellsMultiplier) {
    RaiseToTheLimit();
    const StatTotals before;
    for (const auto& [stat, change] :
         {std::pair{"NumberOfStatsInGems", -3}, {"Well_GemsFirstLevelsEffectMultiplier", 2}}) {
        AddStat(stat, change);
        // The stat changed here is itself one difference, so more than one proves that the gem
        // stats followed.
        EXPECT_GT(before.Changed().size(), 1u) << stat;
        AddStat(stat, -change);
        EXPECT_THAT(before.Changed(), IsEmpty()) << stat;
    }
}

TEST_F(Gems, TheRerollPriceRoundsToEvenAndNeverFallsBelowOne) {
    // Half of 5 is 2.5 and goes to the even 2; 95 percent off leaves 0.25, which is lifted to 1. A
    // reduction of 200 still leaves 3500 at level 9, so the reduction is capped too.
    for (const auto& [level, reduction, price] : {std::tuple{3, 0, 5}, {3, 50, 2}, {9, 200, 3500}, {3, 95, 1}}) {
        PlayerStats().ChangeAStat("GemRerollCostReduction", StatsProperties::SetFlatOnly, reduction, true);
        EXPECT_EQ(GemsManager::GetEffectiveGemRerollCost(level), price);
    }
}

}  // namespace
