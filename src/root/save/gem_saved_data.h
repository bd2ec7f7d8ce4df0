#pragma once

#include <optional>
#include <string_view>

#include "root/save/dictionaries.h"

// One gem: the stat drawn for each of its levels, and how many of those levels are bought.
struct GemSavedData {
    static constexpr std::string_view kTypeName = "GemSavedData";

    IntString LevelsAndStatsNames;  // A level for which no stat was eligible has no entry.
    int IconIndex = 0;
    int CurrentLevel = 0;
    float ValuesMultiplier = 0;  // 0 or less counts as 1.

    bool operator==(const GemSavedData&) const = default;

    void Fields(auto& field) {
        field("LevelsAndStatsNames", LevelsAndStatsNames);
        field("IconIndex", IconIndex);
        field("CurrentLevel", CurrentLevel);
        field("ValuesMultiplier", ValuesMultiplier);
    }
};

using IntGemSavedData = SerializableDictionary<int, std::optional<GemSavedData>>;
