/*
 * Fires projectiles of many kinds at practice dummies and monsters, and checks their headings,
 * lifetimes and damage while the game runs frame by frame. The fixture starts an empty run, the
 * helpers place a target and launch a shot, and the tests then wait for a time or a condition.
 * Damage is compared with the value the player's stats compute, so changes in balance don't break
 * the expectations. Shots are pooled objects, so their state is read before they are launched
 * again.
 */
#include <gmock/gmock.h>

#include "root/helpers/geometry.h"
#include "run/field/tower_selfer.h"
#include "run/field/towers_manager.h"
#include "run/projectiles/projectile_mover.h"
#include "support/battle_test.h"

using testing::AnyOf;
using testing::ElementsAre;
using enum MultipleProjectileFormation;

class ProjectileTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The timer has to be set before the run starts, so that waiting doesn't end it.
        SetStat("Timer", kPracticeSeconds);
        SetStat("Damage", 100);
        StartEmptyRun();
    }

    // A dummy with the centre of its body at that point.
    static EnemySelfer& PlaceTarget(Vec2 center) {
        EnemySelfer& dummy = PlaceDummy(center);
        // A dummy is placed by its feet, and its body centre lies some offset away. Subtracting
        // the centre from twice the wanted point moves the feet back by that offset: for a point
        // at 0 and a centre at 40, they go to -40.
        dummy.Owner().SetPosition(2.0f * center - dummy.GetPosition(false, false));
        return dummy;
    }

    // Its counts are the test's to set.
    static ProjectileSelfer& Shoot(std::string_view kind, Vec2 from, Vec2 to, TowerSelfer* tower = nullptr) {
        // Clearing the field first guarantees that the shot at index 0 is the new one.
        Projectiles().DestroyAllProjectiles(false);
        Projectiles().FireProjectile(from, to, Info(kind), GMP, 1, 0, false, tower);
        return *Flying().at(0);
    }

    static double ArrowDamage(std::string_view source = "Archer_Normal") {
        const double factor = PlayerStats().Archer_DamageMultiplier.Value();
        return std::ceil(PlayerStats().DamageCalculationBase_NoRandom(source, "damage1", factor));
    }
    // Damage counted in arrows, so 2 means two full hits.
    static double HitsOn(const EnemySelfer& dummy) { return DamageTo(dummy) / ArrowDamage(); }

    static int HeadingOf(const ProjectileSelfer& shot) {
        // The remainder turns a heading that rounds to 360 into 0.
        return RoundToInt(FunctionsNeeded::CalculateAngle(shot.Owner().Require<ProjectileMover>().Heading())) % 360;
    }
    static std::vector<int> Burst(MultipleProjectileFormation formation, int count) {
        Projectiles().DestroyAllProjectiles(false);
        Projectiles().FireProjectile({0, 0}, {0, 100}, Info("Archer_Normal"), formation, count);
        std::vector<int> headings;
        for (const ProjectileSelfer* shot : Flying()) headings.push_back(HeadingOf(*shot));
        std::ranges::sort(headings);
        return headings;
    }

    void WaitUntil(auto isDone) {
        // The limit of 600 frames turns a condition that never comes true into a failure instead
        // of a hang.
        for (int frame = 0; frame < 600 && !isDone(); ++frame) game->RunFrames(1);
        EXPECT_TRUE(isDone());
    }
    // Where a bouncing projectile comes down, time after time.
    std::vector<Vec2> Landings(ProjectileSelfer& shot, int bounces) {
        std::vector<Vec2> landings;
        // Landing takes one off the counter, so this waits for it to drop below each value in
        // turn. With 2 bounces it records three landings, the last of which takes the counter to
        // -1 and kills the shot.
        for (shot.RemainingBounce = bounces; bounces >= 0; --bounces) {
            WaitUntil([&] { return shot.RemainingBounce < bounces; });
            landings.push_back(shot.Owner().Position());
        }
        EXPECT_TRUE(shot.isDead);
        return landings;
    }
};

