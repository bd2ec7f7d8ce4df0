#pragma once

#include <optional>
#include <string>

#include "engine/core/color.h"

class TreeState;
struct TreeNodeInfo;

// What a node's tooltip says about it.
namespace NodeDescription {

// What the player still lacks; none when only the price stands in the way.
std::optional<std::string> MissingRequirement(const TreeNodeInfo& node);

// A line for each stat. A node that is not owned yet shows its first level.
std::string Effects(const TreeNodeInfo& node, int level);

// The price of the next level, each currency coloured by whether the player has enough of it.
std::string Costs(const TreeNodeInfo& node, const TreeState& rules, Color affordable, Color unaffordable);

}  // namespace NodeDescription
