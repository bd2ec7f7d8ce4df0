#include <fmt/format.h>

#include <set>

#include "engine/audio/audio_source.h"
#include "rules/database_manager.h"
#include "rules/definitions/projectile_info.h"
#include "rules/definitions/tower_info.h"
#include "run/monsters/monster_kinds.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"
#include "support/game_test.h"

namespace {

constexpr const char* kFieldSounds[] = {"EnemySpawnSound",       "EnemyHitNormal",       "EnemyDeathSound_Slime",
                                        "EnemyDeathSound_Ghost", "MouseAttackFireSound", "MouseAttackFireSound_NoHit",
                                        "RageFireSound",         "ArcherSmokeSound",     "Well_HitSound",
                                        "SpawnTowerSound",       "BuildTowerSound",      "TowerFireSound",
                                        "ClickableGainSound",    "Debuff_FireSound",     "Mouse_Projectile_FireSound"};
constexpr const char* kFieldObjects[] = {"MouseIndicatorPrefab",
                                         "MouseStrikeEffect",
                                         "MouseRagedStrikeEffect",
                                         "IdleStrikeEffect",
                                         "MouseHitEffect",
                                         "ArcherSmoke",
                                         "BuildTowerFX",
                                         "FiringDust",
                                         "GroundClickablePrefab",
                                         "ClickOnGroundClickablePrefab",
                                         "ClickableGroundEffectPrefab",
                                         "WellTrail",
                                         "WellTrailEffect",
                                         "CoinBurstFX",
                                         "OreShatterFX",
                                         "NormalDamageFloater",
                                         "GoldFloater",
                                         "UIFloater"};

std::vector<std::string> FieldSoundKeys() {
    std::vector<std::string> keys(std::begin(kFieldSounds), std::end(kFieldSounds));
    for (EnemyType type : EnumValues<EnemyType>()) keys.push_back(fmt::format("EnemyWalkSound_{}", EnumName(type)));
    for (const ProjectileInfo* info : DatabaseManager::ProjectileList) {
        if (info->mainTemplate) keys.push_back(info->functionName + "_HitSound");
        if (info->skill_mainTemplate) keys.push_back(info->functionName + "FireSoundSkill");
    }
    return keys;
}

std::vector<std::string> FieldObjectKeys() {
    std::vector<std::string> keys(std::begin(kFieldObjects), std::end(kFieldObjects));
    for (EnemyType type : EnumValues<EnemyType>()) {
        for (bool isBoss : {false, true}) keys.push_back(MonsterKind{type, 0, isBoss}.PoolKey());
    }
    for (const char* debuff : {"DamageTaken", "GoldDropped", "CallsSkill", "SpawnShiny"}) {
        for (const char* suffix : {"", "_Area"}) keys.push_back(fmt::format("DebuffFX_{}{}", debuff, suffix));
    }
    for (const TowerInfo* tower : DatabaseManager::TowerList) keys.push_back(tower->functionName);
    for (const ProjectileInfo* info : DatabaseManager::ProjectileList) {
        if (info->mainTemplate) keys.push_back(info->functionName + "death");
    }
    return keys;
}

using ShippedKeys = GameTest;

// A missing sound is only silent, and a missing object shows no earlier than the stage that needs it.
TEST_F(ShippedKeys, EveryKeyThatTheGameAsksForIsPooledAndNoTwoSoundsShareAClip) {
    ObjectPooler& pool = *ObjectPooler::instance;
    for (const std::string& key : FieldObjectKeys()) EXPECT_TRUE(pool.HasKey(key)) << key;

    std::set<const AudioClip*> clips;
    const auto expectSound = [&](std::string_view key, MixerGroup group) {
        ASSERT_TRUE(pool.HasKey(key)) << key;
        const auto& source = pool.GiveMeObject(key, nullptr, {0, 0}, false).Require<AudioSource>();
        EXPECT_TRUE(source.clip && clips.insert(source.clip).second) << key;
        EXPECT_EQ(source.group, group) << key;
    };
    for (GeneralSounds sound : EnumValues<GeneralSounds>()) expectSound(EnumName(sound), MixerGroup::UI);
    for (const std::string& key : FieldSoundKeys()) expectSound(key, MixerGroup::Effects);
}

}  // namespace
