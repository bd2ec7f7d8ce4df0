/*
 * Plays the shipped sounds at the rate of a busy late run into a loopback device and checks that
 * the loudest sample is neither too quiet nor at the clipping limit.
 */
#include "engine/audio/audio_device.h"
#include "engine/core/data.h"
#include "engine/core/random.h"
#include "run/services/services_test.h"

namespace {

class ShippedSounds : public ServicesTest {
protected:
    ShippedSounds() { StartShippedServices(); }

    // Plays a second in a late run with every attack, tower and skill at work.
    static float LateGameRate(std::string_view key) {
        if (ParseEnum<GeneralSounds>(key)) return 0.3f;
        if (key.starts_with("Enemy") || key == "TowerFireSound") return 30;
        return key.ends_with("_Hit") ? 12 : 3;
    }
};

TEST_F(ShippedSounds, ALateGameMixIsFullButDoesNotClip) {
    constexpr float kFrame = 1.0f / 60;
    const auto device = AudioDevice::OpenLoopback();
    ASSERT_TRUE(device);
    const std::vector<std::string> keys = DataFolder::List("templates/sounds");
    // A fixed seed gives the same run of plays each time, so a failure can be repeated.
    RandomGenerator chance(1);
    Effects().PlayStopLoopGoldSound(true);

    float peak = 0;
    for (int frame = 0; frame < 600; ++frame) {
        for (const std::string& key : keys) {
            // Turns a rate into a chance per frame: 30 a second over 60 frames is 0.5, and 3 a
            // second is 0.05.
            if (chance.Value() < LateGameRate(key) * kFrame) Effects().PlaySound(key, true);
        }
        RunFrames(1);
        for (float sample : device->Render(kFrame)) peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 1);
}

}  // namespace
