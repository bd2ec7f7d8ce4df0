/*
 * Works out levels, prices and stat changes of the Well's powers. The level comes from the save
 * and selects a tier of the record, and the tier's paired lists are applied, removed or described
 * together.
 */
#include "progression/well/well_powers.h"

#include <algorithm>
#include <array>

#include "root/save/player_data.h"
#include "rules/definitions/well_info.h"

namespace {

constexpr int Level3UpgradeCost = 5;
// Indexed by the level already held: 0 pays 1, 1 pays 2, 2 pays 5, so a full power costs 8.
constexpr std::array<int, WellPowers::kMaxLevel> kLevelCosts{1, 2, Level3UpgradeCost};

// Refers to the record's own lists, so it must not outlive that record.
struct Tier {
    const std::vector<Ref<StatInfo>>& stats;
    const std::vector<double>& values;
};

Tier TierOf(const WellInfo& power, int level) {
    if (level == 1) return {power.MainStat, power.MainStatValue};
    if (level == 2) return {power.ExtraStat, power.ExtraStatValue};
    return {power.NextStat, power.NextStatValue};
}

void ApplyOrRemoveStatList(const Tier& tier, bool isApply) {
    // Pairs by index, so a tier needs a value for each of its stats.
    for (std::size_t i = 0; i < tier.stats.size(); ++i) tier.stats[i]->Apply(tier.values[i], isApply);
}

}  // namespace

int WellPowers::LevelOf(const WellInfo& power) {
    return std::clamp(Player().WellPowerLevels[power.FunctionName], 0, kMaxLevel);
}

bool WellPowers::CanPurchaseLevel3(const WellInfo& power) {
    return PlayerStats().IsUnlockedWellNextLevel.IsOn() && !power.NextStat.empty();
}

std::optional<int> WellPowers::NextLevelCost(const WellInfo& power) {
    const int level = LevelOf(power);
    // Without access to level 3 the limit is 2, and a power at level 2 has no next cost.
    const int limit = CanPurchaseLevel3(power) ? kMaxLevel : kMaxLevel - 1;
    return level < limit ? std::optional(kLevelCosts[level]) : std::nullopt;
}

void WellPowers::ApplyRemoveWellPower(const WellInfo& power, bool isApply) {
    for (int level = LevelOf(power); level > 0; --level) {
        ApplyOrRemoveStatList(TierOf(power, level), isApply);
        // The loop starts at the top tier, so applying stops there; removing from level 3 goes on
        // through 2 and 1.
        if (isApply) return;
    }
}

std::string WellPowers::DescribeTier(const WellInfo& power, int level) {
    const Tier tier = TierOf(power, level);
    std::string text;
    for (std::size_t i = 0; i < tier.stats.size(); ++i) {
        if (i > 0) text += '\n';
        text += tier.stats[i]->Describe(tier.values[i]);
    }
    return text;
}
