/*
 * Drives the skills screen through its buttons and compares what they do with the equations and
 * prices in the database. The fixture unlocks the screen, puts the player at the level the skill
 * asks for and opens the screen after a restart. Tests then give points, unlock the skill and buy
 * levels row by row, reading the results from the player's data, the stats and the skill's own
 * panel.
 */
#include "engine/ui/button.h"
#include "progression/skills/skills_ui_manager.h"
#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"
#include "shell/main_menus_manager.h"
#include "support/game_test.h"

namespace {

const std::string kSkill = "KnightSlash";
constexpr int kSpecialRow = 3;

class SkillsScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Player().UnlockedSystems[UnlockableSystems::Skills] = true;
        Player().PlayerLevel = Skill().UnlockLevel;
        Restart();
        OpenScreen();
    }

    void OpenScreen() { Press("ClickedOnButton", {"Skills"}); }

    static const SkillDetailInfo& Skill() { return *DatabaseManager::SkillDetailDict[kSkill]; }
    static int Level(int row) { return Player().SkillUpgradesLevels[kSkill][row]; }
    static const Object& Panel() {
        // The panel is found by position, so the children must stand in the skills' order of
        // appearance.
        return *SkillsUIManager::instance->SkillDetailsParent->Children()[Skill().OrderOfAppearance];
    }

    void UnlockWithPointsToSpare() {
        Give(Currencies::LevelPoints, 1000);
        Press("ClickedOnUnlockSkill", {kSkill});
    }

    bool CanBuy(int row) const { return CanPress("ClickedOnUpgradeSkill", {kSkill, std::to_string(row)}); }
    void Buy(int row, int levels = 1) {
        for (int i = 0; i < levels; ++i) Press("ClickedOnUpgradeSkill", {kSkill, std::to_string(row)});
    }
};

TEST_F(SkillsScreenTest, UnlockingTakesThePlayerLevelAndThePrice) {
    // One point short of the price, then exactly the price: both sides of the limit.
    Give(Currencies::LevelPoints, Skill().UnlockCost - 1);
    EXPECT_FALSE(CanPress("ClickedOnUnlockSkill", {kSkill}));
    Give(Currencies::LevelPoints, 1);
    EXPECT_TRUE(CanPress("ClickedOnUnlockSkill", {kSkill}));

    // The points still suffice here, so the level alone must block the unlock. It is changed
    // directly in the player's data, hence the explicit update of the screen before asking it.
    --Player().PlayerLevel;
    SkillsUIManager::instance->UpdateAllSkillUI();
    EXPECT_FALSE(CanPress("ClickedOnUnlockSkill", {kSkill}));
    EXPECT_TRUE(IsShown("Unlocks at level " + std::to_string(Skill().UnlockLevel)));

    ++Player().PlayerLevel;
    SkillsUIManager::instance->UpdateAllSkillUI();
    Press("ClickedOnUnlockSkill", {kSkill});
    EXPECT_TRUE(Player().SkillIsUnlocked[kSkill]);
    EXPECT_EQ(Player().BalanceOf(Currencies::LevelPoints), 0);
    // The unlock took the last point, so even the first row is out of reach.
    EXPECT_FALSE(CanBuy(0));
}

TEST_F(SkillsScreenTest, ARowRaisesItsStatAndGoesOnAfterARestart) {
    const StatValueCostEquations row = Skill().StatValueCostEquations[0];
    const std::string stat = row.stat->VariableName;
    // The value equation gives a row's total at a level, not the gain of that level. Taking away
    // its value at level 0 leaves a base to which the total of any later level can be added.
    const double base = PlayerStats().TotalOf(stat) - ExpressionEvaluator::Evaluate(row.valueEquation, 0);
    UnlockWithPointsToSpare();
    for (int level = 1; level <= 2; ++level) {
        const double points = Player().BalanceOf(Currencies::LevelPoints);
        Buy(0);
        Restart();
        OpenScreen();
        EXPECT_EQ(Level(0), level);
        EXPECT_EQ(PlayerStats().TotalOf(stat), base + ExpressionEvaluator::Evaluate(row.valueEquation, level));
        // The price of a level is the cost equation at the level reached, so the first purchase is
        // checked with 1, not 0.
        EXPECT_EQ(points - Player().BalanceOf(Currencies::LevelPoints),
                  RoundToInt(ExpressionEvaluator::Evaluate(row.costEquation, level)));
    }
}

TEST_F(SkillsScreenTest, RowsAppearInTurnAndTheSpecialOnceAllHaveReachedTheBaseLimit) {
    UnlockWithPointsToSpare();
    EXPECT_FALSE(CanBuy(1));
    // Three levels fill the first row. The third row stays closed because the second has no level
    // yet.
    Buy(0, 3);
    EXPECT_FALSE(CanBuy(0));
    EXPECT_FALSE(CanBuy(2));
    // This lifts the limit of the rows, but not what the special asks for: it still opens once
    // each row has three levels.
    AddStat("AdditionalMaxLevelOfSkills", 2);
    EXPECT_TRUE(CanBuy(0));

    Buy(1, 3);
    // The hint shows only while the third row is begun but not finished: hidden at 0 levels, shown
    // at 2, hidden again at 3.
    EXPECT_FALSE(Panel().At("MaxOutForSpecial").IsActive());
    Buy(2, 2);
    EXPECT_TRUE(Panel().At("MaxOutForSpecial").IsActive());
    EXPECT_FALSE(CanBuy(kSpecialRow));
    Buy(2);
    EXPECT_FALSE(Panel().At("MaxOutForSpecial").IsActive());

    Buy(kSpecialRow);
    // The direct call goes past the button, so the rules themselves must refuse a second level of
    // the special.
    SkillsUIManager::instance->ClickedOnUpgradeSkill(kSkill, kSpecialRow);
    EXPECT_EQ(Level(kSpecialRow), 1);
    EXPECT_GT(PlayerStats().TotalOf(Skill().StatValueCostEquations[kSpecialRow].stat->VariableName), 0);
    for (const auto& label : game->Labels()) {
        if (label.path.find("SkillsScreen") == std::string::npos) continue;
        EXPECT_TRUE(label.fits) << label.path;
    }
}

TEST_F(SkillsScreenTest, TheTabGetsABadgeOnlyWhenSomethingIsAffordable) {
    // With the skills already unlocked, only upgrades remain to be afforded, and the player has
    // been given no points yet.
    for (const SkillDetailInfo* skill : DatabaseManager::SkillDetailList) {
        Player().SkillIsUnlocked[skill->functionName] = true;
    }
    Player().UnlockedSystems[UnlockableSystems::Tree] = true;
    MainMenusManager::instance->CheckButtons();
    // Another tab is opened so that the badge is judged while the skills screen is not the one in
    // view.
    Press("ClickedOnButton", {"Tree"});
    const Object& badge =
        MainMenusManager::instance->MenuButtons.at(UnlockableSystems::Skills)->Owner().At("Notification");

    SkillsUIManager::instance->CheckNotifications_EndRun();
    EXPECT_FALSE(badge.IsActive());
    Give(Currencies::LevelPoints, 1000);
    SkillsUIManager::instance->CheckNotifications_EndRun();
    EXPECT_TRUE(badge.IsActive());
}

}  // namespace
