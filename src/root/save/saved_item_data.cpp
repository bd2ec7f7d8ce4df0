/*
 * Computes an item's stat from its saved roll and the stat's range in the database.
 */
#include "root/save/saved_item_data.h"

#include "root/helpers/comparisons.h"
#include "rules/database_manager.h"
#include "rules/rounding.h"

namespace {

// A stat that counts one or two of something reaches the next number only from .75.
bool IsCountRoundedDown(Vec2 range, float value) {
    using FunctionsNeeded::ApproximatelyEqualEpsilon;
    const bool isCount = ApproximatelyEqualEpsilon(range.x, 1) &&
                         (ApproximatelyEqualEpsilon(range.y, 1) || ApproximatelyEqualEpsilon(range.y, 2));
    // In a range of 1 to 2, 1.7 is 0.3 short of 2 and falls to 1; 1.8 is only 0.2 short and is
    // rounded as usual.
    return isCount && value > 1 && std::ceil(value) - value > 0.25f;
}

}  // namespace

double SavedItemData::GetStatValue(std::string_view statName) const {
    const ItemStat& stat = *DatabaseManager::AllItemStats->StatsDict[statName];
    // A roll outside 0 to 1 counts as the nearer end.
    const float roll = Clamp01(static_cast<float>(statsAndRandomer[statName]));
    const float value = ValuesMultiplier * Lerp(stat.Value.x, stat.Value.y, roll);
    return IsCountRoundedDown(stat.Value, value) ? std::floor(value)
                                                 : RoundHalfToEven(value, stat.Stat->RoundToNearest);
}
