/*
 * Runs monsters through hits, deaths, chains, debuffs and movement in a simulated battle, then
 * checks their health and flags, the enemy registry, the kill count and the gold. A test sets
 * stats, starts a run, places monsters, hurts them and lets game time pass, because some results
 * arrive only in later frames. Several tests depend on the order in which a death is counted,
 * spread, unregistered and paid. Others feed in extremes, such as infinite damage, zero respawn
 * delay or kills nested in kills, and require the reaction to end.
 */
#include <limits>

#include "engine/scene/scene.h"
#include "support/battle_test.h"

using EnemySelferTest = BattleTest;

TEST_F(EnemySelferTest, EveryTemplateLivesDiesAndComesBackWhole) {
    StartEmptyRun();
    SetStat("Timer", 100);
    // The stat changes after the run has started, so the running clock is set as well. The loop
    // spends a second of it on each kind and size.
    Battle().CurrentTimer = 100;
    for (const EnemyType type : EnumValues<EnemyType>()) {
        for (const bool isBoss : {false, true}) {
            const MonsterKind kind{type, type == EnemyType::Ghost ? 5 : 0, isBoss};
            SCOPED_TRACE(kind.PoolKey());
            EnemySelfer& enemy = Place({300, 0}, kind);
            enemy.AddDebuff("DebuffFX_GoldDropped");
            // Half a point of health is left over, and the monster must still count as dead.
            Hit(enemy, enemy.myStats.Health.Value() - 0.5);
            EXPECT_TRUE(enemy.isDead);
            Wait(1);
            EXPECT_FALSE(enemy.Owner().IsActive());
            EXPECT_EQ(Enemies().CurrentlyDebuffedCount(), 0);

            // The address must match: the dead monster is reused from the pool, so a leftover
            // death or debuff flag would show up here.
            ASSERT_EQ(&Place({300, 0}, kind), &enemy);
            EXPECT_TRUE(enemy.isFullHealth() && !enemy.isDead && !enemy.isDebuffed_GoldDropped);
            // Comparing the whole list also catches a reused monster that was registered twice.
            EXPECT_EQ(Enemies().GetEnemiesInCircle({300, 30}, 5, -1), std::vector{&enemy});
            Enemies().DeSpawnAllEnemies();
        }
    }
}

TEST_F(EnemySelferTest, AKillIsCountedThenChainsThenLeavesTheRegistryThenPays) {
    SetStat("TreasureKills_OtherMonstersCount", 5);
    SetStat("TreasureGoldMultiplier", 10);
    StartEmptyRun();
    EnemySelfer& chest = Place({0, 200}, {EnemyType::TreasureChest});
    // The chain may take five others but must spare this second chest, which is the one still
    // alive in the last event.
    Place({100, 200}, {EnemyType::TreasureChest});
    EnemySelfer& slime = Place();

    std::vector<std::string> events;
    const auto note = [&](std::string what) {
        events.push_back(what + " kills=" + std::to_string(Kills()) +
                         " alive=" + std::to_string(Enemies().NumberOfAliveEnemies()) +
                         " gold=" + std::to_string(ToInt(Player().PlayerGold)));
    };
    Tracked listener;
    chest.OnDeath.Subscribe(&listener, [&](int) { note("chest"); });
    slime.OnDeath.Subscribe(&listener, [&](int) { note("slime"); });
    Wallet().OnCurrencyChange[Currencies::Gold].Subscribe(&listener, [&] { note("paid"); });
    Kill(chest);
    // Killing a dead monster again must add no event, kill or gold.
    Kill(chest);
    // The chest's own death is counted before the slime dies, so the slime sees one kill while all
    // three are still registered. The slime then leaves and pays 1, and only after that does the
    // chest leave and pay 10, giving 11.
    EXPECT_EQ(events, (std::vector<std::string>{"chest kills=0 alive=3 gold=0", "slime kills=1 alive=3 gold=0",
                                                "paid kills=2 alive=2 gold=1", "paid kills=2 alive=1 gold=11"}));
}

TEST_F(EnemySelferTest, OverkillPassesOnAShareOfAWorthwhileExcess) {
    struct Case {
        double multiplier, excess, passedOn;  // the last two as fractions of full health
    };
    ReachStage(10);
    StartEmptyRun();
    // Shares of 0.5 * 0.04 = 0.02 and 0.01 * 0.5 = 0.005 are dropped, while 0.5 * 0.06 = 0.03 is
    // passed on. The 150 row yields 0.9 * 0.5 = 0.45, so the multiplier is capped at 90.
    for (const Case each : {Case{50, 0.04, 0}, {50, 0.06, 0.03}, {150, 0.5, 0.45}, {1, 0.5, 0}}) {
        Enemies().DeSpawnAllEnemies();
        SetStat("OverkillDamageMultiplier", each.multiplier);
        EnemySelfer& other = Place();
        Hit(Place(), other.myStats.Health.Value() * (1 + each.excess));
        EXPECT_NEAR(other.GetHealthPercentage(), 1 - each.passedOn, 1e-6);
    }
}

