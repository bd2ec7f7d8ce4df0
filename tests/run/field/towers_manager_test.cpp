/*
 * Places towers, lets them fire for a set time and checks shots, kills, gold and the number alive.
 * SetUp unlocks the system but sets the starting number to 0, so a tower exists just where a test
 * asks for it. Raise is the short way to a working tower, while the first test goes through the
 * build button. Ending a run clears the towers, and their objects can serve again in the next one.
 */
#include "run/field/towers_manager.h"

#include "engine/scene/scene.h"
#include "rules/database_manager.h"
#include "run/field/tower_selfer.h"
#include "run/projectiles/projectiles_manager.h"
#include "support/battle_test.h"

class TowersTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetUpPractice();
        SetUnlocked(UnlockableSystems::Towers);
        SetStat("NumbersOfTowersSpawnAtRunStart", 0);
    }

    static TowersManager& Towers() { return *TowersManager::instance; }
    static int Count() { return static_cast<int>(Towers().AliveTowers.size()); }

    static TowerSelfer& Raise(std::string_view kind) {
        Towers().CreateARandomTower(kind);
        // A new tower is added at the back of the list. It can be of another kind than requested
        // when one was newly unlocked.
        TowerSelfer& tower = *Towers().AliveTowers.back();
        tower.Owner().SetPosition({-300, -200});
        // Needed because a tower that is not built does not fire.
        tower.BuildTower();
        return tower;
    }
};

TEST_F(TowersTest, ATowerWaitsForItsBuildButton) {
    SetStat("NumbersOfTowersSpawnAtRunStart", 1);
    StartEmptyRun();
    const TowerSelfer& tower = *Towers().AliveTowers.at(0);
    EXPECT_EQ(tower.ProjectilesFired, 0);
    Press("BuildTower");
    EXPECT_FALSE(CanPress("BuildTower"));
    Wait(0.1);
    EXPECT_GT(tower.ProjectilesFired, 0);

    Battle().EndRun(false);
    EXPECT_FALSE(tower.Owner().IsActive());
    SetStat("TowersSpawnAutomatically", 1);
    BeginEmptyRun();
    // The reference dates from the first run: the same object is used again, now built without the
    // button and with its shot count back at zero.
    EXPECT_TRUE(tower.isBuilt);
    EXPECT_EQ(tower.ProjectilesFired, 0);
}

TEST_F(TowersTest, TowersComeAtTheStartOnATimerAndAtHalfTime) {
    SetStat("NumbersOfTowersSpawnAtRunStart", 3);
    SetStat("TowerSpawnTime", 2.5);
    SetStat("Well_SpawnAllTowersTypesAtRunStart", 100);
    SetStat("Timer", 6);
    BeginEmptyRun();
    double now = 0;
    // Three starting towers come one after another, the timer adds the fourth at 2.5 s, and from
    // half time at 3 s five more follow. At 6.1 s the run is over and the field is empty.
    for (const auto& [time, count] : {std::pair{0.1, 1}, {0.4, 2}, {2.4, 3}, {2.9, 4}, {3.1, 5}, {4.5, 9}, {6.1, 0}}) {
        // The times count from the start of the run; exchange hands back the previous one, so 0.4
        // after 0.1 waits 0.3 s.
        Wait(time - std::exchange(now, time));
        EXPECT_EQ(Count(), count) << time;
    }
}

TEST_F(TowersTest, NothingIsPlacedOutsideARunWithoutAKindOrBeyondTheCap) {
    Towers().CreateARandomTower();
    EXPECT_EQ(Count(), 0);

    SetStat("TowerQuick_CanBeFoundInRun", 0);
    BeginEmptyRun();
    Towers().CreateARandomTower();
    EXPECT_EQ(Count(), 0);
    // Naming a kind works even while its stat is 0, so these requests fill the field until the
    // limit stops them at 51.
    for (int i = 0; i < 60; ++i) Towers().CreateARandomTower("TowerQuick");
    EXPECT_EQ(Count(), 51);
}

TEST_F(TowersTest, TheKillThatEndsTheRunRaisesNoTower) {
    SetStat("ChanceForTowerSpawnOnMonsterDeath", 100);
    BeginEmptyRun();
    Kill(PlaceDummy({300, 0}));
    EXPECT_EQ(Count(), 1);
    EnemySelfer& late = PlaceDummy({300, 0});
    // The monster dies after the run has ended, so its certain chance for a tower must not count.
    Battle().EndRun(false);
    Kill(late);
    EXPECT_EQ(Count(), 0);
}

