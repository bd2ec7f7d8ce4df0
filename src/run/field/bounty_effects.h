#pragma once

#include <string_view>

#include "engine/core/math.h"

struct GroundClickableInfo;

// The kinds of bounty, by the names of their GroundClickableInfos.
namespace BountyNames {

constexpr std::string_view kGoldGain = "Gold_Gain";
constexpr std::string_view kDamageProjectile = "Damage_Projectile";
constexpr std::string_view kDamageAoE = "Damage_AoE";
constexpr std::string_view kCallSkills = "CallSkills";
constexpr std::string_view kSpawnShiny = "SpawnShiny";
constexpr std::string_view kDropItem = "DropItem";

}  // namespace BountyNames

// Sets a collected bounty off once. Its hits may end the run before this returns.
void DoClickableFunction(const GroundClickableInfo& info, Vec2 position);
