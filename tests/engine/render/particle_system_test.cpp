/*
 * Checks particle systems by counting live particles after simulated time and by comparing the
 * vertices they produce byte for byte. The counting tests build a system from JSON, let the scene
 * run and read the count. The drawing tests share a fixture whose sprite cache and draw list serve
 * both a direct Draw and a walk by the painter, so that two results can be set side by side. In
 * each frame they move the objects, run the frame and only then draw, so both sides of a
 * comparison see the same moment.
 */
#include "engine/render/particle_system.h"

#include <cstring>
#include <functional>

#include "engine/core/random.h"
#include "engine/platform/screen.h"
#include "engine/platform/video.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_painter.h"
#include "engine/render/sprite_cache.h"
#include "support/scene_test.h"

namespace {

using ParticleSystemTest = SceneTest;

// Draws single systems, their sprites loaded as they are first asked for.
class ParticleDrawTest : public SceneTest {
protected:
    ParticleDrawTest() { Screen::SetSize(480, 270); }

    // Draws the system directly, whether or not it reports that it draws nothing. The first pass
    // finds out which sprites are missing; if there are any, they are loaded and a second pass
    // draws the whole list anew. The second pass is the last even if gaps remain, so a sprite that
    // cannot be filled in does not loop for ever.
    std::vector<DrawList::Vertex> Drawn(ParticleSystem& system) {
        for (int pass = 1;; ++pass) {
            sprites.BeginFrame();
            list.Begin(Screen::View(), Screen::PixelsPerUnit());
            system.Draw(list);
            list.End();
            if (!sprites.HasGaps() || pass == 2) break;
            sprites.LoadMissing();
        }
        // A copy, because callers hold the results of two calls at once and both are made in the
        // same list.
        return {list.Vertices().begin(), list.Vertices().end()};
    }

    // As the scene's painter draws the object, which passes by a system that knows it draws nothing.
    std::vector<DrawList::Vertex> Painted(const Object& object) {
        for (int pass = 1;; ++pass) {
            sprites.BeginFrame();
            list.Begin(Screen::View(), Screen::PixelsPerUnit());
            ScenePainter painter(list, Screen::View());
            painter.Paint(object);
            list.End();
            if (!sprites.HasGaps() || pass == 2) break;
            sprites.LoadMissing();
        }
        return {list.Vertices().begin(), list.Vertices().end()};
    }

    // Members are constructed in the order of their declaration and destroyed in reverse: the
    // cache takes the atlas, and the list takes both, so each must stay below what it is given.
    const Video video{Video::Output::Offscreen};
    Atlas atlas;
    SpriteCache sprites{atlas, Screen::PixelsPerUnit(), SpriteCache::Backgrounds::Awaited};
    DrawList list{atlas, sprites};
};

TEST_F(ParticleSystemTest, EmitsOnSchedule) {
    // The counts fit a lifetime and a duration of one second where none is given. At a rate of 10
    // the first particle comes at 0, so 0.45 seconds give those of 0, 0.1, 0.2, 0.3 and 0.4, which
    // is 5; at 1.75 only those of 0.8 and 0.9 are left. The looping bursts come 0.2 into each half
    // second, so at 10 seconds those of 9.2 and 9.7 live, 3 particles each.
    const struct {
        std::string fields;
        float seconds;
        int alive;
    } cases[] = {
        {R"("burst": 5)", 0, 5},
        {R"("burst": 5)", 1.1f, 0},
        {R"("burst": 5, "delay": 0.5)", 0.4f, 0},
        {R"("burst": 5, "playOnEnable": false)", 0.4f, 0},
        {R"("burst": 1, "duration": 3, "lastsDuration": true)", 2.9f, 1},
        {R"("bursts": [{"time": 0.2, "count": 3}], "duration": 0.5, "loop": true)", 10, 6},
        {R"("rate": 10)", 0.45f, 5},
        {R"("rate": 10)", 1.75f, 2},
        {R"("rate": 10, "loop": true, "prewarm": true)", 0.05f, 10},
        {R"("burst": 5, "lifetime": 0.3)", 0.5f, 0},
        {R"("bursts": [{"time": 0, "count": 2}, {"time": 0.5, "count": 3}], "lifetime": 0.3)", 0.6f, 3},
        {R"("bursts": [{"time": 0, "count": 2}, {"time": 0.5, "count": 3}], "lifetime": 0.3)", 0.9f, 0},
        {R"("bursts": [{"time": -0.5, "count": 2}], "lifetime": 0.8)", 0.1f, 2},
    };
    for (const auto& [fields, seconds, alive] : cases) {
        // Systems of earlier cases stay in the scene and run on; each count is asked of the new
        // system alone.
        const auto& system = Make(R"({"ParticleSystem": {)" + fields + "}}").Require<ParticleSystem>();
        Wait(seconds);
        EXPECT_EQ(system.ParticleCount(), alive) << fields << " after " << seconds;
    }
}

TEST_F(ParticleSystemTest, StopsClearsAndRestartsWithItsChildren) {
    Object& effect = Make(R"({"ParticleSystem": {}, "children": [
        {"name": "Smoke", "ParticleSystem": {"rate": 10, "loop": true}}]})");
    auto& parent = effect.Require<ParticleSystem>();
    const auto& smoke = effect.At("Smoke").Require<ParticleSystem>();
    Wait(0.45f);
    parent.Stop();
    Wait(0.3f);
    // Stopping ends the emission but leaves living particles: the 5 born by 0.45 seconds are still
    // there at 0.75, where a running system would have 8.
    EXPECT_EQ(smoke.ParticleCount(), 5);
    parent.Clear();
    EXPECT_EQ(smoke.ParticleCount(), 0);
    parent.Play();
    Wait(0.25f);
    // Play starts the schedule from its beginning, with births at 0, 0.1 and 0.2.
    EXPECT_EQ(smoke.ParticleCount(), 3);
    effect.SetActive(false);
    effect.SetActive(true);
    Wait(0.05f);
    // Reactivating drops the 3 particles as well as restarting the schedule, so only the birth at
    // 0 counts.
    EXPECT_EQ(smoke.ParticleCount(), 1);
}

