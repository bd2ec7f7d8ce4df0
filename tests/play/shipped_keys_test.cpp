/*
 * Asks the object pool for the sounds and death objects whose keys are built from enums, the field
 * sounds and the projectile list. One set of clips is shared by the checks, so a clip used twice
 * is caught even across mixer groups.
 */
#include <set>

#include "engine/audio/audio_source.h"
#include "rules/database_manager.h"
#include "rules/definitions/projectile_info.h"
#include "run/pool_keys.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"
#include "support/game_test.h"

namespace {

using ShippedKeys = GameTest;

TEST_F(ShippedKeys, EveryKeyThatTheGameAsksForIsPooledAndNoTwoSoundsShareAClip) {
    ObjectPooler& pool = *ObjectPooler::instance;
    std::set<const AudioClip*> clips;
    const auto expectSound = [&](std::string_view key, MixerGroup group) {
        // The assertion leaves just this lambda, so after a missing key the loops go on to the
        // next one.
        ASSERT_TRUE(pool.HasKey(key)) << key;
        const auto& source = pool.GiveMeObject(key, nullptr, {0, 0}, false).Require<AudioSource>();
        // insert reports false for a clip that is already in the set.
        EXPECT_TRUE(source.clip && clips.insert(source.clip).second) << key;
        EXPECT_EQ(source.group, group) << key;
    };
    for (GeneralSounds sound : EnumValues<GeneralSounds>()) expectSound(EnumName(sound), MixerGroup::UI);
    for (const std::string& key : FieldSoundKeys()) expectSound(key, MixerGroup::Effects);
    for (const ProjectileInfo* info : DatabaseManager::ProjectileList) {
        if (info->skill_mainTemplate) expectSound(info->functionName + "FireSoundSkill", MixerGroup::Effects);
        if (!info->mainTemplate) continue;
        expectSound(info->functionName + "_HitSound", MixerGroup::Effects);
        EXPECT_TRUE(pool.HasKey(info->functionName + "death")) << info->functionName;
    }
}

}  // namespace
