/*
 * Estimates the odds of shiny rarities and skins by drawing many times and comparing the observed
 * share with the expected one. Unlocks, stats, owned counts and the farmed shiny are changed
 * between samples, and these settings add up within a test, so the order of its steps matters.
 */
#include <gmock/gmock.h>

#include "rules/database_manager.h"
#include "support/battle_test.h"

namespace {

using enum ShinyRarity;

constexpr int kDraws = 20000;
// At 20000 draws the standard deviation of a share is at most about 0.0035, so this allows more
// than three of them.
constexpr double kTolerance = 0.012;

class ShinyPicksTest : public BattleTest {
protected:
    static const ShinyInfo& Named(std::string_view name) { return *DatabaseManager::ShinyDict[name]; }

    static double ShareOf(auto isHit) {
        int hits = 0;
        for (int i = 0; i < kDraws; ++i) hits += isHit();
        return static_cast<double>(hits) / kDraws;
    }
    static double RarityShare(bool isSlime, ShinyRarity rarity) {
        return ShareOf([=] { return Enemies().GetShinyRarity(isSlime) == rarity; });
    }
    static double SkinShare(const ShinyInfo& shiny) {
        return ShareOf([&] { return Enemies().GetShinySkinID(true, shiny.Rarity) == shiny.SkinID; });
    }

    static void Farm(const char* name) {
        SetStat("Well_ShinyCanBeChosenToFarm", 100);
        Player().SelectedShiny = name;
    }
};

// What a chance becomes when a miss is drawn once more.
double WithSecondChance(double chance) {
    // For example, 0.08 becomes 0.08 + 0.92 * 0.08 = 0.1536.
    return chance + (1 - chance) * chance;
}

TEST_F(ShinyPicksTest, RaritiesFollowTheirUnlocksTheRarityStatAndTheFarmedShiny) {
    SetStat("ShinyRare_CanBeFoundInRun", 1);
    EXPECT_EQ(RarityShare(true, Normal), 1);
    SetStat("ShinyRare_CanBeFoundInRun", 2);
    EXPECT_NEAR(RarityShare(false, Rare), 60.0 / 585, kTolerance);

    SetStat("ShinyEpic_CanBeFoundInRun", 2);
    SetStat("ShinyRarity", 100);
    EXPECT_NEAR(RarityShare(true, Epic), 10.0 / 125, kTolerance);
    Farm("Angel");
    EXPECT_NEAR(RarityShare(true, Epic), WithSecondChance(10.0 / 125), kTolerance);
}

TEST_F(ShinyPicksTest, SomeSkinsWaitForTheirTimeAndSomeGetASecondChance) {
    const double favouredGrass = SkinShare(Named("Grass"));
    Player().ShinyCounts["Grass"] = 20;
    const double plainGrass = SkinShare(Named("Grass"));
    // Both sides are sampled, and an error in the plain share can nearly double in the formula,
    // hence the wider margin.
    EXPECT_NEAR(favouredGrass, WithSecondChance(plainGrass), 2 * kTolerance);

    ReachStage(22);
    // The comparison with zero is exact: a single draw of a locked skin fails it.
    for (const char* name : {"Fire", "Evil"}) EXPECT_EQ(SkinShare(Named(name)), 0) << name;
    ReachStage(23);
    SetUnlocked(UnlockableSystems::Towers);
    for (const char* name : {"Fire", "Evil"}) EXPECT_GT(SkinShare(Named(name)), 0) << name;

    Farm("Bird");
    // The plain share measured for Grass serves for Bird too, which requires equal basic odds for
    // both.
    EXPECT_NEAR(SkinShare(Named("Bird")), WithSecondChance(plainGrass), 2 * kTolerance);
}

}  // namespace
