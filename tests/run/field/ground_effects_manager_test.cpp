/*
 * Times the damage ticks and the removal of ground areas, and the life of chain visuals, both
 * inside a run and when it ends. Burn puts down the same area each time and varies just its
 * duration, so the damage on a dummy equals the number of ticks it stood through.
 */
#include "run/field/ground_effects_manager.h"

#include "engine/render/line_renderer.h"
#include "support/battle_test.h"

class GroundEffectsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetUpPractice();
    }

    static GroundEffectsManager& Ground() { return *GroundEffectsManager::instance; }
    static void Burn(float seconds) {
        Ground().SpawnGround(kBountyGroundEffect, {300, 0}, 10, seconds, 1, {1, false, "test"});
    }
};

TEST_F(GroundEffectsTest, AnAreaHitsWhoeverIsInsideAtEachTickThenFades) {
    BeginEmptyRun();
    const EnemySelfer& stayer = PlaceDummy({300, 0});
    const EnemySelfer& walker = PlaceDummy({600, 0});
    Burn(2.9f);
    // The first tick falls at once, before any time passes.
    EXPECT_EQ(DamageTo(stayer), 1);
    Wait(1.5);
    // Moved in at 1.5 s, the walker misses the ticks at 0 and 1 s and takes the one at 2 s.
    walker.Owner().SetPosition({350, 0});
    Wait(3);
    EXPECT_EQ(DamageTo(stayer), 3);
    EXPECT_EQ(DamageTo(walker), 1);
    // At 4.5 s the area no longer hurts but is still listed while it fades.
    EXPECT_EQ(Ground().AllGroundEffects.size(), 1u);
    Wait(0.5);
    EXPECT_TRUE(Ground().AllGroundEffects.empty());
}

TEST_F(GroundEffectsTest, AnAreaThatWasFadingWhenTheRunEndedServesTheNextRunInFull) {
    BeginEmptyRun();
    Burn(0.5f);
    Wait(1);
    Battle().EndRun(false);
    EXPECT_TRUE(Ground().AllGroundEffects.empty());

    BeginEmptyRun();
    const EnemySelfer& enemy = PlaceDummy({300, 0});
    Burn(3.5f);
    Wait(4);
    // Ticks at 0, 1, 2 and 3 s. Fading state left over from the earlier area would cost some of
    // them.
    EXPECT_EQ(DamageTo(enemy), 4);
}

TEST_F(GroundEffectsTest, AChainVisualSpansItsPointsUntilItsTimeOrTheRunIsOver) {
    constexpr std::string_view kLightning = "Lightning1_Projectile_LChainchainEffect";
    Ground().SpawnChainEffect(kLightning, {1, 2}, {3, 4}, 0.8f);
    Object& visual = *Ground().Owner().Children().at(0);
    ASSERT_FALSE(visual.GetAllInChildren<LineRenderer>().empty());
    for (const LineRenderer* line : visual.GetAllInChildren<LineRenderer>())
        EXPECT_EQ(line->points, (std::vector<Vec2>{{1, 2}, {3, 4}}));
    Wait(0.75);
    EXPECT_TRUE(visual.IsActive());
    Wait(0.1);
    EXPECT_FALSE(visual.IsActive());

    BeginEmptyRun();
    Ground().SpawnChainEffect(kLightning, {1, 2}, {3, 4}, 0.8f);
    Battle().EndRun(false);
    EXPECT_FALSE(visual.IsActive());
}
