/*
 * Checks how effects and sounds are spawned from pooled templates, limited by player settings and
 * throttled, and how a trail travels. The fixture writes its own small templates and starts the
 * pooler over them, so the data has to be on disk before the services wake. Whether a sound played
 * is judged by whether the effects manager gained a child, as copies leave it again when they end.
 */
#include "engine/audio/audio_source.h"
#include "run/services/services_test.h"
#include "run/services/trail_add_multi_controller.h"

namespace {

class EffectsAndSound : public ServicesTest {
protected:
    EffectsAndSound() {
        WriteData("sounds/beep.json", R"({"layers": [{"length": 0.9}]})");
        for (const std::string key : {"Spark", "SuperNova", "WellTrailEffect"}) {
            WriteData("templates/pooled/" + key + ".json", R"({"PSSelfer": {}})");
        }
        for (const std::string key : {"Beep", "EnemySpawnSound"}) {
            WriteData("templates/pooled/" + key + ".json", R"({"AudioSource": {"clip": "beep"},
                "SoundSelfer": {"isIncreasePitchIfPlayedManyTimes": true}})");
        }
        StartOwnServices();
    }

    const std::vector<Object*>& Copies() { return Effects().Owner().Children(); }

    // No frame passes between the two counts, so no copy can end meanwhile and hide a new one.
    bool Plays(std::string_view key, bool isForced = true) {
        const std::size_t before = Copies().size();
        Effects().PlaySound(key, isForced);
        return Copies().size() > before;
    }
};

TEST_F(EffectsAndSound, AReusedEffectKeepsItsFirstLifetimeAndLastScale) {
    Object* spark = Effects().SpawnGFX("Spark", {10, 20}, 0.5f, {3, 3}, 45, false);
    Wait(0.6f);
    EXPECT_FALSE(spark->IsActive());

    // The second spawn asks for 9 s, yet the copy keeps the 0.5 s of its first: it is alive after
    // 0.4 s and gone after 0.6 s. Position and angle are taken anew, and kKeepScale leaves the (3,
    // 3) of the earlier use.
    ASSERT_EQ(Effects().SpawnGFX("Spark", {30, 40}, 9, kKeepScale, 0, false), spark);
    EXPECT_EQ(spark->Position(), Vec2(30, 40));
    EXPECT_EQ(spark->Scale(), Vec2(3, 3));
    EXPECT_EQ(spark->Angle(), 0);
    Wait(0.4f);
    EXPECT_TRUE(spark->IsActive());
    Wait(0.2f);
    EXPECT_FALSE(spark->IsActive());
}

TEST_F(EffectsAndSound, ForcingOverridesTheEffectsAmountAndNothingElse) {
    Player().EffectsAmount = 0;
    EXPECT_FALSE(Effects().SpawnGFX("Spark", {0, 0}, 1, kKeepScale, 0, false));
    EXPECT_TRUE(Effects().SpawnGFX("Spark", {0, 0}, 1, kKeepScale, 0, true));
    // SuperNova has a template like Spark, so it is the effects amount that holds it back here,
    // even when forced.
    EXPECT_FALSE(Effects().SpawnGFX("SuperNova", {0, 0}, 1, kKeepScale, 0, true));
    EXPECT_FALSE(Plays("Beep", false));
    EXPECT_FALSE(Plays("Unknown"));

    // At 5 both volumes count as off; raising the interface volume alone to 6 is enough to let the
    // sound through.
    Player().SoundVolume_Effects = Player().SoundVolume_UI = 5;
    EXPECT_FALSE(Plays("Beep"));
    Player().SoundVolume_UI = 6;
    EXPECT_TRUE(Plays("Beep"));
}

TEST_F(EffectsAndSound, TheThrottleBoundsTheRateAndTheCountOfOneSound) {
    for (int i = 0; i < 10; ++i) {
        // A repeat one frame after a play is refused and one three frames after it is accepted,
        // which brackets the smallest gap between two plays.
        EXPECT_TRUE(Plays("Beep"));
        RunFrames(1);
        EXPECT_FALSE(Plays("Beep"));
        RunFrames(2);
    }
    Wait(0.45f);
    // The gap has long passed by now, so this refusal comes from the ten copies still counted as
    // playing. Room appears once the oldest has run out.
    EXPECT_FALSE(Plays("Beep"));
    Wait(0.07f);
    EXPECT_TRUE(Plays("Beep"));

    // Twenty plays without a frame between them would break both limits, so this key is exempt
    // from them.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Plays("EnemySpawnSound"));
    Wait(1.1f);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(EffectsAndSound, PitchRisesThroughABurstAndFallsOnePlayAfterAPause) {
    // Each play adds 0.03 to the pitch. The play right after the 5 s pause still takes the next
    // step, 1.105, and the one following it starts again at 1.015.
    const std::pair<float, float> kPausesAndPitches[] = {
        {0, 1.015f}, {0.5f, 1.045f}, {0.5f, 1.075f}, {5, 1.105f}, {0.5f, 1.015f}};
    for (const auto& [pause, pitch] : kPausesAndPitches) {
        Wait(pause);
        ASSERT_TRUE(Plays("Beep"));
        EXPECT_FLOAT_EQ(Copies().back()->Require<AudioSource>().pitch, pitch);
    }
}

TEST_F(EffectsAndSound, ATrailArrivesOnceAfterATimeThatItsLengthSets) {
    auto& trail = Make(R"({"TrailAddMultiController": {}})").Require<TrailAddMultiController>();
    // Below a length of 200 the time is 0.0015 s per unit, so 199 takes 0.2985 s; from 200 on it
    // is a flat 0.9 s. Length 0 arrives at once.
    const std::pair<float, float> kLengthsAndTimes[] = {{0, 0}, {100, 0.15f}, {199, 0.2985f}, {200, 0.9f}, {900, 0.9f}};
    for (const auto& [length, time] : kLengthsAndTimes) {
        const double start = Time::now;
        std::vector<double> arrivals;
        trail.TakeInfo({0, 50}, {length, 50}, [&] { arrivals.push_back(Time::now - start); });
        Wait(1);
        // Waiting 1 s outlasts the longest trip, so a second arrival would be seen as well as a
        // missing one.
        ASSERT_EQ(arrivals.size(), 1u) << length;
        EXPECT_NEAR(arrivals[0], time, 1.1 * Time::kFixedStep) << length;
        EXPECT_EQ(trail.Owner().Position(), Vec2(length, 50));
    }
    EXPECT_TRUE(scene.Find("WellTrailEffect"));
}

}  // namespace
