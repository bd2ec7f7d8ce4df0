/*
 * Gathers the names of pooled objects and sounds that the code asks for, and checks that the
 * pooler knows each of them. CheckPoolKeys walks the lists and RequireKey throws at the first key
 * without a template. ObjectPooler must have its templates and DatabaseManager its towers before
 * the check: an empty TowerList would pass unnoticed. Names built from enums and towers follow the
 * data, while the literal lists have to be kept up by hand.
 */
#include "run/pool_keys.h"

#include <fmt/format.h>

#include "rules/database_manager.h"
#include "run/monsters/monster_kinds.h"
#include "run/services/general_sounds.h"
#include "run/services/object_pooler.h"

namespace {

// A sound that code starts to ask for by a literal name must be added here, or the check cannot
// miss it.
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

std::vector<std::string> FieldObjectKeys() {
    std::vector<std::string> keys(std::begin(kFieldObjects), std::end(kFieldObjects));
    for (EnemyType type : EnumValues<EnemyType>()) {
        // Two keys for each type, one plain and one for its boss, so a new EnemyType needs both
        // templates.
        for (bool isBoss : {false, true}) keys.push_back(MonsterKind{type, 0, isBoss}.PoolKey());
    }
    // Makes 4 * 2 = 8 keys, such as DebuffFX_DamageTaken and DebuffFX_DamageTaken_Area.
    for (const char* debuff : {"DamageTaken", "GoldDropped", "CallsSkill", "SpawnShiny"}) {
        for (const char* suffix : {"", "_Area"}) keys.push_back(fmt::format("DebuffFX_{}{}", debuff, suffix));
    }
    // A tower's functionName is its pool key as it stands, so renaming one means renaming its
    // template.
    for (const TowerInfo* tower : DatabaseManager::TowerList) keys.push_back(tower->functionName);
    return keys;
}

void RequireKey(std::string_view folder, std::string_view key) {
    if (ObjectPooler::instance->HasKey(key)) return;
    throw DataError(fmt::format("{}: the template {}.json is missing", DataFolder::PathOf(folder), key));
}

}  // namespace

std::vector<std::string> FieldSoundKeys() {
    std::vector<std::string> keys(std::begin(kFieldSounds), std::end(kFieldSounds));
    // The enumerator's name is part of the key, so renaming an EnemyType also renames the sound it
    // needs.
    for (EnemyType type : EnumValues<EnemyType>()) keys.push_back(fmt::format("EnemyWalkSound_{}", EnumName(type)));
    return keys;
}

void CheckPoolKeys() {
    for (const std::string& key : FieldObjectKeys()) RequireKey("templates/pooled", key);
    for (const std::string& key : FieldSoundKeys()) RequireKey("templates/sounds", key);
    // These share the folder of the field sounds but stay out of FieldSoundKeys, whose callers get
    // the sounds of a run only.
    for (const GeneralSounds sound : EnumValues<GeneralSounds>()) RequireKey("templates/sounds", EnumName(sound));
}
