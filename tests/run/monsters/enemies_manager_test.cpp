/*
 * Tests how the field is filled, refilled and searched. Runs are started with different stats and
 * stages, and the tests count the monsters alive by number and kind; others place monsters at
 * known points and compare the answers of the search functions. Spawn requests pass through
 * several layers, such as showcases, queued purchases and chances, which can change the kind asked
 * for. The last test compares two counting functions of the registry without any battle.
 */
#include "progression/well/well_manager.h"
#include "rules/database_manager.h"
#include "support/battle_test.h"

namespace {

using Force = ForceMonsterSpawnType;

class EnemiesManagerTest : public BattleTest {
protected:
    static int Alive() { return Enemies().NumberOfAliveEnemies(); }
    static int CountOf(EnemyType type) {
        return static_cast<int>(std::ranges::count(Enemies().AliveEnemies_Selfers.Values(), type,
                                                   [](const EnemySelfer* enemy) { return enemy->enemyType; }));
    }
};

TEST_F(EnemiesManagerTest, TheStartWaveReplacesTheFrozenMonstersAndKeepsClearOfTheWell) {
    ReachStage(30);
    SetUnlocked(UnlockableSystems::Well);
    SetStat("MonstersSpawnRate", 0);
    // A stat of 90 is held to 60. The smaller numbers come after it on purpose of the count:
    // monsters left from the run before would show as 63 instead of 3.
    for (const auto& [stat, spawned] : {std::pair{18, 18}, {90, 60}, {3, 3}, {1, 1}}) {
        SetStat("NumberOfMonsters", stat);
        StartRun();
        ASSERT_TRUE(WellManager::instance->isWellInRun);
        EXPECT_EQ(Alive(), spawned);
        EXPECT_EQ(Kills(), 0);
        for (const auto& [key, enemy] : Enemies().AliveEnemies_Selfers) {
            // With the well in the run this test also rejects points inside the circle around it,
            // so it covers both the field's border and the distance from the well.
            EXPECT_TRUE(Enemies().IsPointInTrapezoid(enemy->GroundPosition()));
        }
        Battle().EndRun(false);
    }
}

TEST_F(EnemiesManagerTest, GivingUpStopsTheStartWave) {
    Battle().StartRun();
    // After a tenth of a second the starting wave is still arriving, so the rest of it has to be
    // cancelled.
    Wait(0.1);
    Battle().EndRun(true);
    UIManager::instance->ClickedOnGoToMainMenu();
    Wait(2);
    EXPECT_EQ(Alive(), 0);
}

TEST_F(EnemiesManagerTest, AFullFieldOnlyTakesForcedMonsters) {
    StartRun();
    // The starting wave has filled the field, so an ordinary request gets null while a forced kind
    // still gets its monster.
    EXPECT_FALSE(Enemies().CreateAnEnemy(false, {0, 0}, Force::Random));
    EXPECT_TRUE(Enemies().CreateAnEnemy(false, {0, 0}, Force::Shiny));
}

TEST_F(EnemiesManagerTest, KillsRefillALowField) {
    struct Case {
        int stage, wellThreshold, settlesAt;
    };
    SetStat("NumberOfMonsters", 40);
    // Without a delay, refills happen within the kills themselves; no frame runs in the loop
    // below.
    Enemies().LowEnemyRespawnDelay = 0;
    // A Well threshold of 4 settles at 5, one above it. A threshold of 40 settles at 26 instead of
    // 41, so large values are limited.
    for (const Case each : {Case{2, 0, 1}, {3, 0, 11}, {2, 4, 5}, {3, 40, 26}}) {
        ReachStage(each.stage);
        SetStat("Well_MonstersSpawnInstantlyIfLessThanX", each.wellThreshold);
        StartRun();
        // Fifty kills outnumber the 40 starting monsters. The pointer is used unchecked, so this
        // relies on a refill before the field is empty.
        for (int i = 0; i < 50; ++i) Kill(*Enemies().GetRandomEnemy());
        EXPECT_EQ(Alive(), each.settlesAt);
        Battle().EndRun(false);
    }
}

TEST_F(EnemiesManagerTest, RefillsPaceAPlayerWhoKillsEverythingAtOnce) {
    ReachStage(5);
    SetStat("NumberOfMonstersSpawned", 3);
    SetStat("OverkillDamageMultiplier", 90);
    StartRun();
    for (int frame = 0; frame < 60; ++frame) {
        // The field may be empty for a frame while refills are held back.
        if (EnemySelfer* enemy = Enemies().GetRandomEnemy()) Hit(*enemy, 1e100);
        game->RunFrames(1);
    }
    // One hit per frame gives at most 60 direct kills, so more than 100 shows overkill spreading;
    // the upper bound shows that refills do not keep up without limit.
    EXPECT_GT(Kills(), 100);
    EXPECT_LT(Kills(), 400);
}

TEST_F(EnemiesManagerTest, KindsComeFromShowcasesAnAbandonedRunAndPurchases) {
    Player().IsJustUnlockedSystem[UnlockableSystems::Heroes] = true;
    Enemies().AddAForcedSpawnEnemy_FromAzrar(Force::Ore);
    StartRun();
    // The showcase of the newly unlocked system takes the eleventh place of the wave.
    EXPECT_EQ(Enemies().AliveEnemies_Selfers.Values()[10]->enemyType, EnemyType::Ghost);
    EXPECT_EQ(CountOf(EnemyType::Ghost), 1);
    EXPECT_EQ(CountOf(EnemyType::Ore), 0);

    Battle().EndRun(true);
    StartRun();
    // The abandoned run did not use up the showcase, so it comes again.
    EXPECT_EQ(CountOf(EnemyType::Ghost), 1);
    for (int i = 0; i < 4; ++i) Enemies().CreateAnEnemy(false, {0, 0}, Force::TreasureChest);
    // The queued Ore takes three of the four requests before the chest that was asked for gets its
    // turn.
    EXPECT_EQ(CountOf(EnemyType::Ore), 3);
    EXPECT_EQ(CountOf(EnemyType::TreasureChest), 1);

    Battle().EndRun(false);
    StartRun();
    EXPECT_EQ(CountOf(EnemyType::Slime), Alive());
}

TEST_F(EnemiesManagerTest, SpecialChancesAreDampedBySpawnsAndByLowerStages) {
    struct Case {
        int stage, highest;
        float penalty, chance;
    };
    SetStat("GhostChance", 8);
    SetStat("NonNormalMonsterChance", 2);
    for (const Case each :
         {Case{9, 9, 0.8f, 8}, {9, 9, 0.2f, 4.5f}, {40, 40, 0.2f, 10}, {7, 9, 1, 0.7f}, {5, 9, 1, 0}}) {
        Player().MonstersLevel = each.stage;
        Player().MonstersLevel_MaxReached = each.highest;
        Player().SpecialMonstersPenalty["Ghost"] = each.penalty;
        Enemies().CreateAnEnemy(false, {0, 0}, Force::Ghost);
        EXPECT_FLOAT_EQ(Enemies().SpecialMonstersChance["Ghost"], each.chance);
        // Each spawn lowers the factor by 7 percent, for example from 0.8 to 0.744.
        EXPECT_FLOAT_EQ(Player().SpecialMonstersPenalty["Ghost"], each.penalty * 0.93f);
    }
}

TEST_F(EnemiesManagerTest, ATreasureRunTurnsAllButForcedSlimesIntoChests) {
    SetUnlocked(UnlockableSystems::TreasureChest);
    SetStat("ChanceForRunToSpawnTreasuresInsteadOfSlimes", 100);
    StartRun();
    EXPECT_EQ(CountOf(EnemyType::TreasureChest), Alive());
    // A shiny needs a slime, so this forced request is exempt from the change into chests.
    const EnemySelfer& shiny = *Enemies().CreateAnEnemy(false, {0, 0}, Force::Shiny);
    EXPECT_EQ(shiny.enemyType, EnemyType::Slime);
    EXPECT_GT(shiny.SkinID, 0);
}

TEST_F(EnemiesManagerTest, ShinyPicksPassOverLockedRaritiesAndFinishedShinies) {
    const ShinyInfo& grass = *DatabaseManager::ShinyDict["Grass"];
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        if (shiny->Rarity == ShinyRarity::Normal && shiny != &grass) {
            Player().ShinyCounts[shiny->FunctionName] = shiny->MaxLevel;
        }
    }
    // Grass is the one Normal shiny left below its maximum, and the other rarities are locked, so
    // each roll must find it.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Enemies().RollShinySkin(true), grass.SkinID);
    Player().ShinyCounts["Grass"] = grass.MaxLevel;
    // With no candidate left the roll gives 0, which means no shiny skin.
    EXPECT_EQ(Enemies().RollShinySkin(true), 0);
    EXPECT_FALSE(Enemies().IsAllShinyMaxLevel(true));
}

