#include "engine/render/particle_system.h"

#include "support/scene_test.h"

namespace {

using ParticleSystemTest = SceneTest;

TEST_F(ParticleSystemTest, EmitsOnSchedule) {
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
    EXPECT_EQ(smoke.ParticleCount(), 5);
    parent.Clear();
    EXPECT_EQ(smoke.ParticleCount(), 0);
    parent.Play();
    Wait(0.25f);
    EXPECT_EQ(smoke.ParticleCount(), 3);
    effect.SetActive(false);
    effect.SetActive(true);
    Wait(0.05f);
    EXPECT_EQ(smoke.ParticleCount(), 1);
}

}  // namespace
