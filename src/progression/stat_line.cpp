/*
 * Builds the text line for a stat, putting in front the name of the skill that the stat's variable
 * name points to.
 */
#include "progression/stat_line.h"

#include "rules/definitions/stat_info.h"
#include "rules/localizer_manager.h"

std::string GetSkillNameFromStatName(std::string_view statName) {
    constexpr std::pair<std::string_view, std::string_view> kSkillNames[] = {
        {"LC_", "LightningChain_Name"},
        {"Knight_", "KnightSlash_Name"},
        {"RoA_", "RainOfArrows_Name"},
        {"Vampire_", "VampireExplosion_Name"},
    };
    for (const auto& [mark, key] : kSkillNames) {
        // The mark may stand anywhere in the name, and the first match in the table's order wins.
        // A name containing "RoA_" gets the translated RainOfArrows_Name.
        if (statName.find(mark) != std::string_view::npos) return "<b>" + Translated(key) + "</b>: ";
    }
    return "";
}

std::string StatLine(const StatInfo& stat, double value) {
    return GetSkillNameFromStatName(stat.VariableName) + stat.Describe(value);
}