// A particle is worked out once and kept for the rest of its life: a system drawn in every frame must draw what its
// twin draws the first time that it is drawn, when it has to work out all of its particles.
TEST_F(ParticleDrawTest, DrawsTheSameWhetherDrawnBeforeOrNot) {
    const std::string cases[] = {
        R"("burst": 5, "rate": 8, "shape": "Disc", "extent": 62, "lifetime": [0.9, 1.1], "speed": [4, 14],
            "drag": 2, "size": [54, 80], "angle": [0, 360], "spin": [-30, 30], "sizeOverLife": [0.4, 1, 0.9],
            "colors": ["#7fdc3c70", "#a6f36a60", "#4fae2e80"], "colorOverLife": ["#ffffff", "#ffffff00"])",
        R"("rate": 30, "loop": true, "shape": "Ring", "extent": [40, 20], "radial": true, "speed": [-20, 60], "gravity": [0, -90],
            "aligned": true, "stretch": [2, 0.5], "lifetime": [0.2, 0.7], "colors": ["#ff0000"])",
        R"("burst": 2, "bursts": [{"time": 0.1, "count": 3}, {"time": 0.3, "count": 2}], "duration": 0.5,
            "loop": true, "shape": "Box", "extent": [30, 10], "lifetime": [0.3, 0.9], "angle": [-45, 45],
            "size": 20, "direction": 90, "speed": 50, "colors": ["#ffffff", "#00ff0080"])",
        R"("rate": 12, "worldSpace": true, "speed": [10, 30], "lifetime": 0.8, "spin": 90, "angle": 30)",
        R"("burst": 1, "duration": 0.7, "lastsDuration": true, "loop": true, "prewarm": true, "rate": 3,
            "colorOverLife": ["#ffffff", "#ff000000"])",
    };
    constexpr int kFrames = 90;
    constexpr int kFramesApart = 9;  // between the twins' turns
    for (const std::string& fields : cases) {
        const std::string json = R"({"ParticleSystem": {"sprite": "projectiles/puff", )" + fields + "}}";
        std::vector<Object*> systems;  // the first is drawn in every frame, each of its twins once
        // Makes 11 systems, for frames 0, 9 and so on up to 90. Index 0 is the one drawn
        // throughout, and the twin for frame 9 is index 1, that for frame 90 index 10.
        for (int frame = 0; frame <= kFrames; frame += kFramesApart) {
            // Seeded anew before each system, so that all of them start from the same random
            // numbers; otherwise twins would differ by chance.
            Random::Seed(7);
            systems.push_back(&Make(json));
        }
        for (int frame = 1; frame <= kFrames; ++frame) {
            // The twins move along too, though they are not drawn yet: particles in world space
            // depend on where the system was when they were born.
            for (Object* system : systems) system->SetPosition({frame * 2.0f, frame * -1.0f});
            RunFrames(1);
            // Drawn before the check below, so that this system is drawn in the frames without a
            // comparison as well.
            const auto drawn = Drawn(systems.front()->Require<ParticleSystem>());
            if (frame % kFramesApart != 0) continue;
            const auto twin = Drawn(systems[frame / kFramesApart]->Require<ParticleSystem>());
            // Two empty results would be equal and prove nothing.
            ASSERT_FALSE(drawn.empty()) << fields << " in frame " << frame;
            // Has to end the test on a mismatch, since the memcmp below reads as many vertices
            // from the twin as from the first.
            ASSERT_EQ(drawn.size(), twin.size()) << fields << " in frame " << frame;
            EXPECT_EQ(std::memcmp(drawn.data(), twin.data(), drawn.size() * sizeof drawn[0]), 0)
                << fields << " in frame " << frame;
        }
        for (Object* system : systems) system->Destroy();
    }
}

