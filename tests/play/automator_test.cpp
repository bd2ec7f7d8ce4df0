/*
 * Plays the game through its buttons and checks what the Automator does between runs: it counts
 * down to the next run and buys upgrades in the shops. Some tests let real runs pass, while others
 * report run ends straight to the manager, which is enough to move the shops' counters. A shop
 * buys at the third run end it has counted, which is why EndRuns(3) stands for one visit to the
 * shops.
 */
#include <numeric>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "progression/archer/character_ui_manager.h"
#include "progression/automator/automator_function_manager.h"
#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"
#include "run/run_manager.h"
#include "support/game_test.h"

namespace {

class AutomatorTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Unlock("Automator");
    }

    // Writes the level straight into the player's data, with no price paid and no regard for the
    // order in which rows open.
    static void Own(const std::string& function) { Player().AutomatorLevels[function] = 1; }
    // Reports the ends without playing any run, so neither income nor a timer disturbs what the
    // shops do.
    static void EndRuns(int count) {
        for (int i = 0; i < count; ++i) AutomatorFunctionManager::instance->OnRunEnded();
    }
    static std::string Countdown() { return AutomatorFunctionManager::instance->RetryRunCooldownText->Text(); }

    void PlayOneRun() {
        Press("ClickedOnStartRun");
        RunManager::instance->EndRun(false);
    }

    static int SumOf(const StringInt& levels) {
        int sum = 0;
        for (const auto& [name, level] : levels) sum += level;
        return sum;
    }

    Log::Capture log;
};

TEST_F(AutomatorTest, RowsOpenInAChainAndTheirLevelsChangeTheStat) {
    // A copy, because it is still read after Restart(). The reference below is last used before
    // it.
    const AutomatorInfo retry = *DatabaseManager::AutomatorDict["RetryRun"];
    const std::string& second = DatabaseManager::AutomatorList[1]->FunctionName;
    EXPECT_FALSE(CanPress("ClickedOnLevelAutomator"));
    Give(Currencies::ArmoredCurrency, 1e9);
    EXPECT_FALSE(CanPress("ClickedOnLevelAutomator", {second}));
    EXPECT_FALSE(CanPress("ClickedOnToggleAutomator"));
    EXPECT_TRUE(IsShown(FormatGeneral(100 + ExpressionEvaluator::Evaluate(retry.ValueEquation, 1)) + " seconds"));

    for (int level = 1; level <= retry.MaxLevel; ++level) Press("ClickedOnLevelAutomator", {"RetryRun"});
    EXPECT_FALSE(CanPress("ClickedOnLevelAutomator", {"RetryRun"}));
    EXPECT_TRUE(CanPress("ClickedOnLevelAutomator", {second}));
    Press("ClickedOnToggleAutomator", {"RetryRun"});

    Restart();
    EXPECT_FALSE(AutomatorFunctionManager::IsFunctionActive("RetryRun"));
    // The level's equation gives the whole change at that level, so the maximum is added once to
    // the base of 100 and not summed over the levels.
    EXPECT_FLOAT_EQ(PlayerStats().Automator_RetryRunCooldown.Value(),
                    100 + ExpressionEvaluator::Evaluate(retry.ValueEquation, retry.MaxLevel));
}

TEST_F(AutomatorTest, ItShopsAndRestartsRunsOnItsOwn) {
    Own("RetryRun");
    Own("AzrarUpgrade");
    // Cuts the wait between runs from 100 seconds to 2.
    AddStat("Automator_RetryRunCooldown", -98);
    Give(Currencies::Gold, Balance::DamageCost(1));
    Press("ClickedOnStartRun");
    EXPECT_FALSE(AutomatorFunctionManager::IsAutomatorActive);

    // Three rounds of run and countdown, plus one second to be inside the fourth run. With a Timer
    // of 10 that is 37 seconds: the runs end at 10, 22 and 34, and the next starts at 36. The
    // third end is the one at which the shop buys.
    Wait(3 * (PlayerStats().Timer.Value() + 2) + 1);
    EXPECT_EQ(Player().AzrarLevels["Damage"], 1);
    EXPECT_TRUE(RunManager::instance->isRunStarted);
    EXPECT_TRUE(AutomatorFunctionManager::IsAutomatorActive);
}