TEST_F(ProjectileTest, BurstsFlyInTheirFormation) {
    const int step = RoundToInt(Info("Archer_Normal")->angleIncrement);
    EXPECT_THAT(Burst(GMP, 3), ElementsAre(90 - step, 90, 90 + step));
    // Two shots can't be spread evenly around a centre arrow, so one flies straight and the other
    // may go to either side.
    EXPECT_THAT(Burst(GMP, 2), AnyOf(ElementsAre(90 - step, 90), ElementsAre(90, 90 + step)));
    // The ring may start at any angle, so only the quarter turns between its shots are checked.
    const std::vector<int> ring = Burst(Circular, 4);
    EXPECT_THAT(ring, ElementsAre(ring.at(0), ring[0] + 90, ring[0] + 180, ring[0] + 270));
    EXPECT_TRUE(Burst(Circular, 0).empty());
    EXPECT_TRUE(Burst(Volley, 3).empty());
}

TEST_F(ProjectileTest, TheThrottleDropsWholeBurstsButNoDamage) {
    const EnemySelfer& dummy = PlaceTarget({300, 0});
    const auto fire = [] { Projectiles().FireProjectile({0, 0}, {300, 0}, Info("Archer_Normal"), GMP, 1); };
    // With no time passing between them, many of these 29 requests are refused. The one fired
    // after the wait must carry the remaining debt, for 30 arrows' damage in total.
    for (int i = 0; i < 29; ++i) fire();
    EXPECT_LT(Flying().size(), 20u);
    Wait(3);
    fire();
    Wait(1);
    EXPECT_NEAR(HitsOn(dummy), 30, 0.1);
}

