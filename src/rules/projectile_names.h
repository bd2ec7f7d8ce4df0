/*
 * Names the projectiles that the damage formula tells apart by comparing them with the source of a
 * hit.
 */
#pragma once

#include <string_view>

// The projectile definitions that the damage formula knows by name.
namespace ProjectileNames {

// Compared as whole strings, case included, so each must match the source that the attack passes
// on; a differing name misses the skill factors.
constexpr std::string_view kRainOfArrows = "Archer1_Projectile_RoA";
constexpr std::string_view kDragon = "Archer2_Projectile_Dragon";
constexpr std::string_view kAreaSlash = "Knight1_Projectile_AreaSlash";
constexpr std::string_view kSpear = "Knight2_Projectile_Spear";
constexpr std::string_view kLightningChain = "Lightning1_Projectile_LChain";
constexpr std::string_view kLightningStrike = "Lightning2_Projectile_LStrike";
constexpr std::string_view kVampireExplosion = "Vampire1_Projectile_VampireExp";
constexpr std::string_view kBloodDrain = "Vampire2_Projectile_BloodSuck";

// These take the skill factors only while IsTowersGainDamageMultiplierOfSkills is on.
constexpr std::string_view kTowerQuick = "TowerQuick_Projectile";
constexpr std::string_view kTowerAoE = "TowerAoE_Projectile";
constexpr std::string_view kTowerCircle = "TowerCircle_Projectile";
constexpr std::string_view kTowerPierce = "TowerPierce_Projectile";

}  // namespace ProjectileNames
