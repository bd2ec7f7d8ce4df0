#pragma once

struct GemStatInfo;

// The Well's multiplier applies to the stats of this many first levels.
inline constexpr int kWellBoostedGemLevels = 2;

// A gem's multiplier of 0 or less counts as 1.
inline float UsableGemMultiplier(float gemValuesMultiplier) {
    return gemValuesMultiplier > 0 ? gemValuesMultiplier : 1;
}

// What the Well makes of a level's stat right now.
float GemLevelMultiplier(int level);

double GemStatValue(const GemStatInfo& stat, int level, float levelMultiplier, float gemValuesMultiplier);
