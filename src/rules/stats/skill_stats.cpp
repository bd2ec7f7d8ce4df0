/*
 * Looks up a skill's numbers by its projectile name, so that callers need not know which stat
 * belongs to which skill. Each getter compares the name with the skills that have such a stat and
 * returns that stat's total, already rounded and capped. A name that matches none of them ends in
 * Missing, which logs it and hands back the getter's fallback. A new skill needs a line in each
 * getter that will be asked about it.
 */
#include <fmt/format.h>

#include "engine/core/log.h"
#include "rules/projectile_names.h"
#include "rules/stats/player_stats_data.h"

using namespace ProjectileNames;

namespace {

// T follows from the fallback, so the literal at the call decides the type: 1 gives an int and
// 0.0f a float.
template <class T>
T Missing(std::string_view stat, std::string_view skillName, T fallback) {
    Log::Error(fmt::format("No {} for {}", stat, skillName));
    return fallback;
}

}  // namespace

int PlayerStatsData::GetCallCount(std::string_view skillName) const {
    if (skillName == kRainOfArrows) return RoA_CallCount.Value();
    if (skillName == kAreaSlash) return Knight_CallCount.Value();
    if (skillName == kVampireExplosion) return Vampire_CallCount.Value();
    // A single call, fewer than the base values of the three stats above, which are 3, 2 and 3.
    return Missing("Call Count", skillName, 1);
}

float PlayerStatsData::GetDamageIncreaseForEachCallCount(std::string_view skillName) const {
    if (skillName == kRainOfArrows) return RoA_DamageIncreaseForEachCallCount.Value();
    if (skillName == kAreaSlash) return Knight_DamageIncreaseForEachCallCount.Value();
    if (skillName == kVampireExplosion) return Vampire_DamageIncreaseForEachCallCount.Value();
    return Missing("Damage Increase For Each Call Count", skillName, 0.0f);
}

int PlayerStatsData::GetChainCount(std::string_view skillName) const {
    if (skillName == kLightningChain) return LC_ChainCount.Value();
    if (skillName == kSpear) return Spear_ChainCount.Value();
    if (skillName == kBloodDrain) return BloodDrain_ChainCount.Value();
    // The same 3 that each of the three chain counts above has as its base value.
    return Missing("Chain Count", skillName, 3);
}

float PlayerStatsData::GetDamageIncreasePerChain(std::string_view skillName) const {
    if (skillName == kLightningChain) return LC_DamageIncreasePerChain.Value();
    if (skillName == kSpear) return Spear_DamageIncreasePerChain.Value();
    if (skillName == kBloodDrain) return BloodDrain_DamageIncreasePerChain.Value();
    return Missing("Damage Increase Per Chain", skillName, 0.0f);
}

// The groups of skills differ from getter to getter: these two share a twin fall chance, yet one
// has a call count and the other a chain count.
float PlayerStatsData::ChanceForTwinFall(std::string_view skillName) const {
    if (skillName == kRainOfArrows) return RoA_ChanceForTwinFall.Value();
    if (skillName == kSpear) return Spear_ChanceForTwinFall.Value();
    return Missing("Chance For Twin Fall", skillName, 0.0f);
}

float PlayerStatsData::GetChanceToForkAfterEachChain(std::string_view skillName) const {
    if (skillName == kLightningChain) return LC_ChanceToForkAfterEachChain.Value();
    if (skillName == kSpear) return Spear_ChanceToForkAfterEachChain.Value();
    if (skillName == kBloodDrain) return BloodDrain_ChanceToForkAfterEachChain.Value();
    return Missing("Chance To Fork After Each Chain", skillName, 0.0f);
}

float PlayerStatsData::GetRadiusOfEffectArea(std::string_view skillName) const {
    if (skillName == kAreaSlash) return Knight_RadiusOfEffect.Value();
    if (skillName == kVampireExplosion) return Vampire_RadiusOfEffect.Value();
    if (skillName == kLightningStrike) return LightningStrike_RadiusOfEffect.Value();
    if (skillName == kDragon) return Dragon_RadiusOfEffect.Value();
    // At most half of the base radii of the stats above, which are 11, 11, 10 and 11.
    return Missing("Radius Of Effect Area", skillName, 5.0f);
}

float PlayerStatsData::GetTime(std::string_view skillName) const {
    if (skillName == kDragon) return Dragon_Time.Value();
    if (skillName == kBloodDrain) return BloodDrain_Time.Value();
    // Equal to the base value of both stats above.
    return Missing("Time", skillName, 3.0f);
}

float PlayerStatsData::GetDamageIncreasedGainedEachSecond(std::string_view skillName) const {
    if (skillName == kDragon) return Dragon_DamageIncreasedGainedEachSecond.Value();
    if (skillName == kBloodDrain) return BloodDrain_DamageIncreasedGainedEachSecond.Value();
    return Missing("Damage Increased Gained Each Second", skillName, 0.0f);
}

float PlayerStatsData::GetChanceToResetAfterFinishing(std::string_view skillName) const {
    if (skillName == kDragon) return Dragon_ChanceToResetAfterFinishing.Value();
    if (skillName == kBloodDrain) return BloodDrain_ChanceToResetAfterFinishing.Value();
    // The fallback is 0, as for the other chances and the damage increases, so an unmatched name
    // brings no bonus.
    return Missing("Chance To Reset After Finishing", skillName, 0.0f);
}
