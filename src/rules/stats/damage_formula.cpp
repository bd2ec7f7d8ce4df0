/*
 * Works out the damage of a hit as the Damage stat times a long product of factors.
 * SkillsMultiplier supplies the part that depends on the source, and Amount adds the factors that
 * grow with counts in the player record, the stats and the hooks. DamageCalculation and
 * DamageCalculationBase_NoRandom share this path; the former also rolls for double and triple
 * damage and rounds up.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/hooks.h"
#include "rules/projectile_names.h"
#include "rules/stats/player_stats_data.h"

namespace {

using namespace ProjectileNames;

// The group decides the factors: call skills grow with their call count, chain skills with their
// chain count, and all three groups take the general skill factors.
constexpr std::array kCallSkills{kRainOfArrows, kAreaSlash, kVampireExplosion};
constexpr std::array kChainSkills{kLightningChain, kSpear, kBloodDrain};
constexpr std::array kOtherSkills{kLightningStrike, kDragon};
constexpr std::array kTowerProjectiles{kTowerQuick, kTowerAoE, kTowerCircle, kTowerPierce};

bool IsOneOf(std::string_view name, const auto& names) {
    return std::ranges::find(names, name) != names.end();
}

// 2 percent each and a count of 15 give 2 * 15 / 100 + 1 = 1.3; a count of 0 gives 1 and changes
// nothing.
float PerCount(float percentEach, auto count) {
    return percentEach * static_cast<float>(count) / 100 + 1;
}

// Each success multiplies again: with a factor of 3, two successes give 9. None gives 1.
double RolledFactor(double factorPerSuccess, const StatsFloat& chance) {
    const int successes = FunctionsNeeded::IsHappened_Over100Things(chance.Value());
    return successes == 0 ? 1 : std::pow(factorPerSuccess, successes);
}

// A source without a projectile definition gets 1, which leaves the product as it is.
double Coefficient(std::string_view source, std::string_view key) {
    const auto* projectile = DatabaseManager::ProjectileDict.Find(source);
    return projectile ? (*projectile)->Parameter(key, 1) : 1;
}

// These take the product so far, because the order of the multiplications decides the last bit.
double WithShownCounts(double product, const PlayerStatsData& stats) {
    const playerData& player = Player();
    product *= PerCount(stats.DamageMultiplier_PerTotalShinyFound.Value(), player.TotalShinyFound);
    product *= PerCount(stats.DamageMultiplier_PerStatsInAllItemsEquipped.Value(), player.TotalStatsInItemsEquipped);
    product *= PerCount(stats.DamageMultiplier_PerBountyFound.Value(), player.TotalBountiesFound_CurrentRun);
    product *= PerCount(stats.DamageMultiplier_PerLevelOfGems.Value(), player.TotalGemsLeveledUp);
    product *= PerCount(stats.DamageMultiplier_PerSecondInTimer.Value(), stats.Timer.Value());
    product *= PerCount(stats.DamageMultiplier_PerAreaMarkApplied.Value(), player.TotalAreaMarksApplied_CurrentRun);
    return product * PerCount(stats.DamageMultiplier_PerMonster.Value(), stats.NumberOfMonsters.Value());
}

double WithFightCounts(double product, const PlayerStatsData& stats) {
    // A hook that no manager has filled answers 0, so its factor becomes 1.
    const int debuffed = Ask(Hooks().CurrentlyDebuffedCount);
    product *= PerCount(stats.DamageMultiplier_PerKillThisRun.Value(), Player().TotalMonstersKilled_CurrentRun);
    product *= PerCount(stats.DamageMultiplier_PerTowerOnField.Value(), Ask(Hooks().AliveTowersCount));
    product *= PerCount(stats.DamageMultiplier_PerSkillCastThisRun.Value(), Player().TotalSkillsCast_CurrentRun);
    return product * PerCount(stats.DamageMultiplier_PerCurrentlyDebuffedMonster.Value(), debuffed);
}

double Amount(double product, const PlayerStatsData& stats, std::string_view source, std::string_view key) {
    // Other keys of the mouse do not get this factor.
    if (source == "mouse" && key == "damage2") product *= stats.MouseProjectile_DamageMultiplier.Value();
    product = WithFightCounts(WithShownCounts(product, stats), stats);
    // The parentheses are part of the fixed order: Damage is multiplied in last, onto the finished
    // product.
    return stats.Damage.Value() * (product * stats.Automator_AFKDamageMultiplier.Value());
}

}  // namespace

DamageData PlayerStatsData::DamageCalculation(std::string_view source, std::string_view moreinfo,
                                              double multiplier) const {
    double product = SkillsMultiplier(source, moreinfo) * multiplier;
    // The two rolls are separate and multiply: one success in each gives 6 times the damage.
    product *= RolledFactor(2, ChanceForDoubleDamage);
    product *= RolledFactor(3, ChanceForTripleDamage);
    // Rounding up happens once, at the very end, so 10.2 becomes 11. Rounding earlier would let
    // the later factors enlarge the error.
    return {std::ceil(Amount(product, *this, source, moreinfo)), false, source};
}

double PlayerStatsData::DamageCalculationBase_NoRandom(std::string_view source, std::string_view moreinfo,
                                                       double multiplier) const {
    return Amount(SkillsMultiplier(source, moreinfo) * multiplier, *this, source, moreinfo);
}

// Starts from 1, so the result is the bare factor of the shown counts; the fight counts are left
// out.
double PlayerStatsData::ShownPerCountFactor() const {
    return WithShownCounts(1, *this);
}

double PlayerStatsData::SkillsMultiplier(std::string_view source, std::string_view moreinfo) const {
    const bool isCall = IsOneOf(source, kCallSkills);
    const bool isChain = IsOneOf(source, kChainSkills);
    // With the switch on, towers gain the general skill factors, but not the call or chain
    // factors.
    const bool takesSkillFactors = isCall || isChain || IsOneOf(source, kOtherSkills) ||
                                   (IsTowersGainDamageMultiplierOfSkills.IsOn() && IsOneOf(source, kTowerProjectiles));
    double factor = Coefficient(source, moreinfo);
    if (isCall) factor *= PerCount(GetDamageIncreaseForEachCallCount(source), GetCallCount(source));
    if (isChain) factor *= PerCount(GetDamageIncreasePerChain(source), GetChainCount(source));
    // Written out because *= would first multiply the two stats with each other, which can change
    // the last bit.
    if (takesSkillFactors) factor = factor * Skills_DamageMultiplier.Value() * SkillsMoreDamageMultiplier.Value();
    // Comes on top of the triple roll in DamageCalculation; one success in both gives 9 times the
    // damage.
    if (source == kLightningStrike) factor *= RolledFactor(3, LightningStrike_ChanceToDealTripleDamage);
    return factor;
}
