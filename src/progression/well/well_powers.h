#pragma once

#include <optional>
#include <string>

struct WellInfo;

// The rules of the Well's powers. Each level (unlocked, empowered, exalted) adds the tier of stats of that number.
namespace WellPowers {

inline constexpr int kMaxLevel = 3;

int LevelOf(const WellInfo& power);
bool CanPurchaseLevel3(const WellInfo& power);
// In WellCurrency; empty when no level is on offer.
std::optional<int> NextLevelCost(const WellInfo& power);

// Applying adds only the tier of the current level; removing takes back every tier up to it.
void ApplyRemoveWellPower(const WellInfo& power, bool isApply);

// One line for each stat of the tier.
std::string DescribeTier(const WellInfo& power, int level);

}  // namespace WellPowers
