/*
 * Checks the list of the player's stats, both in its panel and as StatsSummaryText returns it.
 * Tests grant stats and compare the text with lines from Line, which takes the wording from the
 * game's own translations, so a new wording does not break them.
 */
#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "rules/localizer_manager.h"
#include "shell/stats_summary.h"
#include "shell/stats_view_manager.h"
#include "support/game_test.h"

using testing::HasSubstr;

namespace {

using StatsViewTest = GameTest;

std::string Line(std::string_view key, std::string_view value) {
    return LocalizerManager::GetTranslatedThenReplaceValues(key, value);
}

TEST_F(StatsViewTest, ANewPlayerSeesDamageTimeAndMonstersOnly) {
    AddStat("Damage", 40 - PlayerStats().Damage.Value());
    AddStat("Timer", 7.5 - PlayerStats().Timer.Value());
    AddStat("NumberOfMonsters", 9 - PlayerStats().NumberOfMonsters.Value());
    // This bonus is granted as well, but the expected text has no line for it.
    AddStat("DamageMultiplier_PerLevelOfGems", 0.01);
    Press("ClickedOnShowHideStatsView");
    EXPECT_EQ(
        StatsViewManager::instance->StatsText->Text(),
        Line("DamageFlat", "40") + "\n" + Line("TimerFlat", "7.50") + "\n" + Line("NumberOfMonstersFlat", "9") + "\n");
}

TEST_F(StatsViewTest, EachStatIsShownInItsOwnForm) {
    AddStat("MouseProjectile_Bounce", 1);
    AddStat("MouseProjectile_AdditionalProjectiles", 2);
    AddStat("DamageMultiplier_PerTotalShinyFound", 1.5);
    PlayerStats().ChangeAStat("GoldGained", StatsProperties::Additive, 25, true);
    Player().TotalShinyFound = 8;
    const std::string text = StatsSummaryText();
    EXPECT_THAT(text, HasSubstr(Line("MouseProjectile_BounceFlat", "+1")));
    // The total is shown here, the usual projectile plus two more, while the bounce above is shown
    // as an increase.
    EXPECT_THAT(text, HasSubstr(Line("MouseProjectile_AdditionalProjectilesFlat", "3")));
    EXPECT_THAT(text, HasSubstr(Line("GoldGainedAdditive", "25")));
    // The bonus for one find is followed by what it comes to: 8 finds * 1.5 = 12%.
    EXPECT_THAT(text, HasSubstr(Line("DamageMultiplier_PerTotalShinyFoundFlat", "1.5") + " (" +
                                Line("Total_Stats_Text", "12%") + ")\n"));
}

TEST_F(StatsViewTest, TheListGrowsWithWhatIsUnlockedAndScrolls) {
    StatsViewManager& view = *StatsViewManager::instance;
    Press("ClickedOnShowHideStatsView");
    for (UnlockableSystems system : EnumValues<UnlockableSystems>()) Player().UnlockedSystems[system] = true;
    for (auto& [skill, isUnlocked] : Player().SkillIsUnlocked) isUnlocked = true;
    // The panel was filled before the unlocks were written straight into the data, so it has to be
    // refreshed.
    view.UpdateStatsView();
    game->RunFrames(1);
    // Each line ends with a line break, so counting these counts the lines.
    EXPECT_EQ(std::ranges::count(view.StatsText->Text(), '\n'), 3 + 18 + 4 * 3);

    game->Point(view.ShowPosition);
    game->Scroll(-100);
    // With y growing upwards, this means that the end of the text has been scrolled into view.
    EXPECT_GT(view.StatsText->WorldTextRect().min.y, view.ContentParent->Parent()->WorldRect().min.y);
}

}  // namespace
