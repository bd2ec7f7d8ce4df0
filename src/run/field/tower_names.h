#pragma once

#include <string_view>

// The kinds of tower: each is the name of a TowerInfo and the pool key of its template.
namespace TowerNames {

constexpr std::string_view kAoE = "TowerAoE";
constexpr std::string_view kCircle = "TowerCircle";
constexpr std::string_view kGold = "TowerGold";
constexpr std::string_view kPierce = "TowerPierce";
constexpr std::string_view kQuick = "TowerQuick";

}  // namespace TowerNames
