#include "engine/audio/audio_source.h"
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

// The manager is silent about a key that it lacks, so only this would notice.
TEST_F(ShippedSounds, EveryKeyThatTheGamePlaysHasItsOwnClipInItsGroup) {
    const auto expectSound = [](std::string_view key, MixerGroup group) {
        ASSERT_TRUE(Pool().HasKey(key)) << key;
        const auto& source = Pool().GiveMeObject(key, nullptr, {0, 0}, false).Require<AudioSource>();
        EXPECT_TRUE(source.clip->name.starts_with(key)) << key;
        EXPECT_EQ(source.group, group) << key;
    };
    for (GeneralSounds sound : EnumValues<GeneralSounds>()) expectSound(EnumName(sound), MixerGroup::UI);
    for (const char* key :
         {"EnemySpawnSound", "EnemyHitNormal", "EnemyDeathSound_Slime", "EnemyDeathSound_Ghost", "EnemyWalkSound_Slime",
          "EnemyWalkSound_Ghost", "EnemyWalkSound_TreasureChest", "EnemyWalkSound_Armored", "MouseAttackFireSound",
          "MouseAttackFireSound_NoHit", "RageFireSound", "ArcherSmokeSound", "Well_HitSound", "SpawnTowerSound",
          "BuildTowerSound", "TowerFireSound", "ClickableGainSound", "Debuff_FireSound"}) {
        expectSound(key, MixerGroup::Effects);
    }
}

TEST_F(ShippedSounds, ALateGameMixIsFullButDoesNotClip) {
    constexpr float kFrame = 1.0f / 60;
    const auto device = AudioDevice::OpenLoopback();
    ASSERT_TRUE(device);
    const std::vector<std::string> keys = DataFolder::List("templates/sounds");
    RandomGenerator chance(1);
    Effects().PlayStopLoopGoldSound(true);

    float peak = 0;
    for (int frame = 0; frame < 600; ++frame) {
        for (const std::string& key : keys) {
            if (chance.Value() < LateGameRate(key) * kFrame) Effects().PlaySound(key, true);
        }
        RunFrames(1);
        for (float sample : device->Render(kFrame)) peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 1);
}

}  // namespace