TEST_F(EnemiesManagerTest, TheFieldIncludesItsEdgesAndEveryDrawEnds) {
    const Vec2 well = Enemies().WellCenterPoint->Position();
    EXPECT_TRUE(Enemies().IsPointInTrapezoid(Enemies().Trapezoid_TopLeft));
    EXPECT_FALSE(Enemies().IsPointInTrapezoid(Enemies().Trapezoid_TopLeft - Vec2{1, 0}));
    EXPECT_FALSE(Enemies().IsPointInTrapezoid(Enemies().Trapezoid_BottomRight - Vec2{50, 1}));
    EXPECT_TRUE(Enemies().IsPointInTrapezoid(well));
    // No point within 80 to 110 of this centre lies in the field, so the search must give up and
    // return one from inside.
    EXPECT_TRUE(Enemies().IsPointInTrapezoid(Enemies().SamplePointNear({5000, 5000}, 80, 110)));

    WellManager::instance->isWellInRun = true;
    EXPECT_FALSE(Enemies().IsPointInTrapezoid(well));
    // The edge of the circle around the well counts as field again.
    EXPECT_TRUE(Enemies().IsPointInTrapezoid(well + Vec2{Enemies().PreventRadiusFromWellCenter, 0}));
    // A blocked radius this large can reject draw after draw; the sampling must still stop and
    // return the three points.
    Enemies().PreventRadiusFromWellCenter = 5000;
    EXPECT_EQ(Enemies().SampleEvenlySpacedPointsInTrapezoid(3, 5).size(), 3u);

    // The line passes 9 from the centre of a circle of radius 10. A segment that ends on the rim,
    // or has no length, does not cross.
    EXPECT_TRUE(PlayField::DoesLineCrossCircle({-50, 9}, {50, 9}, {0, 0}, 10));
    EXPECT_FALSE(PlayField::DoesLineCrossCircle({-50, 0}, {-10, 0}, {0, 0}, 10));
    EXPECT_FALSE(PlayField::DoesLineCrossCircle({0, 0}, {0, 0}, {0, 0}, 10));
}

