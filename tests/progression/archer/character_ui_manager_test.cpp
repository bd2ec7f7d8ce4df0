/*
 * Tests the archer's screen, where one currency buys both character levels and levels of single
 * stats. Character levels open further stats, and two additional stats raise the limits of either
 * kind. Some tests buy through the pointer with exact funds, others call the screen's handlers
 * directly to repeat purchases quickly. The formulas are checked on hand-made records, which keeps
 * the numbers independent of the game's data.
 */
#include "progression/archer/character_ui_manager.h"

#include <limits>

#include "engine/ui/button.h"
#include "rules/database_manager.h"
#include "rules/localizer_manager.h"
#include "shell/main_menus_manager.h"
#include "support/game_test.h"

class ArcherScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Unlock("Heroes");
        Press("ClickedOnButton", {"Heroes"});
    }

    static CharacterUIManager& Screen() { return *CharacterUIManager::instance; }
    static double Purse() { return Player().BalanceOf(Currencies::CharacterCurrency); }
    static void Fund(double amount) { Give(Currencies::CharacterCurrency, amount); }

    // The stat that opens at the lowest character level; among equals, the first in the list. The
    // list must not be empty.
    static const CharacterStatInfo& First() {
        return *std::ranges::min(DatabaseManager::CharacterStatList, {}, &CharacterStatInfo::UnlockLevel);
    }
    static const CharacterStatInfo& Last() {
        return *std::ranges::max(DatabaseManager::CharacterStatList, {}, &CharacterStatInfo::UnlockLevel);
    }
    bool CanBuy(const CharacterStatInfo& stat) const { return CanPress("ClickedOnLevelStat", {stat.FunctionName}); }
};

TEST_F(ArcherScreenTest, BuysStatsAndLevelsByPointerAlsoAfterARestart) {
    // Each round buys one stat level and one character level with exactly the money for them, so
    // the purse has to be empty before and after.
    for (const int level : {1, 2}) {
        const CharacterStatInfo& stat = First();
        const double statBefore = PlayerStats().TotalOf(stat.Stat->VariableName);
        EXPECT_FALSE(CanBuy(stat));
        Fund(Screen().EvaluateCost(stat, level));
        Press("ClickedOnLevelStat", {stat.FunctionName});
        const double statAfter = PlayerStats().TotalOf(stat.Stat->VariableName);
        EXPECT_GT(statAfter, statBefore);

        EXPECT_FALSE(CanPress("ClickedOnLevelCharacter"));
        Fund(Balance::ArcherLevelCost(level));
        Press("ClickedOnLevelCharacter");
        EXPECT_EQ(Purse(), 0);

        Restart();
        Press("ClickedOnButton", {"Heroes"});
        // The stat is looked up again through First(), as the reference above was taken before the
        // restart.
        EXPECT_EQ(PlayerStats().TotalOf(First().Stat->VariableName), statAfter);
        // Each character level adds a tenth of the base: 1.1 times after the first round, 1.2
        // times after the second.
        EXPECT_FLOAT_EQ(PlayerStats().Archer_DamageMultiplier.Value(),
                        Balance::BaseArcher_DamageMultiplier * (1 + level * 0.1f));
        EXPECT_TRUE(IsShown(std::to_string(level) + "/" + std::to_string(First().MaxLevel)));
    }
}

TEST_F(ArcherScreenTest, LevelsOpenRowsAndRaisedLimitsReopenMaxedOnes) {
    const CharacterStatInfo& stat = Last();
    Fund(1e12);
    // The row must stay closed at each level below its own. The loop relies on the funds lasting,
    // since it ends through successful purchases.
    while (Player().CharacterLevel < stat.UnlockLevel) {
        ASSERT_FALSE(CanBuy(stat));
        Screen().ClickedOnLevelCharacter();
    }
    EXPECT_TRUE(CanBuy(stat));

    // Far more clicks than there are levels: those beyond a limit must change nothing, so the
    // character stops at 50 and the stat at its MaxLevel.
    for (int i = 0; i < 100; ++i) {
        Screen().ClickedOnLevelCharacter();
        Screen().ClickedOnLevelStat(stat.FunctionName);
    }
    EXPECT_EQ(Player().CharacterLevel, 50);
    EXPECT_EQ(Player().CharacterStats_Levels[stat.FunctionName], stat.MaxLevel);
    EXPECT_FALSE(CanBuy(stat) || CanPress("ClickedOnLevelCharacter"));

    // No money is added here, so it was the limit and not the purse that closed the row.
    AddStat("AdditionalMaxLevelOfCharacterStats", 1);
    EXPECT_TRUE(CanBuy(stat));
    AddStat("AdditionalMaxLevelOfCharacter", 1);
    EXPECT_TRUE(CanPress("ClickedOnLevelCharacter"));
}