TEST_F(ProjectileTest, TheEndOfTheRunClearsTheFieldAndStopsAimedFire) {
    // An orbiting shot doesn't leave by itself, so only the end of the run can clear it.
    Shoot("TowerCircle_Projectile", {200, 0}, {0, 0});
    Battle().EndRun(true);
    Projectiles().FireProjectile({0, 0}, {100, 0}, Info("Archer_Normal"), GMP, 1);
    EXPECT_TRUE(Flying().empty());
    // This overload takes an explicit direction and still fires after the run.
    Projectiles().FireProjectile({0, 0}, {100, 0}, {1, 0}, Info("Archer_Normal"), GMP, 1);
    EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(ProjectileTest, AShotWhoseKillEndsTheRunReturnsToThePoolOnce) {
    EndRunOnDeathOf(Place({300, 0}));
    // The kill ends the run, which clears the field while this shot is still handling its hit. The
    // extra pierce would otherwise let it fly on.
    Shoot("Archer_Normal", {0, 30}, {300, 30}).RemainingPierce = 1;
    Wait(1);
    ASSERT_FALSE(Battle().isRunStarted);
    // A shot returned to the pool twice could be handed out twice, and the burst would then show
    // fewer than three.
    Projectiles().FireProjectile({0, 0}, {100, 0}, {1, 0}, Info("Archer_Normal"), GMP, 3);
    EXPECT_EQ(Flying().size(), 3u);
}

TEST_F(ProjectileTest, StrikesAMonsterThatWalkedAwayAndPassesOneThatDied) {
    EnemySelfer& first = PlaceTarget({200, 0});
    const EnemySelfer& second = PlaceTarget({500, 0});
    Shoot("Archer_Normal", {-300, 0}, {0, 0});
    // The monster leaves the line of fire after the launch and must be struck all the same, so
    // moving away isn't an escape.
    first.Owner().SetPosition(first.GroundPosition() + Vec2{0, 200});
    Wait(1);
    EXPECT_EQ(HitsOn(first), 1);

    EnemySelfer& doomed = PlaceTarget({200, 0});
    Shoot("Archer_Normal", {-300, 0}, {0, 0});
    // The target dies in flight, so the arrow must keep its hit for the dummy behind it.
    Kill(doomed);
    Wait(1);
    EXPECT_EQ(HitsOn(second), 1);
}

TEST_F(ProjectileTest, EachHundredPercentOfPierceReachesOneMoreMonster) {
    // A pierce of 200 means two monsters beyond the first, so three of the four are struck.
    SetStat("Archer_Pierce", 200);
    std::vector<EnemySelfer*> row;
    for (const float x : {-200, 0, 200, 400}) row.push_back(&PlaceTarget({x, 0}));
    Shoot("Archer_Normal", {-500, 0}, {0, 0});
    Wait(1);
    for (const int i : {0, 1, 2, 3}) EXPECT_EQ(HitsOn(*row[i]), i < 3 ? 1 : 0) << i;
}

TEST_F(ProjectileTest, ChainsToTheNearestMonsterNotYetStruck) {
    SetStat("Archer_Chain", 200);
    // From the first dummy the nearest is 200 away. From there the third is 400 away and the
    // fourth about 707, so the two chains end at the third.
    const std::vector dummies{&PlaceTarget({0, 0}), &PlaceTarget({0, 200}), &PlaceTarget({400, 200}),
                              &PlaceTarget({500, -300})};
    Shoot("Archer_Normal", {-500, 0}, {0, 0});
    Wait(2);
    for (const int i : {0, 1, 2, 3}) EXPECT_EQ(HitsOn(*dummies[i]), i < 3 ? 1 : 0) << i;
}

TEST_F(ProjectileTest, AChainWithNowhereToGoStrikesTheSameMonsterOnceMore) {
    SetStat("Archer_Chain", 300);
    const EnemySelfer& lonely = PlaceTarget({0, 0});
    Shoot("Archer_Normal", {-500, 0}, {0, 0});
    Wait(1);
    // Three chains are available, yet a lone monster takes only the first hit and one repeat.
    EXPECT_EQ(HitsOn(lonely), 2);
}

TEST_F(ProjectileTest, BouncesOffEachWallUntilItsBouncesAreSpent) {
    SetStat("Archer_Bounce", 100);
    // The top and bottom walls flip the vertical part of the heading, 45 to 315, and the side
    // walls the horizontal part, 45 to 135.
    for (const auto& [from, in, out] : {std::tuple{Vec2{-200, 100}, 45, 315},
                                        {Vec2{-200, -200}, 315, 45},
                                        {Vec2{600, -200}, 45, 135},
                                        {Vec2{-600, -200}, 135, 45}}) {
        const ProjectileSelfer& shot = Shoot("Archer_Normal", from, from + UnitVector(in * kDegToRad));
        WaitUntil([&] { return shot.RemainingBounce == 0; });
        EXPECT_EQ(HeadingOf(shot), out);
        WaitUntil([&] { return shot.isDead; });
        // The only bounce takes the counter to 0, and the next wall takes it to -1 and ends the
        // flight.
        EXPECT_EQ(shot.RemainingBounce, -1);
        WaitUntil([&] { return !shot.Owner().IsActive(); });
    }
}

TEST_F(ProjectileTest, AGrazingShotComesBackFromASideWall) {
    SetStat("Archer_Bounce", 100);
    for (const float side : {-1, 1}) {
        // The path drifts 90 sideways over a climb of 770, so it meets the side wall at a shallow
        // angle. Reaching -1 takes two walls, which proves that the shot came back into the field.
        const ProjectileSelfer& shot = Shoot("Archer_Normal", {side * 790, -370}, {side * 880, 400});
        WaitUntil([&] { return shot.isDead; });
        EXPECT_EQ(shot.RemainingBounce, -1) << "it never met the top wall";
    }
}

// Every attack aims there.
TEST_F(ProjectileTest, AShotAtThePointWhereAMonsterStandsHitsIt) {
    for (const EnemyType type : EnumValues<EnemyType>()) {
        for (const bool isBoss : {false, true}) {
            const MonsterKind kind{type, type == EnemyType::Ghost ? 5 : 0, isBoss};
            const EnemySelfer& dummy = PlaceDummy({0, 0}, kind);
            // The shot is aimed at the feet, not at the body centre, so the body of every type and
            // size has to reach down to that line.
            Shoot("Mouse_Projectile", {-300, 0}, dummy.GroundPosition());
            Wait(0.5);
            EXPECT_GT(DamageTo(dummy), 0) << kind.PoolKey();
            Enemies().DeSpawnAllEnemies();
        }
    }
}

TEST_F(ProjectileTest, ArcsHopShorterEachTimeAndStayInsideTheWalls) {
    const std::vector<Vec2> hops = Landings(Shoot("VampireExpBat_Projectile", {-600, 0}, {0, 0}), 2);
    // Each hop is half as long as the one before, 240 and then 120. The margins cover landings
    // that fall between frames.
    EXPECT_NEAR(Distance(hops[0], hops[1]), 240, 15);
    EXPECT_NEAR(Distance(hops[1], hops[2]), 120, 11);

    const float wall = -420;
    // The first landing is 80 from the wall, too close for a full hop, so the next one must stop
    // 12 inside it, at -408.
    EXPECT_NEAR(Landings(Shoot("VampireExpBat_Projectile", {0, 200}, {0, wall + 80}), 1)[1].y, wall + 12, 11);
}

TEST_F(ProjectileTest, AFallHitsTheNearestMonsterAtEachLanding) {
    const EnemySelfer& near = PlaceTarget({0, 10});
    const EnemySelfer& far = PlaceTarget({0, 300});
    // One bounce means two landings, hence twice the damage on the near dummy.
    Landings(Shoot("Meteor_Projectile", {0, 600}, {0, 0}), 1);
    EXPECT_EQ(DamageTo(near), 2 * PlayerStats().DamageCalculation("Fire1_Projectile_Meteor", "damage1").DamageAmount);
    EXPECT_EQ(DamageTo(far), 0);
}

TEST_F(ProjectileTest, FlightsOfNoLengthArriveAtOnceOrStayInPlace) {
    const Vec2 spot{120, -80};
    for (const char* kind : {"Meteor_Projectile", "VampireExpBat_Projectile", "TowerCircle_Projectile"}) {
        SCOPED_TRACE(kind);
        // Start and target coincide, so a direction worked out by dividing by the distance would
        // not be finite. The other two kinds arrive and die, while the orbit goes on with radius
        // 0.
        const ProjectileSelfer& shot = Shoot(kind, spot, spot);
        game->RunFrames(3);
        EXPECT_LE(Distance(shot.Owner().Position(), spot), 10);
        EXPECT_TRUE(std::isfinite(shot.Owner().Angle()));
        EXPECT_EQ(shot.isDead, shot.myInfo->MotionBehaviour != ProjectileMotionBehaviour::Circular);
    }
}

TEST_F(ProjectileTest, AnOrbitStrikesOnEveryLap) {
    const EnemySelfer& dummy = PlaceTarget({-200, 0});
    const ProjectileSelfer& blade = Shoot("TowerCircle_Projectile", {200, 0}, {0, 0});
    // Two laps of radius 200 at the tower-scaled speed. The dummy sits opposite the start and is
    // passed after half a lap and after one and a half, well away from the end of the wait.
    Wait(2 * 2 * kPi * 200 / (blade.myInfo->speed * PlayerStats().TowersAttackSpeedMultiplier.Value()));
    EXPECT_EQ(DamageTo(dummy), 2 * PlayerStats().DamageCalculation("TowerCircle_Projectile", "damage1").DamageAmount);
}

TEST_F(ProjectileTest, ABlastDealsOneRollToAllInItsRadiusEvenUnseen) {
    Player().EffectsAmount = 0;
    // A chance of 250 must still only double the damage. A certain double also makes the expected
    // value exact.
    SetStat("ChanceForDoubleDamage", 250);
    // The second dummy is about 95 from the impact and inside the blast, the third is far outside.
    const std::vector dummies{&PlaceTarget({0, 0}), &PlaceTarget({-30, 90}), &PlaceTarget({500, 0})};
    EXPECT_FALSE(Shoot("Archer_Explosive", {-500, 0}, {0, 0}).isShowGFX);
    Wait(1);
    const double doubled = 2 * ArrowDamage("Archer_Explosive");
    for (const int i : {0, 1, 2}) EXPECT_NEAR(DamageTo(*dummies[i]), i < 2 ? doubled : 0, 1) << i;
}

TEST_F(ProjectileTest, APoisonArrowHurtsOnlyThroughItsCloud) {
    const EnemySelfer& dummy = PlaceTarget({0, 0});
    const ProjectileSelfer& arrow = Shoot("Archer_Poison", {-500, 0}, {0, 0});
    WaitUntil([&] { return arrow.isDead; });
    EXPECT_EQ(DamageTo(dummy), 0);
    // Stopping halfway between two ticks keeps the count at two, whatever the frame timing.
    Wait(2.5 * arrow.myInfo->Parameters.at("TickTime"));
    EXPECT_EQ(DamageTo(dummy), 2 * PlayerStats().DamageCalculation("Archer_Poison", "damage1").DamageAmount);
    Wait(arrow.myInfo->Parameters.at("Duration"));
    EXPECT_TRUE(Flying().empty());
}

TEST_F(ProjectileTest, ALanceStrikesEachMonsterOnceAndCreditsItsTowerWithTheKills) {
    TowersManager::instance->CreateARandomTower("TowerPierce");
    TowerSelfer& tower = *TowersManager::instance->AliveTowers.at(0);
    // The outer two are ordinary monsters that die from the lance, while the dummy between them
    // survives. That gives the tower two kills.
    Place({-200, -30});
    const EnemySelfer& survivor = PlaceTarget({0, 0});
    Place({200, -30});
    Shoot("TowerPierce_Projectile", {-500, 0}, {0, 0}, &tower);
    Wait(1);
    EXPECT_EQ(tower.KillsByThisTower, 2);
    EXPECT_EQ(DamageTo(survivor), PlayerStats().DamageCalculation("TowerPierce_Projectile", "damage1").DamageAmount);
}

TEST_F(ProjectileTest, ALanceThatDiedAtTheWallStillStrikesWhoeverWalksIntoItsTail) {
    const ProjectileSelfer& lance = Shoot("TowerPierce_Projectile", {0, 0}, {1000, 0});
    WaitUntil([&] { return lance.isDead; });
    // The dead lance must still be on the field, or the rest would test nothing.
    ASSERT_TRUE(lance.Owner().IsActive());
    EnemySelfer& walker = PlaceDummy({0, 0});
    // Shifts the walker by the gap between its body centre and the lance, so that the centre lands
    // exactly on it.
    walker.Owner().SetPosition(walker.Owner().Position() + lance.Owner().Position() - walker.GetPosition(false, false));
    game->RunFrames(2);
    EXPECT_GT(DamageTo(walker), 0);
}

TEST_F(ProjectileTest, EveryShippedKindHurtsAndNamesItsOwnDefinition) {
    for (const ProjectileInfo* info : DatabaseManager::ProjectileList) {
        if (!info->mainTemplate) continue;
        SCOPED_TRACE(info->functionName);
        const bool isOrbit = info->MotionBehaviour == ProjectileMotionBehaviour::Circular;
        // Orbits start 130 left of their centre, so the dummy goes to the opposite point of the
        // circle. Other kinds get it at their aim point.
        const EnemySelfer& dummy = PlaceTarget({isOrbit ? 130 : 0, 0});
        ProjectileSelfer& shot = Shoot(info->functionName, {-130, 0}, {0, 0});
        // Kinds that deal the damage stored on the shot get it here, because this launch doesn't
        // supply any.
        shot.HitMultiEnemiesGroundClickable_DamageData = {1, false, "test"};
        EXPECT_EQ(shot.myInfo, info);
        Wait(2);
        EXPECT_GT(DamageTo(dummy), 0);
        Enemies().DeSpawnAllEnemies();
    }
}

TEST_F(ProjectileTest, ATowerAtTheBackOfTheFieldStandsInsideTheWalls) {
    const EnemySelfer& dummy = PlaceTarget({0, 250});
    TowersManager::instance->CreateARandomTower("TowerQuick");
    TowerSelfer& tower = *TowersManager::instance->AliveTowers.at(0);
    // The tower is moved to the far corner before it is built, so that it fires from there. Shots
    // that began outside the walls could end before reaching the dummy.
    tower.Owner().SetPosition(Enemies().Trapezoid_TopLeft);
    tower.BuildTower();
    // One attack interval for the first shot, plus two seconds for its flight.
    Wait(tower.AttackInterval() + 2);
    EXPECT_GT(DamageTo(dummy), 0);
}
