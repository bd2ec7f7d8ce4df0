/*
 * Casts skills at monsters that stand still and works out from the damage they took how often each
 * was struck. LineUp starts an empty run and fills the list of monsters that Cast and Hits rely
 * on, so it comes before both. Stats that a skill reads are set beforehand to make its chances
 * certain or its counts known, and waits then let its links, ticks or slashes play out. The last
 * tests leave the line-up and let each skill, and then its special alone, kill in an ordinary run.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "rules/database_manager.h"
#include "rules/projectile_names.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/skills/skill_bars_manager.h"
#include "run/skills/skills_manager.h"
#include "shell/settings_manager.h"
#include "support/battle_test.h"

using namespace ProjectileNames;
using testing::Each;
using testing::ElementsAre;

namespace {

class SkillsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetUnlocked(UnlockableSystems::Skills);
        SetStat("Timer", kPracticeSeconds);
    }

    // A run whose only monsters stand still at these places, and survive any skill.
    void LineUp(const std::vector<Vec2>& places) {
        ReachStage(kPracticeStage);
        StartEmptyRun();
        for (const Vec2& place : places) {
            // Monsters are appended, so a test that lines up twice has to clear the list first.
            monsters.push_back(&Place(place));
            monsters.back()->isStopUntillNextRun = true;
        }
        Wait(0.5);
    }

    // Places 110 apart from the left: Row(3) gives x = -600, -490 and -380.
    static std::vector<Vec2> Row(int count) {
        std::vector<Vec2> places;
        for (int i = 0; i < count; ++i) places.emplace_back(-600 + 110 * i, 0);
        return places;
    }

    static int Casts() { return Player().TotalSkillsCast_CurrentRun; }

    // The target is the first monster, so the line-up must not be empty.
    void Cast(std::string_view skill) { SkillsManager::instance->CallSkill(Info(skill), monsters[0], {0, 0}, false); }

    // How often each monster of the line-up has been struck by that skill, if by no other.
    std::vector<int> Hits(std::string_view skill) const {
        // Damage taken divided by that of one hit: 30 at 10 a hit makes 3. The damage of a hit is
        // read now, so a stat that changes it between a cast and this call would distort the
        // count.
        const double damage = PlayerStats().DamageCalculation(skill, "damage1").DamageAmount;
        std::vector<int> hits;
        for (const EnemySelfer* monster : monsters) {
            hits.push_back(RoundToInt(DamageTo(*monster) / damage));
        }
        return hits;
    }

    int TotalHits(std::string_view skill) const {
        const std::vector<int> hits = Hits(skill);
        return std::accumulate(hits.begin(), hits.end(), 0);
    }

    static int ProjectilesInFlight() {
        return std::ranges::count_if(ProjectilesManager::instance->ProjectilesParent->Children(), &Object::IsActive);
    }

    std::vector<EnemySelfer*> monsters;
};

TEST_F(SkillsTest, ACastWithoutATargetFallsBackToANearMonsterAndCountsEitherWay) {
    LineUp({{0, 0}});
    SkillsManager& skills = *SkillsManager::instance;
    // The last argument allows the fallback. The first cast may fall back but is too far away, the
    // second is near but may not, and only the third does both; yet all three count as casts.
    skills.CallSkill(Info(kLightningChain), nullptr, {400, 0}, true);
    skills.CallSkill(Info(kLightningChain), nullptr, {60, 0}, false);
    EXPECT_EQ(TotalHits(kLightningChain), 0);
    skills.CallSkill(Info(kLightningChain), nullptr, {60, 0}, true);
    EXPECT_EQ(TotalHits(kLightningChain), 1);
    EXPECT_EQ(Casts(), 3);

    // After the end of the run a cast neither strikes nor counts.
    Battle().EndRun(true);
    Cast(kLightningChain);
    EXPECT_EQ(TotalHits(kLightningChain), 1);
    EXPECT_EQ(Casts(), 3);
}

TEST_F(SkillsTest, TheChainLeapsLinkByLinkAndFurtherWhenEmpowered) {
    LineUp(Row(10));
    SetStat("LC_ChainCount", 4);
    Cast(kLightningChain);
    // The first link lands with the cast itself and the others follow one after another, up to the
    // chain count of 4.
    EXPECT_EQ(TotalHits(kLightningChain), 1);
    Wait(0.1);
    EXPECT_EQ(TotalHits(kLightningChain), 2);
    Wait(1);
    EXPECT_THAT(Hits(kLightningChain), ElementsAre(1, 1, 1, 1, 0, 0, 0, 0, 0, 0));

    SetStat("Well_SkillsChanceForEmpoweredEffects", 100);
    Cast(kLightningChain);
    Wait(1.5);
    // The empowered cast adds one hit to nine monsters, where the plain one reached four.
    EXPECT_THAT(Hits(kLightningChain), ElementsAre(2, 2, 2, 2, 1, 1, 1, 1, 1, 0));
}

TEST_F(SkillsTest, TheChainSkipsAMonsterThatDiedBeforeItsLinkAndEndsAtTheLastInReach) {
    LineUp({{0, 0}, {110, 0}, {220, 0}, {330, 0}, {30000, 0}});
    // More links than there are monsters, so it is reach and not the count that ends the chain.
    SetStat("LC_ChainCount", 10);
    Cast(kLightningChain);
    Kill(*monsters[2]);
    // Hits reads each listed monster, so the dead one is taken out. The four results are then
    // those at 0, 110, 330 and 30000.
    monsters.erase(monsters.begin() + 2);
    Wait(0.25);
    EXPECT_THAT(Hits(kLightningChain), ElementsAre(1, 1, 1, 0));
    Wait(1);
    EXPECT_THAT(Hits(kLightningChain), ElementsAre(1, 1, 1, 0));
}

TEST_F(SkillsTest, ForksComeAtMostHalfOfTheTimeAndStrikeOnlyNewMonsters) {
    LineUp(Row(8));
    SetStat("LC_ChainCount", 4);
    SetStat("LC_ChanceToForkAfterEachChain", 100);
    // Even at a chance of 100 about 30 of the 60 casts should fork. The bounds of 15 and 45 lie
    // nearly four standard deviations from that, so chance alone hardly ever fails the test.
    constexpr int kCasts = 60;
    for (int cast = 0; cast < kCasts; ++cast) Cast(kLightningChain);
    Wait(1);
    // Only a fork from the second monster is long enough to reach anyone, and then just one.
    const auto aboutHalf = testing::AllOf(testing::Gt(kCasts / 4), testing::Lt(kCasts * 3 / 4));
    EXPECT_THAT(Hits(kLightningChain), ElementsAre(kCasts, kCasts, kCasts, kCasts, aboutHalf, 0, 0, 0));
}

TEST_F(SkillsTest, EachLinkAndEachSlashMayCastItsSpecial) {
    LineUp(Row(4));
    SetStat("LC_ChainCount", 4);
    SetStat("LC_ChanceForLightningStrike", 100);
    Cast(kLightningChain);
    Wait(1);
    // The chain itself and one strike for each of its 4 links.
    EXPECT_EQ(Casts(), 1 + 4);

    SetStat("Knight_CallCount", 2);
    SetStat("Knight_ChanceForSpear", 100);
    Cast(kAreaSlash);
    Wait(1);
    // The 5 casts from before, the slash, and a spear for each of its 2 slashes.
    EXPECT_EQ(Casts(), 5 + 1 + 2);
}

TEST_F(SkillsTest, TheDrainTicksForItsTimeAndWithResetsUntilTheRunEnds) {
    LineUp(Row(2));
    SetStat("BloodDrain_Time", 3);
    Cast(kBloodDrain);
    Wait(5);
    // One hit at once and then one each half second: 3 seconds give 1 + 6.
    EXPECT_THAT(Hits(kBloodDrain), Each(1 + 6));

    SetStat("BloodDrain_ChanceToResetAfterFinishing", 100);
    Cast(kBloodDrain);
    Wait(10.4);
    // The 7 earlier hits, 1 at once and 20 in 10 seconds. The wait stops at 10.4 to stay clear of
    // the tick at 10.5.
    EXPECT_THAT(Hits(kBloodDrain), Each(7 + 1 + 20));
    Battle().EndRun(true);
    Wait(3);
    // Of the 28 hits so far, at most one more may follow the end of the run.
    EXPECT_THAT(Hits(kBloodDrain), Each(testing::Le(29)));
}

TEST_F(SkillsTest, TheStrikeHitsItsCircleOrElseItsTarget) {
    LineUp({{0, 0}, {60, 0}, {400, 0}});
    Cast(kLightningStrike);
    Wait(0.3);
    EXPECT_THAT(Hits(kLightningStrike), ElementsAre(1, 1, 0));

    Cast(kLightningStrike);
    // Moved after the cast but before the strike lands, which empties the circle. The target is
    // struck where it now stands, while its neighbour gets nothing.
    for (int i : {0, 1}) monsters[i]->Owner().SetPosition({-500, 0});
    Wait(0.3);
    EXPECT_THAT(Hits(kLightningStrike), ElementsAre(2, 1, 0));
}

TEST_F(SkillsTest, SlashesStayWithThoseWhoStoodInTheCircle) {
    LineUp({{0, 0}, {40, 0}, {400, 0}});
    SetStat("Knight_CallCount", 3);
    Cast(kAreaSlash);
    Wait(0.25);
    EXPECT_THAT(Hits(kAreaSlash), ElementsAre(1, 1, 0));
    // The second and third monsters swap places between slashes. The two slashes still to come
    // follow those chosen at the cast, not whoever is in the circle now.
    monsters[1]->Owner().SetPosition({400, 0});
    monsters[2]->Owner().SetPosition({0, 0});
    Wait(1);
    EXPECT_THAT(Hits(kAreaSlash), ElementsAre(3, 3, 0));
}

// Leaving a run takes its monsters off the field at once, though their objects go only at the frame's end.
TEST_F(SkillsTest, SlashesStillToComeMissTheMonstersOfAnAbandonedRun) {
    SetStat("Knight_CallCount", 5);
    SetStat("ChanceToSpawnMonsterOnDeath", 100);
    // One of these leaves in the frame before the second slash.
    for (int frames = 0; frames < 8; ++frames) {
        SCOPED_TRACE(frames);
        monsters.clear();
        LineUp({{0, 0}, {40, 0}});
        Cast(kAreaSlash);
        Wait(0.22);
        ASSERT_THAT(Hits(kAreaSlash), ElementsAre(1, 1));
        // With one health left, any slash that still reached a monster would kill it and show in
        // the kill count.
        for (EnemySelfer* monster : monsters) monster->myStats.SetCurrentHealth(1);
        game->RunFrames(frames);
        const int kills = Kills();
        SettingsManager::instance->AbandonRun();
        Wait(1);
        EXPECT_EQ(Kills(), kills);
        EXPECT_EQ(Enemies().NumberOfAliveEnemies(), 0);
    }
}

TEST_F(SkillsTest, TheRainAlwaysFallsOnItsTargetAndOnNoEmptyGround) {
    LineUp({{-300, 0}, {0, 0}, {300, 0}});
    // With a single call each target must be struck exactly once, and its neighbours 300 away not
    // at all.
    SetStat("RoA_CallCount", 1);
    for (EnemySelfer* target : monsters) {
        SkillsManager::instance->CallSkill(Info(kRainOfArrows), target, {0, 0}, false);
        Wait(2);
    }
    EXPECT_THAT(Hits(kRainOfArrows), ElementsAre(1, 1, 1));

    SetStat("RoA_CallCount", 9);
    SetStat("RoA_ChanceForTwinFall", 100);
    // ProjectilesInFlight counts every active projectile, so the earlier rains get time to finish
    // first.
    Wait(4);
    ProjectilesManager::instance->ThrottleStartRate = 1e6f;
    Cast(kRainOfArrows);
    Wait(0.25);
    EXPECT_EQ(ProjectilesInFlight(), 2 * 2);
}

TEST_F(SkillsTest, LaunchingSkillsLaunchAsManyProjectilesAsTheyShould) {
    LineUp(Row(3));
    // A chance of 200 means two certain extra spears, hence 3 below.
    SetStat("Spear_ChanceForTwinFall", 200);
    ProjectilesManager::instance->ThrottleStartRate = 1e6f;
    const std::pair<std::string_view, int> launches[] = {
        {kSpear, 3},          {"Fire1_Projectile_Meteor", 1},
        {kDragon, 1},         {"Archer_Ice", ToInt(Info("Archer_Ice")->Parameter("NumberOfShards", 0))},
        {"Archer_Poison", 1}, {"Ninja1_Projectile_Shuriken", 0},
    };
    for (const auto& [skill, count] : launches) {
        // Each count must hold only the projectiles of its own skill.
        ProjectilesManager::instance->DestroyAllProjectiles(false);
        Cast(skill);
        EXPECT_EQ(ProjectilesInFlight(), count) << skill;
    }
}

TEST_F(SkillsTest, TheBarCastsUnlockedSkillsOnTheirCooldownAndBoughtSpecialsOnTheirOwnTimer) {
    SetStat("SkillsCooldown", 10);
    SetStat("CallAllSpecialSkillsEveryXSeconds", 12);
    SetStat("SkillsChanceForAnotherTrigger", 100);
    Player().SkillIsUnlocked["LightningChain"] = Player().SkillIsUnlocked["KnightSlash"] = true;
    // Both specials are bought, but RainOfArrows stays locked, so only the one of KnightSlash may
    // be cast.
    Player().SkillUpgradesLevels["KnightSlash"].back() = Player().SkillUpgradesLevels["RainOfArrows"].back() = 1;
    LineUp({});
    // Measured on the run's own clock, because LineUp has already used up part of it.
    const auto waitUntil = [this](float second) { Wait(second - Battle().TimeSpentInRun); };
    waitUntil(9.5f);
    EXPECT_EQ(Casts(), 0);
    waitUntil(10.5f);
    // Two unlocked skills, each triggered a second time. The special at 12 seconds adds just 1, so
    // it is not repeated.
    EXPECT_EQ(Casts(), 2 * 2);
    waitUntil(12.1f);
    EXPECT_EQ(Casts(), 4 + 1);
}

TEST_F(SkillsTest, CallsForAnyOrAllSkillsReachOnlyUnlockedOnesAndEndWithTheRun) {
    // Keeps the bar from casting on its own during the test.
    SetStat("SkillsCooldown", 1000);
    LineUp({{0, 0}});
    SkillBarsManager& bar = *SkillBarsManager::instance;
    bar.CallARandomUnlockedSkill();
    EXPECT_EQ(Casts(), 0);

    Player().SkillIsUnlocked["LightningChain"] = true;
    bar.CallAllSkills(3, {300, 0});
    Wait(0.5);
    // The three calls are spread over time: two have struck by now and the third comes later.
    EXPECT_THAT(Hits(kLightningChain), ElementsAre(2));
    Wait(2);
    EXPECT_THAT(Hits(kLightningChain), ElementsAre(3));

    bar.CallAllSkills(100, {0, 0});
    // Only the first of the hundred calls gets through before the run ends, which makes 3 + 1.
    Battle().EndRun(true);
    Wait(2);
    EXPECT_THAT(Hits(kLightningChain), ElementsAre(4));
}

TEST_F(SkillsTest, KillsThatCastSkillsThatKillRunThroughACrowdedField) {
    Player().SkillIsUnlocked["LightningChain"] = true;
    // One hit is enough to kill, so each kill can set off the next cast at once.
    AddStat("Damage", Balance::EnemyHealth(kPracticeStage) * 1000);
    SetStat("SkillsChanceToTriggerOnMonsterDeath", 100);
    SetStat("SkillsChanceForAnotherTrigger", 100);
    constexpr int kCrowd = 300;  // far more than may nest
    LineUp(std::vector<Vec2>(kCrowd, {0, 0}));
    // A single cast has to clear the whole crowd through the casts that its kills trigger.
    SkillBarsManager::instance->CallARandomUnlockedSkill();
    Wait(1);
    EXPECT_EQ(Kills(), kCrowd);
}

class EachSkillTest : public SkillsTest, public testing::WithParamInterface<const char*> {};

TEST_P(EachSkillTest, KillsOnItsOwnAndSoDoesItsSpecial) {
    const std::string name = GetParam();
    Player().SkillIsUnlocked[name] = true;
    AddStat("Damage", 1000);
    StartRun();
    EXPECT_EQ(Kills(), 0);
    Wait(8);
    EXPECT_GT(Kills(), 0);

    Battle().EndRun(true);
    Wait(3);
    // Puts the ordinary cast far beyond the 8 seconds waited, so that the kills must come from the
    // special, cast every 2 seconds.
    SetStat("SkillsCooldown", 1000);
    SetStat("CallAllSpecialSkillsEveryXSeconds", 2);
    Player().SkillUpgradesLevels[name].back() = 1;
    Battle().StartRun();
    Wait(8);
    EXPECT_GT(Kills(), 0);
}

INSTANTIATE_TEST_SUITE_P(Skills, EachSkillTest,
                         testing::Values("LightningChain", "RainOfArrows", "KnightSlash", "VampireExplosion"));

}  // namespace