TEST_F(AutomatorTest, TheCountdownIsShownAndGoingToTheMenuCancelsIt) {
    Own("RetryRun");
    PlayOneRun();
    EXPECT_EQ(Countdown(), "1:40");
    Wait(35.5);
    // About 64.5 seconds are left, and the part of a second is shown as a whole one.
    EXPECT_TRUE(IsShown("1:05"));

    Press("ClickedOnGoToMainMenu");
    EXPECT_EQ(Countdown(), "");
    // Longer than the full countdown, so one that was merely hidden would have started a run by
    // now.
    Wait(100);
    EXPECT_FALSE(RunManager::instance->isRunStarted);
    Press("ClickedOnStartRun");
    EXPECT_FALSE(AutomatorFunctionManager::IsAutomatorActive);
}

TEST_F(AutomatorTest, ARunStartedByHandDuringTheCountdownIsStillAutomatic) {
    Own("RetryRun");
    PlayOneRun();
    Wait(1);
    // Unlike a start from the menu, this one comes while the countdown is still pending, and that
    // makes the run count as automatic.
    Press("ClickedOnPlayAgain");
    EXPECT_TRUE(AutomatorFunctionManager::IsAutomatorActive);
}

TEST_F(AutomatorTest, AShopThatIsSwitchedOffKeepsItsCount) {
    Own("AzrarUpgrade");
    Give(Currencies::Gold, Balance::DamageCost(1));
    EndRuns(2);
    AutomatorFunctionManager::ToggleAutomator("AzrarUpgrade");
    EndRuns(5);
    EXPECT_EQ(Player().AzrarLevels["Damage"], 0);
    AutomatorFunctionManager::ToggleAutomator("AzrarUpgrade");
    // Two ends were counted before the switch and the five in between were not, so this is the
    // third.
    EndRuns(1);
    EXPECT_EQ(Player().AzrarLevels["Damage"], 1);
}

TEST_F(AutomatorTest, InTheTreeItRaisesOnlyNodesThatThePlayerHasBegun) {
    Unlock("Tree");
    Own("TreeUpgrade");
    const int owned = SumOf(Player().TreeNodeLevels);
    Give(Currencies::Gold, 1e9);
    EndRuns(3);
    EXPECT_EQ(SumOf(Player().TreeNodeLevels), owned);

    const auto& nodes = DatabaseManager::MainTree->TreeNodes;
    // A maximum above 2 leaves room to go from level 1 to 2. The result is dereferenced unchecked,
    // so the tree must hold such a node.
    const TreeNodeInfo& node = *std::ranges::find_if(nodes, [](const auto& each) { return each.NodeMaxLevel > 2; });
    Player().TreeNodeLevels.Set(node.nodeID, 1);
    EndRuns(3);
    EXPECT_EQ(Player().TreeNodeLevels[node.nodeID], 2);
    // One level was set by hand above and one was bought.
    EXPECT_EQ(SumOf(Player().TreeNodeLevels), owned + 2);
}

TEST_F(AutomatorTest, ItBuysOneThingInEachShopOnceItCanPay) {
    for (const char* system : {"Skills", "Heroes", "Gems"}) Unlock(system);
    for (const char* function : {"SkillUpgrade", "CharacterUpgrade", "GemLevel"}) Own(function);
    const std::string& skill = DatabaseManager::SkillDetailList.back()->functionName;
    Player().SkillIsUnlocked[skill] = true;
    // Reads the player anew at each call: levels bought for the skill, levels of the character's
    // stats, and the level of the first gem, which starts at 1.
    const auto levels = [&skill] {
        const std::vector<int>& rows = Player().SkillUpgradesLevels[skill];
        return std::array{std::accumulate(rows.begin(), rows.end(), 0), SumOf(Player().CharacterStats_Levels),
                          Player().Gems[0]->CurrentLevel};
    };
    EndRuns(3);
    EXPECT_EQ(levels(), (std::array{0, 0, 1}));
    EXPECT_TRUE(log.Contains("[Automator] GemLevel: cheapest is slot 0 @ 8 GemCurrency — not affordable"));

    for (const auto currency : {Currencies::LevelPoints, Currencies::CharacterCurrency, Currencies::GemCurrency}) {
        Give(currency, 1e6);
    }
    EndRuns(3);
    // Each shop buys a single level per visit, although a million would pay for more.
    EXPECT_EQ(levels(), (std::array{1, 1, 2}));
    EXPECT_TRUE(log.Contains("[Automator] GemLevel: leveling slot 0 for 8 GemCurrency"));

    // With each of the character's stats at its limit, the same function has to raise the
    // character's own level instead.
    for (const CharacterStatInfo* stat : DatabaseManager::CharacterStatList) {
        Player().CharacterStats_Levels[stat->FunctionName] = CharacterUIManager::GetEffectiveMaxLevel(*stat);
    }
    const int archerLevel = Player().CharacterLevel;
    EndRuns(3);
    EXPECT_EQ(Player().CharacterLevel, archerLevel + 1);
}

}  // namespace
