/*
 * Drives the mouse attack by pointing at dummies and letting simulated time charge the strikes,
 * then reads damage, strike counters and the list of active areas. Dummies that are not killed
 * keep their damage, so later expectations in a test add up over the strikes before them. Most
 * timings follow from MouseAttackSpeed, which is strikes per second: at 2 a strike falls every
 * half second.
 */
#include "run/attacks/mouse_attacker.h"

#include "run/projectiles/projectiles_manager.h"
#include "support/battle_test.h"

class MouseAttackerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetUpPractice();
    }

    static MouseAttacker& Attacker() { return *MouseAttacker::instance; }

    // Runs up to and including the frame of the next strike.
    void WaitForStrike() {
        // The full-game counter tells that a strike has happened. The limit of 600 frames lets a
        // strike that never comes end in a failed expectation instead of an endless loop.
        const int strikes = Player().TotalMouseAttacks_FullGame;
        for (int frame = 0; frame < 600 && Player().TotalMouseAttacks_FullGame == strikes; ++frame) game->RunFrames(1);
    }

    // Side by side under the pointer.
    std::vector<EnemySelfer*> PlaceCrowd(int count) {
        std::vector<EnemySelfer*> crowd;
        for (int i = 0; i < count; ++i) crowd.push_back(&PlaceDummy({300 + i, 0}));
        game->Point({300, 30});
        return crowd;
    }

    static int CountHurt(const std::vector<EnemySelfer*>& crowd) {
        return static_cast<int>(std::ranges::count_if(crowd, [](auto* enemy) { return DamageTo(*enemy) > 0; }));
    }
};

TEST_F(MouseAttackerTest, StrikesWhatIsUnderThePointerOnItsOwnTimer) {
    SetStat("MouseAttackSpeed", 2);
    BeginEmptyRun();
    const EnemySelfer& inside = *PlaceCrowd(1).front();
    const EnemySelfer& outside = PlaceDummy({500, 0});
    // At 2 strikes per second 0.45 s is 90 percent of the charge, which is why the expander has
    // 0.9 of the full size. At 1.6 s the strikes of 0.5, 1.0 and 1.5 s have landed.
    Wait(0.45);
    EXPECT_EQ(DamageTo(inside), 0);
    EXPECT_NEAR(Attacker().ExpanderTransform->Scale().x, 0.9 * Attacker().FullSizeTransform->Scale().x, 0.01);
    Wait(1.15);
    EXPECT_EQ(DamageTo(inside), 3);
    EXPECT_EQ(DamageTo(outside), 0);
    EXPECT_EQ(Player().TotalMouseAttacks_FullGame, 3);

    SetStat("MouseRadius", 12);
    Wait(0.3);
    EXPECT_FLOAT_EQ(Attacker().FullSizeTransform->Scale().x, 2);
}

TEST_F(MouseAttackerTest, AFewMonstersAreHitATenthOfASecondApartAndACrowdAFrameApart) {
    BeginEmptyRun();
    const auto few = PlaceCrowd(4);
    WaitForStrike();
    // Four frames are less than a tenth of a second, so just the first of four monsters is hurt;
    // 0.3 s more covers the other three.
    game->RunFrames(4);
    EXPECT_EQ(CountHurt(few), 1);
    Wait(0.3);
    EXPECT_EQ(CountHurt(few), 4);

    Enemies().DeSpawnAllEnemies();
    const auto many = PlaceCrowd(5);
    WaitForStrike();
    // Five monsters already count as a crowd: one hit in the strike's own frame and one in each of
    // three more make 4.
    game->RunFrames(3);
    EXPECT_EQ(CountHurt(many), 4);
}

TEST_F(MouseAttackerTest, RageWidensTheNextStrikeAndNeverWeakensIt) {
    SetStat("ChanceForMouseAttackToBeRaged", 100);
    SetStat("RagedMouseAreaMultiplier", 4);
    SetStat("RagedMouseDamageMultiplier", 3);
    BeginEmptyRun();
    const EnemySelfer& distant = PlaceDummy({500, 0});
    game->Point({300, 30});
    // The first strike still has its normal reach and misses the dummy 200 units from the pointer;
    // the raged one after it reaches that far and deals triple damage.
    WaitForStrike();
    EXPECT_EQ(DamageTo(distant), 0);
    WaitForStrike();
    EXPECT_EQ(DamageTo(distant), 3);
    // A multiplier of 0 must not cancel the strike: the total still rises by the normal 1, from 3
    // to 4.
    SetStat("RagedMouseDamageMultiplier", 0);
    WaitForStrike();
    EXPECT_EQ(DamageTo(distant), 4);
}

