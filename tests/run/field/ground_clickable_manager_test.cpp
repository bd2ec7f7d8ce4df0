/*
 * Follows bounties from their appearance on the ground to their reward. A test opens one kind with
 * Offer, sweeps the pointer over it with Collect and then reads wallet, inventory, counters or
 * monsters. SetUp turns off the chance and slows the mouse attack, so that neither stray bounties
 * nor strikes disturb the result. One bounty stands at a time, and the manager's current one is
 * shared state that the helpers read.
 */
#include "run/field/ground_clickable_manager.h"

#include "rules/database_manager.h"
#include "run/field/ground_effects_manager.h"
#include "support/battle_test.h"

class BountyTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetUpPractice();
        SetUnlocked(UnlockableSystems::Bounties);
        // A chance below zero makes the regular checks fail, which leaves Offer in control of what
        // appears.
        SetStat("ChanceToSpawnBounty", -1);
        // One strike in 1000 seconds: the pointer can touch bounties without hurting monsters.
        SetStat("MouseAttackSpeed", 0.001);
    }

    static GroundClickableManager& Bounties() { return *GroundClickableManager::instance; }
    static bool IsStanding() { return !Bounties().isCurrentClickableTaken; }
    static double ValueOf(const char* key) { return Bounties().CurrentClickableInfo->values.at(key); }

    static void Offer(std::string_view kind) {
        // Unlocks the wanted kind and locks the others, so the random choice has one candidate.
        for (const GroundClickableInfo* info : DatabaseManager::GroundClickableList)
            Player().GroundClickableIsUnlocked[info->functionName] = info->functionName == kind;
        Bounties().RequestSpawnBountyFromMonsterDeath();
    }

    void Collect() {
        game->Point(Bounties().CurrentClickableGO->Position());
        game->RunFrames(1);
        // The pointer leaves again at once; otherwise a bounty that appears later under it would
        // be collected unasked.
        game->Point({-950, 400});
        game->RunFrames(1);
        EXPECT_FALSE(IsStanding());
    }
};

TEST_F(BountyTest, TheFirstBountyIsEarlyAndCertainAndOnlyACheckReplacesIt) {
    Player().IsJustUnlockedSystem[UnlockableSystems::Bounties] = true;
    BeginEmptyRun();
    // The first bounty comes 2.5 s into the run in spite of the negative chance.
    Wait(2.4);
    EXPECT_FALSE(IsStanding());
    Wait(0.2);
    ASSERT_TRUE(IsStanding());
    const Vec2 first = Bounties().CurrentClickableGO->Position();
    // A request from a monster's death leaves a standing bounty alone, and so does a check that
    // fails its roll.
    Bounties().RequestSpawnBountyFromMonsterDeath();
    Wait(5);
    EXPECT_EQ(Bounties().CurrentClickableGO->Position(), first);

    SetStat("ChanceToSpawnBounty", 100);
    Wait(5);
    EXPECT_NE(Bounties().CurrentClickableGO->Position(), first);
    // The replaced bounty must not stay behind as a second object.
    EXPECT_EQ(Bounties().Owner().Children().size(), 1u);
}

TEST_F(BountyTest, NoBountyOutlivesItsRunOrComesAfterIt) {
    SetStat("Well_BountiesAutoCollect", 100);
    BeginEmptyRun();
    Offer("Gold_Gain");
    Wait(0.6);
    EXPECT_EQ(Player().TotalBountiesFound_CurrentRun, 1);
    // This one is still uncollected when the run ends, and the next is asked for after the end;
    // neither may raise the count above 1.
    Offer("Gold_Gain");
    Battle().EndRun(false);
    Offer("Gold_Gain");
    EXPECT_FALSE(Bounties().CurrentClickableGO->IsActive());
    Wait(1);
    EXPECT_EQ(Player().TotalBountiesFound_CurrentRun, 1);
}

TEST_F(BountyTest, GoldIsHeldThreeTimesWithTheRepeatUpgrade) {
    SetStat("IsUnlockedBountiesTriggerTwice", 100);
    SetStat("BountiesEffect", 1.5);
    StartEmptyRun();
    Offer("Gold_Gain");
    Collect();
    EXPECT_EQ(Player().TotalBountiesFound_CurrentRun, 3);
    // Each payment is rounded up before the three are added: 10.2 would give 3 * 11 = 33, not 31.
    EXPECT_EQ(HeldGold(), 3 * std::ceil(Balance::EnemyGold(kPracticeStage, false) * ValueOf("GoldMultiplier") * 1.5));
}