TEST_F(TowersTest, ANewlyUnlockedKindIsPlacedNext) {
    SetStat("TowerCircle_CanBeFoundInRun", 100);
    SetStat("TowerAoE_CanBeFoundInRun", 100);
    BeginEmptyRun();
    // The new kind takes the place of the requested one once; the second request gets what it
    // names, although TowerAoE was opened too.
    EXPECT_EQ(Raise("TowerQuick").myInfo->functionName, "TowerCircle");
    EXPECT_EQ(Raise("TowerQuick").myInfo->functionName, "TowerQuick");
}

TEST_F(TowersTest, EveryShootingTowerKillsOnItsOwnAndIsCreditedWithIt) {
    for (const char* kind : {"TowerAoE", "TowerCircle", "TowerPierce", "TowerQuick"}) {
        BeginEmptyRun();
        const TowerSelfer& tower = Raise(kind);
        // With 0.01 health a single hit is enough, so the wait just has to cover one shot and its
        // flight.
        PlaceDummy(tower.Owner().At("FirePoint").Position() + Vec2{200, -30}).myStats.SetCurrentHealth(0.01);
        Wait(8);
        EXPECT_EQ(Kills(), 1) << kind;
        EXPECT_EQ(tower.KillsByThisTower, 1) << kind;
        Battle().EndRun(false);
    }
    Wait(1);
    EXPECT_FALSE(game->GetScene().Find("TempRing") || game->GetScene().Find("TempBeam"));
}

TEST_F(TowersTest, ACircleTowerFiresOneRing) {
    SetStat("NumberOfProjectilesOfCircle", 8);
    SetStat("TowersAttackSpeedMultiplier", 100);
    BeginEmptyRun();
    Raise("TowerCircle");
    Wait(3);
    // A second ring within the three seconds would push the count above 8.
    EXPECT_EQ(ProjectilesManager::instance->AllProjectiles.size(), 8u);
}

TEST_F(TowersTest, KillsSpeedATowerUpToFiveTimes) {
    SetStat("Tower_AttackSpeedPerKill", 10);
    BeginEmptyRun();
    TowerSelfer& tower = Raise("TowerQuick");
    const float calm = tower.AttackInterval();
    tower.RegisterKill(20);
    tower.RegisterKill(-5);
    // Twenty kills at 10 percent each make the tower 1 + 2 = 3 times as fast; the negative count
    // changes nothing. With 120 kills it would be 13 times, but the limit is 5.
    EXPECT_FLOAT_EQ(tower.AttackInterval(), calm / 3);
    tower.RegisterKill(100);
    EXPECT_FLOAT_EQ(tower.AttackInterval(), calm / 5);
}

TEST_F(TowersTest, AGoldTowersGoldIsHeldUntilTheRunEndsAndNoneComesLater) {
    SetStat("Well_ChanceForDoubleGold", 100);
    SetStat("ChanceForTripleGoldDrop", 200);
    BeginEmptyRun();
    TowerSelfer& tower = Raise("TowerGold");
    // A timer equal to the interval makes the attack due at once.
    tower.AttackTimer = tower.AttackInterval();
    Wait(0.15);
    // Rounded up first, then doubled, then tripled twice, since 200 percent means two certain
    // triplings: 2 * 3 * 3 = 18.
    const double gold =
        std::ceil(Balance::EnemyGold(kPracticeStage, false) * Balance::BaseTowerGold_GoldMultiplier) * 2 * 9;
    EXPECT_EQ(HeldGold(), gold);
    EXPECT_EQ(Player().PlayerGold, 0);

    tower.AttackTimer = tower.AttackInterval();
    // One frame sets off a second attack, and ending the run right after it must keep its gold
    // from being paid: the totals below still hold one payout.
    game->RunFrames(1);
    Battle().EndRun(false);
    Wait(0.5);
    EXPECT_EQ(Player().PlayerGold, gold);
    EXPECT_EQ(Player().TotalCurrenciesGained_FullGame[Currencies::Gold], gold);
}
