/*
 * Checks stats on three levels: one value with its parts and caps, a sheet that finds its stats by
 * name, and the player's sheet with the damage built on it. Most changes go through ChangeAStat,
 * which alters one part of a stat and brings its total up to date; on the player's sheet, hooks
 * and events follow. StartGame makes a new player, so a test sets its stats after that call.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "rules/hooks.h"
#include "rules/rules_test.h"
#include "rules/stats/enemy_stats_data.h"

namespace {

using enum StatsProperties;
using testing::ElementsAre;

// The type of flat picks the kind of stat: 3 tests an int, 0.125f a float and 10.0 a double. Caps
// come in with stat.
template <class T>
T TotalOf(T flat, float additive = 0, NumericStat<T> stat = {}) {
    stat.Flat.SetOnlyValue(flat);
    stat.AdditiveIncreases.SetOnlyValue(additive);
    stat.CalculateTotal();
    return stat.Value();
}

TEST(StatValues, TotalsRoundHalfToEvenAndKeepToTheirCaps) {
    // 3 raised by 50 percent is 4.5 and goes to the even 4, while 7.5 goes to 8. Ints stop 1000
    // short of the type's largest value. An increase of -120 percent would turn the 10 negative,
    // but a tenth of it remains. The doubles keep two decimals at 999 and none at 1001.
    EXPECT_EQ(TotalOf(3, 50), 4);
    EXPECT_EQ(TotalOf(5, 50), 8);
    EXPECT_EQ(TotalOf(2'000'000'000, 100), 2147482647);
    EXPECT_EQ(TotalOf(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(TotalOf(10.0f, -120), 1);
    EXPECT_EQ(TotalOf(NAN), 0);
    EXPECT_EQ(TotalOf(999.125), 999.12);
    EXPECT_EQ(TotalOf(1001.5), 1002);
    EXPECT_EQ(TotalOf(-1000.5, 0, StatsDouble({-5000, 0})), -1000);
    EXPECT_EQ(TotalOf(80.0, 0, StatsDouble({0, 50})), 50);
    EXPECT_EQ(TotalOf(1e200, 0, StatsDouble({0, 1e100})), 1e200);
}

struct MixedSheet : StatsData {
    void RegisterStats(Registrar& registrar) override {
        registrar("Count", Count);
        registrar("Speed", Speed);
        registrar("Flag", Flag);
        registrar("Row", Row);
        registrar("Named", Named);
    }

    StatsInt Count;
    StatsFloat Speed;
    StatsBool Flag;
    std::vector<StatsFloat> Row{2};
    SerializableDictionary<std::string, StatsFloat> Named{{"Fire", {}}};
};

TEST(StatSheet, AppliesAndUndoesEveryKindOfChange) {
    struct Step {
        const char* stat;
        StatsProperties kind;
        double value;
        bool isAdd;
        double total;
    };
    // One sheet goes through the steps, so a total builds on those before it.
    // SetMultiplicativeOnly 3 gives 10 * 0.4 * 3 = 12, and SetAdditiveOnly 100 replaces the -60
    // percent: 10 * 2 * 3 = 60. Count cuts decimals off; its flat part falls to -2 while the total
    // stops at 0, which is why adding 3 yields 1. Flag goes on even when 0 is added.
    const Step steps[] = {
        {"Speed", Flat, 10, true, 10},
        {"Speed", Multiplicative, 25, true, 12.5},
        {"Speed", Multiplicative, 25, false, 10},
        {"Speed", Additive, -120, true, 1},
        {"Speed", Additive, -60, false, 4},  // Counted from -120, not from the cap.
        {"Speed", SetMultiplicativeOnly, 3, false, 12},
        {"Speed", SetAdditiveOnly, 100, false, 60},
        {"Speed", SetFlatOnly, 1, false, 6},
        {"Speed", SetFlat_And_ResetAddMulti, 7, false, 7},
        {"Count", Flat, 2.9, true, 2},
        {"Count", SetFlatOnly, -2.9, true, 0},
        {"Count", Flat, 3, true, 1},
        {"Count", Flat, 1e30, true, 2147482624},  // The cap, in single precision.
        {"Flag", Additive, 0, true, 1},
        {"NamedFire", Flat, 4, true, 4},
    };
    MixedSheet sheet;
    EXPECT_THROW(sheet.ChangeAStat("Speed", Flat, 1, true), std::out_of_range);
    sheet.Init();
    for (const Step& step : steps) {
        sheet.ChangeAStat(step.stat, step.kind, step.value, step.isAdd);
        EXPECT_EQ(sheet.TotalOf(step.stat), step.total) << "step " << &step - steps;
    }
}

TEST(StatSheet, AListsNameChangesAllItsElementsAlsoAfterItHasGrown) {
    MixedSheet sheet;
    sheet.Init();
    sheet.ChangeAStat("Row", Flat, 1, true);
    // Growing moves the elements to new memory, so the names have to be registered again before
    // the next change. What the old elements hold must survive that: Row[1] reaches 1 + 2 = 3.
    sheet.Row.resize(50);
    sheet.CreateTheStatsDict_ForListsThatAddedMoreElementsInNewPatches();
    sheet.ChangeAStat("Row", Flat, 2, true);
    EXPECT_EQ(sheet.Row[1].Value(), 3);
    EXPECT_EQ(sheet.Row[49].Value(), 2);
}

class StatsTest : public RulesTest {
protected:
    // Everything that the change sets off, in order.
    std::vector<std::string> Change(std::string_view stat, double value) {
        calls.clear();
        PlayerStats().ChangeAStat(stat, Flat, value, true);
        return calls;
    }

    // Takes any arguments, so it fits events and hooks of different signatures. It captures the
    // fixture, which therefore has to outlive the calls.
    auto Noting(std::string name) {
        return [this, name](auto...) { calls.push_back(name); };
    }

    static double Hit(std::string_view source, std::string_view key = "damage1") {
        return PlayerStats().DamageCalculation(source, key).DamageAmount;
    }

    std::vector<std::string> calls;
};

TEST_F(StatsTest, AMonsterKeepsItsWoundsThroughAChangeOfHealth) {
    Player().MonstersLevel = 7;
    EnemyStatsData monster;
    monster.InitEnemyStats(true);
    EXPECT_EQ(monster.CurrentHealth(), 240);
    monster.SetCurrentHealth(60);
    // A percentage keeps the share of health: 60 of 240 becomes 120 of 480. A flat gain is added
    // instead: the 10 below, doubled by the 100 percent, is 20, hence 140.
    monster.ChangeAStat("Health", Multiplicative, 100, true);
    EXPECT_EQ(monster.CurrentHealth(), 120);
    monster.ChangeAStat("Health", Flat, 10, true);
    EXPECT_EQ(monster.CurrentHealth(), 140);
    monster.SetCurrentHealth(-20);
    EXPECT_EQ(monster.CurrentHealth(), 0);
    monster.InitEnemyStats(false);
    EXPECT_EQ(monster.CurrentHealth(), 120);
}

TEST_F(StatsTest, ANewPlayerHasTheBaseValues) {
    EXPECT_EQ(PlayerStats().StatsDict.size(), 193u);
    EXPECT_EQ(PlayerStats().Timer.Value(), 10);
    EXPECT_EQ(PlayerStats().Debuff_GoldMultiplier.Value(), 1.5f);
    EXPECT_TRUE(PlayerStats().TowerQuick_CanBeFoundInRun.IsOn());
    EXPECT_EQ(PlayerStats().Spear_DamageIncreasePerChain.Value(), 0);
    Change("NumberOfMonsters", 200);
    EXPECT_EQ(PlayerStats().NumberOfMonsters.Value(), 100);

    BuildSettings::current.isMobile = true;
    // The base values are chosen when the player is made, so the other platform needs a new
    // player.
    DatabaseManager::AssignNewPlayerData();
    EXPECT_EQ(PlayerStats().Timer.Value(), 12);
}

TEST_F(StatsTest, AChangeRefreshesWhatDependsOnItInOrder) {
    const Object& listener = Make("{}");
    PlayerStats().OnStatsUpgrade.Subscribe(&listener, Noting("changed"));
    PlayerStats().OnAttackSpeedUpgrade.Subscribe(&listener, Noting("speed"));
    Hooks().TriggerEventsFromOutside = Noting("gold");
    Hooks().RefreshAllAzrarCosts = Noting("prices");
    Hooks().RefreshAllStats = Noting("archer rows");
    // Not expected below; a call would show up as an extra entry.
    Hooks().RefreshCharacterLevelUI = Noting("archer level");
    // Notes the multiplier as it is at the call: one call comes before the change, at 1, and one
    // after it, at 2.
    Hooks().PurchasedResetEffectOfGems = [&](bool isAfter) {
        calls.push_back(fmt::format("{} at {:g}", isAfter, PlayerStats().Well_GemsFirstLevelsEffectMultiplier.Value()));
    };
    Hooks().ApplyArmoredShinyMainStatMultiplierDelta = [&](double from, double to) {
        calls.push_back(fmt::format("{:g} to {:g}", from, to));
    };

    EXPECT_THAT(Change("MouseAttackSpeed", 1), ElementsAre("speed", "changed"));
    EXPECT_THAT(Change("Azrar_CostReductionPercent", 1), ElementsAre("gold", "prices", "changed"));
    EXPECT_THAT(Change("AdditionalMaxLevelOfCharacterStats", 1), ElementsAre("archer rows", "changed"));
    EXPECT_THAT(Change("Well_GemsFirstLevelsEffectMultiplier", 1), ElementsAre("false at 1", "true at 2", "changed"));
    EXPECT_THAT(Change("ArmoredShinyMainStatMultiplier", 0), ElementsAre("changed"));
    EXPECT_THAT(Change("ArmoredShinyMainStatMultiplier", 0.5), ElementsAre("1 to 1.5", "changed"));
}

TEST_F(StatsTest, UnlocksRaiseFlagsAndABetterYieldPaysBack) {
    Change("TowerGold_CanBeFoundInRun", -1);
    Change("IsUnlockedMythicRarity", 100);
    EXPECT_TRUE(Player().isJustUnlockedGoldTower);
    EXPECT_FALSE(Player().isJustUnlockedAoETower);
    EXPECT_EQ(Player().isJustUnlockedMythicItem, 1);

    double paid = 0;
    Hooks().ChangeCurrency = [&](Currencies, double amount, bool, bool) { paid += amount; };
    Player().PlayerLevel = 12;
    // The rise by 2 pays 2 * 12 levels = 24 at once. The change by 0 pays nothing, and the two
    // falls take nothing back.
    for (const double change : {0, 2, -1, -1}) Change("SkillCurrencyDrop", change);
    EXPECT_EQ(paid, 24);
    EXPECT_EQ(Player().TotalCurrenciesGained_FullGame[Currencies::LevelPoints], 24);
}

TEST_F(StatsTest, DamageMultipliesRollsAndCountsAndRoundsUp) {
    SetStat("Damage", 12.01);
    EXPECT_EQ(Hit("mouse"), 13);
    EXPECT_EQ(PlayerStats().DamageCalculationBase_NoRandom("mouse", "damage1"), 12.01);

    SetStat("Damage", 10);
    // Chances of 100 or more make the rolls certain, and 200 still doubles just once: 10 * 2 * 3,
    // times 2 for the mouse, is 120. The factor per tower has no effect until towers are alive
    // further down.
    SetStat("ChanceForDoubleDamage", 200);
    SetStat("ChanceForTripleDamage", 100);
    SetStat("MouseProjectile_DamageMultiplier", 2);
    SetStat("DamageMultiplier_PerTowerOnField", 50);
    EXPECT_EQ(Hit("mouse"), 120);
    EXPECT_EQ(Hit("mouse", "damage2"), 240);
    EXPECT_EQ(Hit("Archer_Ice", "damage2"), 120);

    SetStat("DamageMultiplier_PerKillThisRun", 2.5);
    SetStat("DamageMultiplier_PerSecondInTimer", 5);
    Player().TotalMonstersKilled_CurrentRun = 40;
    Hooks().AliveTowersCount = [] { return 4; };
    // 40 kills at 2.5 percent give the factor 2, the timer's 10 seconds at 5 percent give 1.5, and
    // 4 towers at 50 percent give 3.
    EXPECT_EQ(Hit("mouse"), 120 * 2 * 1.5 * 3);
    EXPECT_EQ(PlayerStats().ShownPerCountFactor(), 1.5);
}

TEST_F(StatsTest, SkillsAndTowersTakeTheSkillFactors) {
    Define("ProjectileInfos/Archer1_Projectile_RoA", R"({"Parameters": {"damage1": 0.5}})");
    StartGame();
    SetStat("RoA_DamageIncreaseForEachCallCount", 10);
    SetStat("Skills_DamageMultiplier", 2);
    SetStat("SkillsMoreDamageMultiplier", 1.5);
    SetStat("LightningStrike_ChanceToDealTripleDamage", 100);
    // 0.5 from the record times 2 and 1.5 from the skill stats is 1.5; 1.3 is 1 plus three times
    // the 10 percent.
    EXPECT_EQ(PlayerStats().DamageCalculationBase_NoRandom("Archer1_Projectile_RoA", "damage1"), 1.5 * 1.3f);
    EXPECT_EQ(Hit("Lightning2_Projectile_LStrike"), 9);
    // The stat works as a switch: at 50 the tower goes without the skill factors, and at 51 it
    // gets both in full, 2 * 1.5 = 3.
    SetStat("IsTowersGainDamageMultiplierOfSkills", 50);
    EXPECT_EQ(Hit("TowerAoE_Projectile"), 1);
    SetStat("IsTowersGainDamageMultiplierOfSkills", 51);
    EXPECT_EQ(Hit("TowerAoE_Projectile"), 3);

    const Log::Capture log;
    EXPECT_EQ(PlayerStats().GetChainCount("Archer1_Projectile_RoA"), 3);
    EXPECT_TRUE(log.Contains("No Chain Count for Archer1_Projectile_RoA"));
}

}  // namespace
