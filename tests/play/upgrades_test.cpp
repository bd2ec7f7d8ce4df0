/*
 * Buys from the upgrade buttons and checks their prices, the conditions under which they appear
 * and what a purchase changes. A test brings a button up through its own conditions or by setting
 * its flag, hands out currency and presses it by name. A raw click at the button's position is
 * used where the sale has to be refused, and the balance then shows that nothing was taken.
 * Restart stands between a purchase and its check where the result has to last.
 */
#include <gmock/gmock.h>

#include "progression/upgrades/azrar_manager.h"
#include "progression/upgrades/azrar_selfer.h"
#include "rules/database_manager.h"
#include "run/monsters/enemies_manager.h"
#include "support/game_test.h"

namespace {

class UpgradesTest : public GameTest {
protected:
    // Null when no button of that name stands under AzrarParent, which is how the tests tell that
    // an upgrade is not on offer.
    static AzrarSelfer* ButtonOf(std::string_view name) {
        const Object* button = AzrarManager::instance->AzrarParent->Find(name);
        return button ? button->Get<AzrarSelfer>() : nullptr;
    }

    // Sets the unlock flag directly, so the button appears without its stage or purchase
    // conditions being met.
    void Offer(const std::string& name) {
        Player().AzrarIsUnlocked[name] = true;
        AzrarManager::instance->ShowUnlockedAzrars();
        Wait(0.5);
    }

    // Gives the whole price on top of what the player already holds, matching costs and
    // CostCurrencies by index. The button must already exist, since the result of ButtonOf is
    // dereferenced unchecked.
    void PayFor(const std::string& name) {
        const AzrarSelfer& button = *ButtonOf(name);
        // A copy, because the button's own list changes with the price while currency is being
        // handed out or stats shift.
        const std::vector<double> costs = button.costs;
        for (std::size_t i = 0; i < costs.size(); ++i) Give(button.Info().CostCurrencies[i], costs[i]);
        Press("AzrarSelfer", {name});
    }