// A system that has burnt out is passed by the painter until something about it changes: after each change it must be
// painted as it draws itself, and come back where it ought to.
TEST_F(ParticleDrawTest, PaintsASpentSystemAsItDrawsItselfAfterAChange) {
    const struct {
        std::string name;
        // Appended to the shared fields inside the same JSON object, so it is either empty or
        // starts with a comma.
        std::string fields;
        std::function<void(Object&, ParticleSystem&)> change;
        bool drawsAgain;
    } cases[] = {
        {"played", "", [](Object&, ParticleSystem& system) { system.Play(); }, true},
        {"cleared and played", "", [](Object&, ParticleSystem& system) { system.Clear(), system.Play(); }, true},
        {"reactivated", "", [](Object& object, ParticleSystem&) { object.SetActive(false), object.SetActive(true); },
         true},
        {"enabled again", "",
         [](Object&, ParticleSystem& system) { system.SetEnabled(false), system.SetEnabled(true); }, true},
        {"first played", R"(, "playOnEnable": false)", [](Object&, ParticleSystem& system) { system.Play(); }, true},
        {"delayed and played", "", [](Object&, ParticleSystem& system) { system.delay = 0.3f, system.Play(); }, true},
        {"cleared, made to loop and played", R"(, "duration": 0.2)",
         [](Object&, ParticleSystem& system) { system.Clear(), system.loop = true, system.Play(); }, true},
        // Looping, it counts as emitting still, and is not started again.
        {"made to loop and played", R"(, "duration": 0.2)",
         [](Object&, ParticleSystem& system) { system.loop = true, system.Play(); }, false},
        {"given a rate and played", "",
         [](Object&, ParticleSystem& system) { system.burst = 0, system.rate = 10, system.Play(); }, true},
        {"given a later burst and played", "",
         [](Object&, ParticleSystem& system) {
             // The burst of 3 stays set, so this adds 2 particles at 0.2 seconds, while the first
             // ones, which live for 0.3, are still there.
             system.bursts = {{0.2f, 2}}, system.Play();
         },
         true},
        {"made to last its duration and played", "",
         [](Object&, ParticleSystem& system) { system.duration = 3, system.lastsDuration = true, system.Play(); },
         true},
        {"played in world space", R"(, "worldSpace": true)", [](Object&, ParticleSystem& system) { system.Play(); },
         true},
        {"stopped", "", [](Object&, ParticleSystem& system) { system.Stop(); }, false},
        {"cleared", "", [](Object&, ParticleSystem& system) { system.Clear(); }, false},
    };
    for (const auto& [name, fields, change, drawsAgain] : cases) {
        Object& object = Make(R"({"ParticleSystem": {"sprite": "projectiles/puff", "burst": 3, "lifetime": 0.3,
            "direction": [0, 360], "speed": [5, 20], "size": [20, 30])" +
                              fields + "}}");
        auto& system = object.Require<ParticleSystem>();
        // Long enough for the emission to be over and for the last particle, with its lifetime of
        // 0.3, to be gone.
        Wait(1.5f);
        // Drawing comes before the question whether the system draws nothing, because a spent
        // system finds that out in being drawn.
        ASSERT_TRUE(Painted(object).empty()) << name;
        ASSERT_TRUE(Drawn(system).empty()) << name;
        ASSERT_TRUE(system.DrawsNothing()) << name;

        change(object, system);
        bool hasDrawn = false;
        // The frames have to outlast the delay of 0.3 seconds in one of the cases, or its
        // particles would never be seen.
        for (int frame = 1; frame <= 40; ++frame) {
            object.SetPosition({frame * 2.0f, 0});
            RunFrames(1);
            // The painter goes first: a direct Draw could renew what the system knows about itself
            // and hide that the painter had wrongly passed it by.
            const auto painted = Painted(object);
            const auto drawn = Drawn(system);
            ASSERT_EQ(painted.size(), drawn.size()) << name << " in frame " << frame;
            // The data of an empty vector may be null, which memcmp must not be given.
            if (!drawn.empty()) {
                EXPECT_EQ(std::memcmp(painted.data(), drawn.data(), drawn.size() * sizeof drawn[0]), 0)
                    << name << " in frame " << frame;
            }
            hasDrawn |= !drawn.empty();
        }
        // Agreement in each frame is not enough, as a system that never came back would be painted
        // and drawn alike, with nothing both times.
        EXPECT_EQ(hasDrawn, drawsAgain) << name;
        object.Destroy();
    }
}

}  // namespace
