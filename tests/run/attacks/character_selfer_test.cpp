/*
 * Plays timed runs with the archer and judges him by what they leave behind: kills, damage on a
 * placed dummy, arrows in flight and the place of his fire point. SetUp comes first and gives the
 * practice timer, 100 damage and the Heroes system. The tests then set further stats before the
 * run starts and advance time with Wait.
 */
#include "run/attacks/character_selfer.h"

#include "run/projectiles/projectile_mover.h"
#include "support/battle_test.h"

class ArcherTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetStat("Timer", kPracticeSeconds);
        SetStat("Damage", 100);
        SetUnlocked(UnlockableSystems::Heroes);
    }

    static CharacterSelfer& Archer() { return *Battle().TheCharacter; }
    static bool IsOnField() { return kWorldView.Contains(Archer().FirePoint->Position()); }
};

TEST_F(ArcherTest, KillsOnHisOwnOnceUnlocked) {
    // SetUp has unlocked Heroes, so the lock must be put back before this run starts.
    Player().UnlockedSystems[UnlockableSystems::Heroes] = false;
    StartRun();
    Wait(3);
    EXPECT_FALSE(IsOnField());
    EXPECT_EQ(Kills(), 0);
    Battle().EndRun(true);
    Wait(2);

    Player().UnlockedSystems[UnlockableSystems::Heroes] = true;
    StartRun();
    Wait(10);
    EXPECT_GE(Kills(), 8);
}

TEST_F(ArcherTest, HitsEveryKindOfMonsterFromTheSideOfTheCentre) {
    StartEmptyRun();
    float side = 1;
    for (const EnemyType type : EnumValues<EnemyType>()) {
        for (const bool isBoss : {false, true}) {
            const MonsterKind kind{type, type == EnemyType::Ghost ? 5 : 0, isBoss};
            SCOPED_TRACE(kind.PoolKey());
            side = -side;
            EnemySelfer& dummy = PlaceDummy({side * 600, 100}, kind);
            dummy.isStopUntillNextRun = false;
            Wait(1.5);
            EXPECT_TRUE(dummy.isStopUntillNextRun);
            // He must stand on the dummy's side, 150 to 300 units from the centre: with the dummy
            // at -600 and the archer at -225 this is 600 - 225 = 375.
            EXPECT_NEAR(600 - side * Archer().Owner().Position().x, 375, 75);
            EXPECT_GT(DamageTo(dummy), 0);
            Kill(dummy);
            Wait(1);
            Enemies().DeSpawnAllEnemies();
        }
    }
}

TEST_F(ArcherTest, AnAttackLastsOnePeriodAtAnySpeed) {
    for (const float perSecond : {1, 4}) {
        SetStat("Archer_AttackSpeed", perSecond);
        StartEmptyRun();
        const EnemySelfer& dummy = PlaceDummy({500, 0});
        Wait(20);
        const double factor = PlayerStats().Archer_DamageMultiplier.Value();
        // Dividing by the damage of one hit turns the total into arrows: at 4 per second about 80
        // in 20 seconds, with 72 to 88 accepted.
        const double arrows =
            DamageTo(dummy) / PlayerStats().DamageCalculation("Archer_Normal", "damage1", factor).DamageAmount;
        // Each cycle is rounded up to whole frames.
        EXPECT_NEAR(arrows / 20, perSecond, perSecond * 0.1);
        Battle().EndRun(true);
        Wait(2);
    }
}

TEST_F(ArcherTest, ExtraArrowsFlyInBothVolleysAndBothWays) {
    SetStat("Archer_ChanceForIce", 100);
    SetStat("Archer_AdditionalProjectiles", 200);
    SetStat("Well_ArcherChanceForDoubleArrows", 100);
    SetStat("Well_ArcherChanceForShootFromBehind", 100);
    StartEmptyRun();
    EXPECT_FALSE(Archer().Fire());
    PlaceDummy({600, 0});
    Wait(0.3);
    ASSERT_TRUE(Archer().Fire());

    std::map<int, int> countByPush;
    int backwards = 0;
    // No frame has run since Fire, so the arrows are still at their starting points. One arrow
    // plus two extra, times two volleys, times two directions makes 12.
    for (const ProjectileSelfer* arrow : Flying()) {
        EXPECT_EQ(arrow->myInfo, Info("Archer_Ice"));
        ++countByPush[RoundToInt(Distance(arrow->Owner().Position(), Archer().FirePoint->Position()))];
        backwards += arrow->Owner().Require<ProjectileMover>().Heading().x < 0;
    }
    EXPECT_EQ(countByPush, (std::map<int, int>{{0, 6}, {150, 6}}));
    EXPECT_EQ(backwards, 6);
}

TEST_F(ArcherTest, StaysAwayWheneverTheRunEnds) {
    for (const double seconds : {0.5, 1.1, 1.5}) {
        Battle().StartRun();
        Wait(seconds);
        Battle().EndRun(true);
        Wait(2);
        EXPECT_FALSE(IsOnField()) << seconds;
    }
}
