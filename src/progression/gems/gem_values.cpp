/*
 * Works out what a gem's stat is worth, for both the card's text and the stats applied.
 */
#include "progression/gems/gem_values.h"

#include "root/save/player_data.h"
#include "rules/definitions/gem_stat_info.h"

float GemLevelMultiplier(int level) {
    return level <= kWellBoostedGemLevels ? PlayerStats().Well_GemsFirstLevelsEffectMultiplier.Value() : 1;
}

// A level without a value gives 0. Otherwise 5, doubled by the Well, in a gem of 1.5 gives 15.
double GemStatValue(const GemStatInfo& stat, int level, float levelMultiplier, float gemValuesMultiplier) {
    const auto value = stat.LevelsAndValues.find(level);
    return value == stat.LevelsAndValues.end()
               ? 0
               : UsableGemMultiplier(gemValuesMultiplier) * levelMultiplier * value->second;
}