    // The unlock check has to follow the new stage, and the refresh and the wait let the buttons
    // catch up before a test looks at them.
    void ReachStage(int stage) {
        Player().MonstersLevel_MaxReached = stage;
        AzrarManager::instance->CheckAzrarUnlocks(false);
        AzrarManager::instance->UpdateAllAzrar();
        Wait(0.5);
    }
};

TEST_F(UpgradesTest, DamageBoughtByPointerAddsEachLevelsIncrementAndSurvivesARestart) {
    const double base = PlayerStats().Damage.Value();
    // Enough for two levels and one gold short of the third, so the third purchase fails by the
    // smallest amount.
    Give(Currencies::Gold, Balance::DamageCost(1) + Balance::DamageCost(2) + Balance::DamageCost(3) - 1);
    Press("AzrarSelfer", {"Damage"});
    Press("AzrarSelfer", {"Damage"});
    EXPECT_FALSE(CanPress("AzrarSelfer", {"Damage"}));
    // This click must buy nothing: after the restart the level is still 2 and the balance still
    // one short of the third price.
    game->Click(ButtonOf("Damage")->Owner().Position());

    Restart();
    EXPECT_EQ(Player().AzrarLevels["Damage"], 2);
    EXPECT_EQ(Player().BalanceOf(Currencies::Gold), Balance::DamageCost(3) - 1);
    EXPECT_EQ(PlayerStats().Damage.Value(), base + Balance::DamageValue(1) + Balance::DamageValue(2));
    Give(Currencies::Gold, 1);
    EXPECT_TRUE(CanPress("AzrarSelfer", {"Damage"}));
}

TEST_F(UpgradesTest, ASpecialButtonComesFirstOpensItsSystemAndIsGoneForGood) {
    EXPECT_FALSE(ButtonOf("Tree"));
    PayFor("Damage");
    ASSERT_TRUE(ButtonOf("Tree"));
    // Index 0 puts it ahead of its siblings, Damage among them.
    EXPECT_EQ(ButtonOf("Tree")->Owner().SiblingIndex(), 0);

    PayFor("Tree");
    EXPECT_TRUE(Player().UnlockedSystems[UnlockableSystems::Tree]);
    EXPECT_FALSE(ButtonOf("Tree"));
    Restart();
    EXPECT_FALSE(ButtonOf("Tree"));
}

// Walks through three stages: one before LevelToShowRed there is no button, from LevelToShowRed on
// it shows the stage it waits for, and at that stage it sells.
TEST_F(UpgradesTest, APreviewNamesItsStageAndSellsNothingUntilThen) {
    const AzrarInfo& skills = *DatabaseManager::AzrarDict["Skills"];
    const int stage = skills.StageCondition()->MonstersLevel;
    Unlock("Tree");
    // Plenty of gold, so that a refusal of the preview comes from the stage and not from the
    // price.
    Give(Currencies::Gold, 1e9);
    ReachStage(skills.LevelToShowRed - 1);
    EXPECT_FALSE(ButtonOf("Skills"));

    ReachStage(skills.LevelToShowRed);
    EXPECT_TRUE(IsShown("Reach stage " + std::to_string(stage)));
    EXPECT_FALSE(CanPress("AzrarSelfer", {"Skills"}));
    game->Click(ButtonOf("Skills")->Owner().Position());
    EXPECT_EQ(Player().BalanceOf(Currencies::Gold), 1e9);

    ReachStage(stage);
    EXPECT_FALSE(AzrarManager::instance->LevelAndExpBar->IsActiveSelf());
    Press("AzrarSelfer", {"Skills"});
    EXPECT_TRUE(AzrarManager::instance->LevelAndExpBar->IsActiveSelf());
}

TEST_F(UpgradesTest, ReducedPricesRoundUpAndNeverFallBelowATwentiethOrOne) {
    AzrarInfo record = *DatabaseManager::AzrarDict["Tree"];
    record.CostEquation = {"1000", "10", "0", "10.5"};
    record.CostCurrencies.assign(4, Currencies::Gold);
    AzrarManager::instance->ShowOneAzrar(record);
    // A reference, so each later check reads the prices as the button has recalculated them after
    // AddStat.
    const std::vector<double>& costs = ButtonOf("Tree")->costs;

    EXPECT_THAT(costs, testing::ElementsAre(1000, 10, 0, 10.5));
    AddStat("Azrar_CostReductionPercent", 25);
    // A quarter off gives 750, 7.5 rounded up to 8, 0 lifted to 1, and 7.875 rounded up to 8.
    // Without a reduction the 0 and the 10.5 above stay as they are.
    EXPECT_THAT(costs, testing::ElementsAre(750, 8, 1, 8));
    AddStat("Azrar_CostReductionPercent", 100);
    // The reductions add up to 125 percent, yet a twentieth of the price remains: 1000 becomes 50,
    // while 10 and 10.5 would fall to about a half and are lifted to 1.
    EXPECT_THAT(costs, testing::ElementsAre(50, 1, 1, 1));
    // Takes away the button made from the local record before that record goes out of scope; costs
    // must not be read after this.
    ButtonOf("Tree")->Owner().DestroyNow();
}

TEST_F(UpgradesTest, WellCurrencyIsSoldOnlyOnceTheWellIsFullAndForAllItsPrices) {
    Unlock("Well");
    EXPECT_FALSE(ButtonOf("GainWellCurrency"));
    Player().WellFillCount = Balance::MaxWellFillCount;
    ReachStage(1);

    const double gold = Balance::GainWellCurrency_Azrar_Cost(1);
    Give(Currencies::Gold, gold);
    // Gold covers one of the prices, so the click must leave it untouched.
    game->Click(ButtonOf("GainWellCurrency")->Owner().Position());
    EXPECT_EQ(Player().BalanceOf(Currencies::Gold), gold);

    PayFor("GainWellCurrency");
    EXPECT_EQ(Player().BalanceOf(Currencies::WellCurrency), 1);
}

TEST_F(UpgradesTest, SpawnButtonsQueueTheirMonsters) {
    for (const auto& [name, type] : {std::pair{"SpawnOre", EnemyType::Ore}, {"SpawnGhost", EnemyType::Ghost}}) {
        Offer(name);
        PayFor(name);
        EXPECT_EQ(EnemiesManager::instance->ForcedSpawnEnemies_FromAzrar.back().type, type);
    }
}

TEST_F(UpgradesTest, UnlockingASystemGrantsItsStartingStats) {
    const std::tuple<const char*, const char*, double> kGrants[] = {
        {"Shiny", "ShinyChance", 0.2},
        {"Items", "ItemsChance", 8},
        {"Heroes", "GhostChance", 0.5},
        {"Gems", "RichOreMultiplier", 2},
        {"Bounties", "ChanceToSpawnBounty", 5},
        {"TreasureChest", "TreasureChance", 0.15},
        {"Automator", "ArmoredDrop_Currency", 1},
    };
    // The systems are unlocked one after another in the same game, so a grant that spilled into a
    // later row's stat would show up there.
    for (const auto& [system, stat, value] : kGrants) {
        Unlock(system);
        EXPECT_NEAR(PlayerStats().TotalOf(stat), value, 1e-6) << system;
    }
    EXPECT_TRUE(Player().GemsIsUnlocked[0]);
    EXPECT_TRUE(Player().isUnlockedAutomator);
}

TEST_F(UpgradesTest, TheLastOfManyButtonsIsReachedByScrolling) {
    for (const AzrarInfo* azrar : DatabaseManager::AzrarList) Offer(azrar->FunctionName);
    const AzrarInfo& last = AzrarManager::instance->ActiveButtons().back()->Info();
    // Makes the price irrelevant: the refusal below ends through scrolling alone, so it comes from
    // the button being out of reach.
    for (const Currencies currency : last.CostCurrencies) Give(currency, 1e300);
    EXPECT_FALSE(CanPress("AzrarSelfer", {last.FunctionName}));

    // The pointer has to rest on the list for the wheel to scroll it.
    game->Point(AzrarManager::instance->ActiveButtons().front()->Owner().Position());
    game->Scroll(-50);
    Wait(0.1);
    EXPECT_TRUE(CanPress("AzrarSelfer", {last.FunctionName}));
}

}  // namespace