TEST_F(EnemiesManagerTest, QueriesBreakTiesByRegistryOrderAndSoftenExclusions) {
    EXPECT_FALSE(Enemies().GetRandomEnemy());
    EnemySelfer* a = &Place({100, 0});
    const std::vector onlyA{a->EnemyHashcode};
    // The last argument makes exclusions strict. Even when it is false, a lone excluded monster is
    // not returned as the nearest, while the farthest search does return it.
    EXPECT_EQ(Enemies().GetNearestEnemy({0, 0}, onlyA, false), nullptr);
    EXPECT_EQ(Enemies().GetFarthestEnemy({0, 0}, onlyA, false), a);
    EXPECT_EQ(Enemies().GetFarthestEnemy({0, 0}, onlyA, true), nullptr);
    EXPECT_TRUE(Enemies().GetRandomEnemies(0, a->EnemyHashcode).empty());

    EnemySelfer* b = &Place({-100, 0});
    EnemySelfer* c = &Place({250, 0});
    const std::vector all{b->EnemyHashcode, c->EnemyHashcode, a->EnemyHashcode};
    EXPECT_EQ(Enemies().GetNearestEnemy({0, 0}, {}, false), a);
    // With all three excluded, the nearest search falls back to b, the first in the exclusion
    // list, rather than to a, which is first in the registry.
    EXPECT_EQ(Enemies().GetNearestEnemy({0, 0}, all, false), b);
    EXPECT_EQ(Enemies().GetNearestEnemy({0, 0}, all, true), nullptr);
    EXPECT_EQ(Enemies().GetNearestEnemy({0, 0}, 70, {}, false), nullptr);
    // a and b are both 100 away; a was placed first and therefore comes first.
    EXPECT_EQ(Enemies().GetNearestEnemies({0, 0}, 9, {}, false), (std::vector{a, b, c}));
    EXPECT_EQ(Enemies().GetFarthestEnemies({0, 0}, 2, {}, false), (std::vector{c, a}));
    EXPECT_EQ(Enemies().GetEnemiesInCircle({0, 30}, 70, -1), (std::vector{a, b}));
    EXPECT_EQ(Enemies().GetEnemiesInCircle({0, 30}, 70, 1), std::vector{a});
    // a has both others within 200, b exactly on the edge and c at 150, while b and c each have
    // just one neighbour.
    EXPECT_EQ(Enemies().GetLocationWithHighestMonsterDensity(200), a->GroundPosition());

    std::vector<int> chained;
    // The chain goes to a, then to c at exactly 150. b is 200 from a and 350 from c, so it ends
    // after two of five links and records both in the list.
    EXPECT_EQ(Enemies().GetChainedEnemies({0, 0}, 5, 150, chained), (std::vector{a, c}));
    EXPECT_EQ(chained, (std::vector{a->EnemyHashcode, c->EnemyHashcode}));
    EXPECT_EQ(Enemies().GetRandomEnemy(chained), b);
}

// The spawner's crowding test stops counting early; it must decide as the full count would, edge included.
TEST(MonsterRegistryTest, TheCrowdingTestAgreesWithTheFullCount) {
    // The distances from the origin are 0, 5, 10, 5 and about 56.6, so radius 5.0 holds three
    // points and 4.9 just one.
    const std::vector<Vec2> points{{0, 0}, {3, 4}, {10, 0}, {0, -5}, {40, 40}};
    for (const float radius : {0.0f, 4.9f, 5.0f, 10.0f, 100.0f}) {
        // Covers limits below zero and above the number of points, where stopping early could
        // differ from counting to the end.
        for (int most = -1; most <= 6; ++most) {
            EXPECT_EQ(MonsterRegistry::AreMoreWithin(points, {0, 0}, radius, most),
                      MonsterRegistry::CountWithin(points, {0, 0}, radius) > most)
                << radius << " " << most;
        }
    }
    // Zero points are more than -1 but not more than 0, so an empty list still needs the
    // comparison.
    EXPECT_TRUE(MonsterRegistry::AreMoreWithin({}, {0, 0}, 1, -1));
    EXPECT_FALSE(MonsterRegistry::AreMoreWithin({}, {0, 0}, 1, 0));
}

}  // namespace