TEST_F(BountyTest, AProjectileBountyHitsAMonster) {
    StartEmptyRun();
    Offer("Damage_Projectile");
    // Moved 300 units away from the dummy, so the damage has to travel there; the later wait gives
    // it time.
    Bounties().CurrentClickableGO->SetPosition({0, 0});
    const EnemySelfer& enemy = PlaceDummy({300, 0});
    Collect();
    Wait(1.5);
    EXPECT_EQ(DamageTo(enemy), std::ceil(ValueOf("DamageMultiplier")));
}

TEST_F(BountyTest, AGroundBountyLandsNearAMonsterWithRoomAroundItOrElseAnywhere) {
    StartEmptyRun();
    const auto place = [] {
        // Without the reset the bounty already standing would block the new request.
        Bounties().DoReset();
        Offer("Damage_AoE");
        return Bounties().CurrentClickableGO->Position();
    };
    EXPECT_TRUE(Enemies().IsPointInTrapezoid(place()));
    // A monster outside the field offers no valid ground around it, so the place falls back to
    // anywhere inside.
    PlaceDummy({5000, 0});
    EXPECT_TRUE(Enemies().IsPointInTrapezoid(place()));

    const EnemySelfer& enemy = PlaceDummy({300, 0});
    // Accepts 90 to 130 units from the dummy inside the field, while the one at 5000 is still
    // registered.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(Distance(place(), enemy.GroundPosition()), 110, 20.01);
    Collect();
    EXPECT_GT(DamageTo(enemy), 0);
}

TEST_F(BountyTest, ABountyThatEndsTheRunLeavesNothingBehind) {
    SetStat("IsUnlockedBountiesTriggerTwice", 100);
    SetStat("Bounty_GrantsRandomCurrency", 100);
    StartEmptyRun();
    EndRunOnDeathOf(PlaceDummy({300, 0}));
    Offer("Damage_AoE");
    Collect();
    EXPECT_FALSE(Battle().isRunStarted);
    // The first trigger ends the run, so the repeats that would make the count 3 must not follow.
    EXPECT_EQ(Player().TotalBountiesFound_CurrentRun, 1);
    EXPECT_TRUE(GroundEffectsManager::instance->AllGroundEffects.empty());
}

TEST_F(BountyTest, UpgradesOpenTheBountiesOfShiniesItemsAndSkills) {
    SetStat("Bounty_DropItem_CanBeFoundInRun", 1);
    Bounties().CheckBountyUnlocks();
    EXPECT_TRUE(Player().GroundClickableIsUnlocked["DropItem"]);
    EXPECT_FALSE(Player().GroundClickableIsUnlocked["SpawnShiny"]);

    for (const auto system : {UnlockableSystems::Items, UnlockableSystems::Shiny, UnlockableSystems::Skills})
        SetUnlocked(system);
    Player().SkillIsUnlocked[DatabaseManager::SkillDetailList.front()->functionName] = true;
    // A cooldown as long as the run keeps the skill from being cast on its own timer, so the casts
    // counted below come from the bounty.
    SetStat("SkillsCooldown", kPracticeSeconds);
    SetStat("BountiesEffect", 2.5);
    StartEmptyRun();
    const auto collect = [this](std::string_view kind) {
        Offer(kind);
        Collect();
        // The bounty effect scales the number of triggers: 2 times 2.5 gives 5. The info is still
        // readable after the bounty was taken.
        return ToInt(2.5 * ValueOf("HowManyTimes"));
    };

    const int shinies = collect("SpawnShiny");
    EXPECT_EQ(Enemies().NumberOfAliveEnemies(), shinies);
    EXPECT_GT(Enemies().GetRandomEnemy()->SkinID, 0);

    const int items = collect("DropItem");
    EXPECT_EQ(std::ranges::count_if(Player().Inventory, [](const auto& slot) { return slot.has_value(); }), items);

    const int castsBefore = Player().TotalSkillsCast_CurrentRun;
    const int casts = collect("CallSkills");
    Wait(4);
    EXPECT_GE(Player().TotalSkillsCast_CurrentRun, castsBefore + casts);
}

TEST_F(BountyTest, TheRandomCurrencyIsNeverTheWells) {
    SetStat("Bounty_GrantsRandomCurrency", 100);
    SetStat("CharacterCurrencyDrop", 7);
    StartEmptyRun();
    // Forty random payouts make it very unlikely that an allowed currency is missed by chance.
    for (int i = 0; i < 40; ++i) {
        Offer("Damage_Projectile");
        Bounties().ClickedOnClickable({0, 0});
    }
    auto& held = Wallet().PendingRunCurrencyRewards;
    EXPECT_GT(held[Currencies::Gold], 0);
    EXPECT_GT(held[Currencies::CharacterCurrency], 0);
    // Each payout of this currency is 7, so the sum must be a multiple of 7.
    EXPECT_EQ(ToInt(held[Currencies::CharacterCurrency]) % 7, 0);
    EXPECT_EQ(held[Currencies::WellCurrency], 0);
}