TEST_F(MouseAttackerTest, ASecondHitFollowsButDoesNotOutliveTheRun) {
    SetStat("ChanceForTwiceHits", 100);
    BeginEmptyRun();
    const auto crowd = PlaceCrowd(2);
    WaitForStrike();
    EXPECT_EQ(DamageTo(*crowd[0]), 1);
    Wait(0.5);
    EXPECT_EQ(DamageTo(*crowd[0]), 2);

    WaitForStrike();
    Battle().EndRun(false);
    Wait(0.5);
    // Both stand at 3, not 4. The strike already made still counts for the second monster, whose
    // turn comes later than the first one's, but the repeated hit is dropped with the run.
    for (const EnemySelfer* enemy : crowd) EXPECT_EQ(DamageTo(*enemy), 3);
}

TEST_F(MouseAttackerTest, AStrikeFiresAtMostFiveVolleys) {
    SetStat("ChanceToFireMouseProjectile", 100);
    BeginEmptyRun();
    const auto crowd = PlaceCrowd(12);
    WaitForStrike();
    game->RunFrames(5);
    EXPECT_EQ(CountHurt(crowd), 12);
    // The cap does not hold back the damage: twelve monsters are hurt while this counter stops at
    // 5.
    EXPECT_EQ(Attacker().HowManyTimesHitSoundPlayed, 5);
    EXPECT_FALSE(ProjectilesManager::instance->AllProjectiles.empty());
}

TEST_F(MouseAttackerTest, AnIdleAreaKillsOnItsOwnAndGoesAfterItsLastStrike) {
    SetStat("IdleMouseAttackCooldown", 3);
    SetStat("TriggersOfIdleMouseAttacks", 3);
    SetStat("MouseAttackSpeed", 2);
    BeginEmptyRun();
    PlaceDummy({300, 0}).myStats.SetCurrentHealth(3);
    // The area comes at 3 s and strikes at 3.5, 4.0 and 4.5 s. At 4.25 s the dummy has lost 2 of
    // its 3 health, and the list holds the pointer's own attack plus this area.
    Wait(4.25);
    EXPECT_EQ(Attacker().MouseAttacks.size(), 2u);
    EXPECT_EQ(Kills(), 0);
    Wait(0.5);
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(Attacker().MouseAttacks.size(), 1u);
    // This passes 6 s, when the cooldown of 3 s is over again.
    Wait(1.5);
    EXPECT_EQ(Attacker().MouseAttacks.size(), 1u) << "an empty field gets no area";
}

TEST_F(MouseAttackerTest, AnIdleStrikeThatEndsTheRunTakesEveryAreaWithIt) {
    SetStat("IdleMouseAttackCooldown", 1);
    SetStat("NumberOfIdleMouseAttacks", 4);
    SetStat("ChanceForIdleMouseAttackToBeRaged", 50);
    BeginEmptyRun();
    EndRunOnDeathOf(PlaceDummy({300, 0}));
    Wait(3);
    EXPECT_FALSE(Battle().isRunStarted);
    EXPECT_EQ(Attacker().MouseAttacks.size(), 1u);
    EXPECT_FALSE(Attacker().MouseIndicator->IsActive());
}

TEST_F(MouseAttackerTest, OnlyTheFirstTwoStagesWaitForANearlyChargedStrike) {
    SetStat("MouseAttackSpeed", 1);
    SetStat("Timer", 0.8);
    for (const auto& [stage, isForgiven] : {std::pair{2, true}, {3, false}}) {
        ReachStage(stage);
        BeginEmptyRun();
        // The timer runs out at 0.8 s with the strike 80 percent charged. In stage 2 the run waits
        // for the strike at 1 s, so it is still on at 0.9 s and over at 1.1 s; in stage 3 it has
        // ended by 0.9 s.
        Wait(0.9);
        EXPECT_EQ(Battle().isRunStarted, isForgiven) << stage;
        Wait(0.2);
        EXPECT_FALSE(Battle().isRunStarted);
    }
}
