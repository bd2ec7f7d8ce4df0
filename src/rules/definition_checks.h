#pragma once

#include "rules/database_manager.h"

// Each throws DataError for a record that would crash the game when it is used: a reference that must be there and is
// not, or parallel lists of different lengths.
void CheckDefinition(const StatInfo& stat);
void CheckDefinition(const AzrarInfo& button);
void CheckDefinition(const ShinyInfo& shiny);
void CheckDefinition(const SkillDetailInfo& skill);
void CheckDefinition(const ItemStatsInfo& catalogue);
void CheckDefinition(const CharacterStatInfo& row);
void CheckDefinition(const GemStatInfo& gemStat);
void CheckDefinition(const WellInfo& power);
void CheckDefinition(const TreeInfo& tree);

// The other kinds are usable whatever they hold.
void CheckDefinition(const auto&) {}