TEST_F(EnemySelferTest, AnInfiniteOverkillOnARefillingFieldEnds) {
    ReachStage(5);
    SetStat("OverkillDamageMultiplier", 90);
    // Without a delay the field refills during the chain, and 90% of an infinite excess is still
    // infinite, so running out of monsters or damage can't end it.
    Enemies().LowEnemyRespawnDelay = 0;
    StartRun();
    Hit(*Enemies().GetRandomEnemy(), std::numeric_limits<double>::infinity());
    const int kills = Kills();
    EXPECT_GT(kills, 100);
    // The monster at which the chain was cut has no health left, and dies in the next frame.
    game->RunFrames(2);
    EXPECT_EQ(Kills(), kills + 1);
}

TEST_F(EnemySelferTest, KillsThatKillNeitherOverflowTheStackNorGetLost) {
    StartEmptyRun();
    constexpr int kChainLength = 300;
    Tracked listener;
    int placed = 0, depth = 0, deepest = 0;
    // Every gold payment kills one more monster. Run as plain nested calls, the depth would reach
    // 300. The limit of 50 requires some kills to be put off, and the later wait lets those finish
    // before they are counted.
    const std::function<void()> killAnother = [&] {
        if (placed++ >= kChainLength) return;
        deepest = std::max(deepest, ++depth);
        Kill(Place());
        --depth;
    };
    Wallet().OnCurrencyChange[Currencies::Gold].Subscribe(&listener, killAnother);
    killAnother();
    Wait(1);
    EXPECT_LT(deepest, 50);
    EXPECT_EQ(Kills(), kChainLength);
}

TEST_F(EnemySelferTest, ASecondHitFollowsOnceAndAlsoAfterTheRun) {
    ReachStage(10);
    SetStat("ChanceForTwiceHits", 100);
    StartEmptyRun();
    EnemySelfer& shot = Place();
    EnemySelfer& struck = Place();
    const double tenth = shot.myStats.Health.Value() / 10;
    Hit(shot, tenth);
    // This direct call with its own flags must draw no second hit, even at a chance of 100.
    struck.TakeDamage({tenth, false, "mouse"}, true, true, false);
    // The run ends before the second hit is due, and it must still land: 1 - 0.1 - 0.1 = 0.8. A
    // third would leave 0.7.
    Battle().EndRun(false);
    Wait(1);
    EXPECT_FLOAT_EQ(shot.GetHealthPercentage(), 0.8f);
    EXPECT_FLOAT_EQ(struck.GetHealthPercentage(), 0.9f);
}

TEST_F(EnemySelferTest, CarriesOneDebuffEvenIfThatIsNone) {
    ReachStage(10);
    SetStat("Debuff_DamageMultiplier", 3);
    StartEmptyRun();
    // In the first row the tenth is tripled, leaving 1 - 0.3 = 0.7. The gold debuff added second
    // must not take hold in either row.
    for (const auto& [first, healthLeft] : {std::pair{"DebuffFX_DamageTaken", 0.7f}, {"", 0.9f}}) {
        EnemySelfer& enemy = Place();
        enemy.AddDebuff(first);
        enemy.AddDebuff("DebuffFX_GoldDropped");
        Hit(enemy, enemy.myStats.Health.Value() / 10);
        EXPECT_FLOAT_EQ(enemy.GetHealthPercentage(), healthLeft);
        EXPECT_FALSE(enemy.isDebuffed_GoldDropped);
    }
    EXPECT_EQ(Enemies().CurrentlyDebuffedCount(), 2);
}

TEST_F(EnemySelferTest, StopsAtItsTargetAlsoWhenFramesAreLong) {
    EnemySelfer& enemy = Place({0, 0});
    enemy.movementSpeed = 150;
    enemy.StartRoutine(enemy.MoveStopEnemy(true, {125, 0}, 0));
    // Steps this long can carry the monster past its target between two checks, so passing it has
    // to count as arriving. The tolerance of 50 allows for that last step.
    for (int i = 0; i < 12; ++i) game->GetScene().RunFrame(Time::kLongestFrame);
    EXPECT_FALSE(enemy.isMoving);
    EXPECT_NEAR(enemy.GroundPosition().x, 125, 50);
}

TEST_F(EnemySelferTest, KillsThatAlwaysCastSkillsPlayOutWithinTheRun) {
    Enemies().LowEnemyRespawnDelay = 0;
    ReachStage(5);
    SetUnlocked(UnlockableSystems::Skills);
    for (auto& [skill, isUnlocked] : Player().SkillIsUnlocked) isUnlocked = true;
    SetStat("Damage", 1e6);
    SetStat("SkillsChanceToTriggerOnMonsterDeath", 100);
    SetStat("Timer", 4);
    StartRun();
    Kill(*Enemies().GetRandomEnemy());
    Wait(3);
    EXPECT_GT(Kills(), 100);
    EXPECT_FALSE(Battle().isRunStarted);

    // Skills already cast may still kill for a moment after the run. Once they have played out,
    // the count must stand still.
    Wait(3);
    const int kills = Kills();
    Wait(2);
    EXPECT_EQ(Kills(), kills);
}
