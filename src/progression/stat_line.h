#pragma once

#include <string>
#include <string_view>

struct StatInfo;

// The bold name of the skill that a stat belongs to, with its colon; empty for any other stat.
std::string GetSkillNameFromStatName(std::string_view statName);

// A stat as items and gems list it: its skill, if it has one, then its description.
std::string StatLine(const StatInfo& stat, double value);