TEST_F(ArcherScreenTest, LevelsAboveTheNormalMaximumFollowTheirOwnFormulas) {
    CharacterStatInfo stat;
    stat.MaxLevel = 10;
    stat.HardMaxLevel = 15;
    stat.ValueEquation = "2*x";
    stat.CostEquation = "10*x";
    stat.ValueEquation_AboveDefaultMax = "x";
    AddStat("AdditionalMaxLevelOfCharacterStats", 3);
    // Without a cost formula for the levels above the normal maximum, the 3 additional levels do
    // not count and level 11 has an infinite price.
    EXPECT_EQ(Screen().GetEffectiveMaxLevel(stat), 10);
    EXPECT_EQ(Screen().EvaluateCost(stat, 11), std::numeric_limits<double>::infinity());

    stat.CostEquation_AboveDefaultMax = "1000*x";
    // Now 10 + 3 levels are open, still under the hard limit of 15.
    EXPECT_EQ(Screen().GetEffectiveMaxLevel(stat), 13);
    // The normal formula stops at level 10 and the other one counts from there: 10 * 10 + 1000 * 2
    // = 2100. The value follows the same way: 2 * 10 + 2 = 22.
    EXPECT_EQ(Screen().EvaluateCost(stat, 12), 2100);
    EXPECT_EQ(Screen().EvaluateValue(stat, 12), 22);
    AddStat("AdditionalMaxLevelOfCharacterStats", 4);
    // The additional levels now sum to 7, and 17 is cut to the hard limit of 15. A hard limit of 0
    // means none, so the last check gets the full 17.
    EXPECT_EQ(Screen().GetEffectiveMaxLevel(stat), 15);
    stat.HardMaxLevel = 0;
    EXPECT_EQ(Screen().GetEffectiveMaxLevel(stat), 17);
}

TEST_F(ArcherScreenTest, AChanceAboveAHundredReadsAsCertainExtrasAndARest) {
    CharacterStatInfo stat;
    stat.Stat = DatabaseManager::StatsDict["Archer_BounceFlat"];
    // Expected texts come from the localizer too, so the test does not depend on their wording.
    const auto text = [](const char* key, std::string_view value) {
        return LocalizerManager::GetTranslatedThenReplaceValues(key, value);
    };
    EXPECT_EQ(Screen().GetDescriptionText(stat, 40), text("Archer_BounceFlat_Chance", "40"));
    // Each full hundred is one certain extra: 250 reads as 2 and a remaining chance of 50. Below a
    // hundred the line for certain extras is left out.
    EXPECT_EQ(Screen().GetDescriptionText(stat, 250),
              text("Archer_BounceFlat", "2") + "\n" + text("Archer_BounceFlat_Chance", "50"));
}

TEST_F(ArcherScreenTest, TheBadgeWaitsForSomethingAffordable) {
    MainMenusManager& tabs = *MainMenusManager::instance;
    Unlock("Skills");
    // Leaves the Heroes tab, so the badge is judged while another tab is open.
    Press("ClickedOnButton", {"Skills"});
    const Object& badge = tabs.MenuButtons[UnlockableSystems::Heroes]->Owner().At("Notification");
    Screen().CheckNotifications_EndRun();
    EXPECT_FALSE(badge.IsActiveSelf());
    Fund(Balance::ArcherLevelCost(1));
    Screen().CheckNotifications_EndRun();
    EXPECT_TRUE(badge.IsActiveSelf());
}
