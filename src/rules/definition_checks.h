#pragma once

#include "engine/core/data_node.h"
#include "rules/database_manager.h"

// Each throws DataError for a record that would crash the game when it is used: a reference that must be there and is
// not, parallel lists of different lengths, or a malformed formula.
void CheckDefinition(const StatInfo& stat);
void CheckDefinition(const AzrarInfo& button);
void CheckDefinition(const ShinyInfo& shiny);
void CheckDefinition(const SkillDetailInfo& skill);
void CheckDefinition(const ItemStatsInfo& catalogue);
void CheckDefinition(const CharacterStatInfo& row);
void CheckDefinition(const AutomatorInfo& function);
void CheckDefinition(const GemStatInfo& gemStat);
void CheckDefinition(const WellInfo& power);
void CheckDefinition(const TreeInfo& tree);

// Throws DataError when a folder of definitions lacks a record that the code knows by name.
void RequireRecord(const auto& records, std::string_view folder, const std::string& name) {
    if (!records.ContainsKey(name))
        throw DataError("definitions/" + std::string(folder) + ": there is no record \"" + name + "\"");
}

// The other kinds are usable whatever they hold.
void CheckDefinition(const auto&) {}
