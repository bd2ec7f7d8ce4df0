/*
 * Checks how currencies, shiny levels and experience reach the player, either at once or held back
 * until the run ends. Some tests call the wallet directly, while others kill monsters in a battle
 * and compare balances before and after its end. Expected values are exact where rounding, capping
 * or the order of multiplication matters. Balances persist within a test, so loops reset them or
 * build on the previous pass.
 */
#include <limits>

#include "rules/database_manager.h"
#include "support/battle_test.h"

using PlayerManagerTest = BattleTest;
using enum Currencies;

TEST_F(PlayerManagerTest, ChangesRoundClampAndAreAnnounced) {
    struct Case {
        Currencies currency;
        double amount;
        bool isMultiplied;
        double balance;
    };
    SetStat("GoldGained", 3);
    // Gold rounds halves to the even number, so 2.5 gives 2 and 3.5 gives 4. A multiplied gain of
    // 2 becomes 2 * 3 = 6, and a loss stops at 0. Gems are capped at 2e9, and only the armored
    // currency keeps its fraction here.
    const Case cases[] = {{Gold, 2.5, false, 2},
                          {Gold, 3.5, false, 4},
                          {Gold, 2, true, 6},
                          {Gold, -5, true, 0},
                          {LevelPoints, 0.5, true, 0},
                          {GemCurrency, 1e30, true, 2e9},
                          {ArmoredCurrency, 0.5, true, 0.5}};
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        Player().SetBalance(each.currency, 0);
        Tracked listener;
        // No balance can be -1, so a missing announcement fails even in the rows that end at 0.
        double seen = -1;
        Wallet().OnCurrencyChange[each.currency].Subscribe(&listener,
                                                           [&] { seen = Player().BalanceOf(each.currency); });
        Wallet().ChangeCurrency(each.currency, each.amount, each.isMultiplied, false);
        EXPECT_EQ(seen, each.balance);
    }
}

TEST_F(PlayerManagerTest, SpendsAllOrNothing) {
    Player().PlayerGold = 99.999995;
    Player().GemCurrency = 4;
    // The enum's zero value is refused even at a price of 0.
    EXPECT_FALSE(Wallet().IsCanSpendCurrency(static_cast<Currencies>(0), 0, true));
    const Affordability refused = Wallet().IsCanSpendCurrencies({100, 5}, {Gold, GemCurrency}, true);
    EXPECT_FALSE(refused.isAllAffordable);
    // Gold of 99.999995 passes for 100, but 4 gems don't cover 5. One shortage refuses the whole
    // purchase, so the gold must stay untouched.
    EXPECT_EQ(refused.isAffordable, (std::vector{true, false}));
    EXPECT_EQ(Player().PlayerGold, 99.999995);

    EXPECT_TRUE(Wallet().IsCanSpendCurrencies({100, 3}, {Gold, GemCurrency}, true).isAllAffordable);
    // Paying 100 from 99.999995 must end at exactly 0, not slightly below.
    EXPECT_EQ(Player().PlayerGold, 0);
    EXPECT_EQ(Player().GemCurrency, 1);
}

TEST_F(PlayerManagerTest, GoldIsHeldFromStageTwenty) {
    for (const int stage : {19, 20}) {
        ReachStage(stage);
        Player().PlayerGold = 0;
        StartEmptyRun();
        Battle().isDoubleGoldRun = Battle().isDoubleLootRun = true;
        Kill(Place());
        // Double gold and double loot multiply to 4. At stage 19 this is paid with the kill, at
        // stage 20 only when the run ends. The run's total counts it immediately in both cases.
        const double gold = 4 * Balance::EnemyGold(stage, false);
        EXPECT_EQ(Player().PlayerGold, stage == 19 ? gold : 0);
        EXPECT_EQ(Player().TotalCurrenciesGained_CurrentRun[Gold], gold);
        Battle().EndRun(true);
        EXPECT_EQ(Player().PlayerGold, gold);
    }
}

