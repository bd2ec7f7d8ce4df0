/*
 * Checks how collecting shinies changes the player's stats, with the whole game running. Gains go
 * through the shiny manager, and choices through the buttons of its page. Most checks take a
 * snapshot of the stat totals, let the game act, undo by hand what should have been added and
 * expect no difference, so anything added twice, missed or left behind shows up.
 */
#include "run/shinies/shiny_manager.h"

#include <gmock/gmock.h>

#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"
#include "support/game_test.h"
#include "support/stat_totals.h"

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

struct Shinies : GameTest {
    void SetUp() override {
        GameTest::SetUp();
        Unlock("Shiny");
        Wait(1);
    }

    static const ShinyInfo& Named(std::string_view name) { return *DatabaseManager::ShinyDict[name]; }

    static void Gain(const ShinyInfo& shiny, int levels) {
        for (int i = 0; i < levels; ++i) ShinyManager::instance->GainedAShiny(shiny);
    }

    // Takes back what the levels so far should have added to the main stat.
    static void UndoMainStat(const ShinyInfo& shiny, double multiplier = 1) {
        const auto at = [&](int level) { return ExpressionEvaluator::Evaluate(shiny.MainStatValueEquation, level); };
        // The equation gives the total at a level, and level 0 need not be zero. With a total of 5
        // + 2 * level, three levels have added 11 - 5 = 6.
        shiny.MainStat->Apply((at(Player().ShinyCounts[shiny.FunctionName]) - at(0)) * multiplier, false);
    }
};

TEST_F(Shinies, LevelsAddTheMainStatAndTheExtraStatComesOnce) {
    const ShinyInfo& grass = Named("Grass");
    const StatTotals before;
    EXPECT_FALSE(IsShown("Grass"));
    // Stops one level short of the unlock count, where the extra stat must still be absent.
    Gain(grass, grass.ExtraStatUnlockCount - 1);
    EXPECT_FALSE(Player().ShinyIsAppliedExtraStat["Grass"]);
    EXPECT_TRUE(IsShown("Grass"));

    // Goes two levels past the unlock, so an extra stat applied once per level would remain after
    // the single undo below.
    Gain(grass, 3);
    UndoMainStat(grass);
    grass.ExtraStat->Apply(ExpressionEvaluator::Evaluate(grass.ExtraStatValueEquation, 1), false);
    EXPECT_THAT(before.Changed(), IsEmpty());
}

TEST_F(Shinies, TheFarmingBonusMovesWithTheChoiceAndWithTheWell) {
    for (const char* name : {"Grass", "Bird"}) Gain(Named(name), Named(name).ExtraStatUnlockCount);
    Restart();
    Press("ClickedOnButton", {"Shiny"});
    Press("ClickedOnShiny", {"Grass"});
    EXPECT_EQ(Player().SelectedShiny, "");

    AddStat("Well_ShinyCanBeChosenToFarm", 100);
    // Taken before the multiplier is raised, so the multiplier itself counts as a change until it
    // is taken back at the end.
    const StatTotals unboosted;
    AddStat("Well_ChosenShinyEffectMultiplier", 2);
    Press("ClickedOnShiny", {"Grass"});
    EXPECT_THAT(unboosted.Changed(), Contains(Named("Grass").ExtraStat->VariableName));
    // The choice survives a restart, so the bonus has to be carried over and then leave Grass when
    // Bird is clicked.
    Restart();
    Press("ClickedOnButton", {"Shiny"});
    Press("ClickedOnShiny", {"Bird"});
    Press("ClickedOnShiny", {"Bird"});
    EXPECT_THAT(unboosted.Changed(), Not(Contains(Named("Grass").ExtraStat->VariableName)));
    AddStat("Well_ChosenShinyEffectMultiplier", -2);
    // Taking the multiplier back must remove whatever bonus it gave, down to the last stat.
    EXPECT_THAT(unboosted.Changed(), IsEmpty());
}

TEST_F(Shinies, ArmoredOnesHaveTheirOwnPageAndFollowTheirMultiplier) {
    const ShinyInfo& squire = Named("Squire");
    EXPECT_FALSE(CanPress("ShowGroup"));
    AddStat("IsUnlockedArmoreedShiny", 100);
    const StatTotals before;
    Gain(squire, 1);
    Press("ShowGroup", {"false"});
    EXPECT_TRUE(IsShown("Squire"));

    AddStat("ArmoredShinyMainStatMultiplier", 0.5);
    // The level was gained before the multiplier rose by 0.5, so its share has to grow afterwards:
    // a main stat of 4 becomes 6. The multiplier's own stat is then the one difference left.
    UndoMainStat(squire, 1.5);
    EXPECT_THAT(before.Changed(), testing::ElementsAre("ArmoredShinyMainStatMultiplier"));
}

TEST_F(Shinies, TheExtraStatThatLevelsAllArmoredOnesStopsAtTheirMaximum) {
    const ShinyInfo& squire = Named("Squire");
    // One level below the maximum, a single gift fills Squire up and a further one must not push
    // it past.
    Player().ShinyCounts["Squire"] = squire.MaxLevel - 1;
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        const auto gift = std::ranges::find(shiny->Armored_ExtraStat, "Armored_GainAllShiniesPerLevel",
                                            [](const auto& stat) { return stat->VariableName; });
        if (shiny == &squire || gift == shiny->Armored_ExtraStat.end()) continue;
        // The extra stats and their unlock counts are parallel lists, so the position of the gift
        // in one finds its level in the other.
        Gain(*shiny, shiny->Armored_ExtraStatUnlockCount[gift - shiny->Armored_ExtraStat.begin()]);
    }
    EXPECT_EQ(Player().ShinyCounts["Squire"], squire.MaxLevel);
}

}  // namespace