TEST_F(PlayerManagerTest, TheCurrenciesOfSpecialMonstersAreAlwaysHeld) {
    SetStat("CharacterCurrencyDrop", 2);
    SetStat("ArmoredDrop_Currency", 5);
    SetStat("OreDrop_GemCurrency", 3);
    SetStat("RichOreMultiplier", 2.5);
    StartEmptyRun();
    Battle().isDoubleLootRun = true;
    using enum EnemyType;
    for (const MonsterKind kind : {MonsterKind{Ghost, 5}, {Ghost, 5, true}, {Armored}, {Ore}, {Ore, 1}}) {
        Kill(Place({300, 0}, kind));
    }
    EXPECT_EQ(Player().CharacterCurrency + Player().ArmoredCurrency + Player().GemCurrency, 0);
    Battle().EndRun(false);
    // The ghost drops 2 and its boss three times that, 6. The doubled loot then applies to the
    // sum.
    EXPECT_EQ(Player().CharacterCurrency, 2 * (2 + 6));
    EXPECT_EQ(Player().ArmoredCurrency, 2 * 5);
    // The rich ore gives 3 * 2.5 = 7.5, cut to 7 before doubling. Doubling first would give 15 and
    // a total of 21 instead of 20.
    EXPECT_EQ(Player().GemCurrency, 2 * (3 + 7));
}

TEST_F(PlayerManagerTest, ThePayoutIsMultipliedFlooredAndNeverNegative) {
    struct Case {
        double multiplier, percentPerStage;
        int highestStage;
        double paid;
    };
    // The held 10.9 is floored after multiplying: 3 * 10.9 = 32.7 pays 32. A multiplier of 0 acts
    // as 1. In the last three rows the 10% per stage counts from stage 40, giving factors of 2,
    // 0.5 and -1, and the negative one pays 0.
    const Case cases[] = {{1, 0, 1, 10}, {0, 0, 1, 10}, {3, 0, 1, 32}, {1, 10, 50, 21}, {1, 10, 35, 5}, {1, 10, 20, 0}};
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        SetStat("AllCurrenciesMultiplier", each.multiplier);
        SetStat("AllCurrenciesGain_PerMaxLevelReached", each.percentPerStage);
        ReachStage(each.highestStage);
        Player().PlayerGold = 100;
        Wallet().HoldReward(Gold, 10.9);
        Wallet().EndRun();
        // The first call empties what was held, so a second must pay nothing more.
        Wallet().EndRun();
        EXPECT_EQ(Player().PlayerGold, 100 + each.paid);
    }
}

TEST_F(PlayerManagerTest, WoundedMonstersPayPartialGold) {
    ReachStage(10);
    SetStat("MonstersDropPartialGold", 100);
    StartEmptyRun();
    Place();
    EnemySelfer& wounded = Place();
    Hit(wounded, wounded.myStats.Health.Value() / 4);
    Battle().EndRun(false);
    // The monster that lost a quarter of its health pays three quarters of its gold. The untouched
    // one must add nothing.
    EXPECT_EQ(Player().PlayerGold, 0.75 * Balance::EnemyGold(10, false));
}

TEST_F(PlayerManagerTest, AShinyKillGainsLevelsUpToItsMaximum) {
    const ShinyInfo& shiny = *DatabaseManager::ShinyDict["Grass"];
    StartEmptyRun();
    Battle().isDoubleLootRun = true;
    Player().ShinyCounts["Grass"] = shiny.MaxLevel - 3;
    // Double loot makes a kill worth two levels. With three left to the maximum, the kills add 2,
    // then 1, then 0, and the run's total counts levels gained rather than kills.
    for (const int found : {2, 3, 3}) {
        Kill(Place({300, 0}, {EnemyType::Slime, shiny.SkinID}));
        EXPECT_EQ(Player().TotalShinyFound_CurrentRun["Grass"], found);
    }
    EXPECT_EQ(Player().ShinyCounts["Grass"], shiny.MaxLevel);
}

TEST_F(PlayerManagerTest, ExperiencePassesSeveralLevelsAndAnyAmountEnds) {
    const int level = Player().PlayerLevel;
    const double twoLevels = Balance::ExpToLevelUpEquation(level + 1, 1) + Balance::ExpToLevelUpEquation(level + 2, 1);
    // Skills are still locked, so this experience is discarded. Were it kept, the same amount
    // below would end beyond level + 2.
    Wallet().GainExp(twoLevels);
    EXPECT_EQ(Player().PlayerExp, 0);

    SetUnlocked(UnlockableSystems::Skills);
    SetStat("SkillCurrencyDrop", 2);
    const int points = Player().LevelPoints;
    Wallet().GainExp(twoLevels + 5);
    EXPECT_EQ(Player().PlayerLevel, level + 2);
    EXPECT_NEAR(Player().PlayerExp, 5, 1e-9);
    // Two levels at 2 points each.
    EXPECT_EQ(Player().LevelPoints, points + 4);

    // Subtracting level costs from infinity never lowers it, so levelling must stop by some other
    // condition and leave a finite remainder.
    Wallet().GainExp(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isfinite(Player().PlayerExp));
}
