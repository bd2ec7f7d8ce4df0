#pragma once

#include <array>
#include <span>

#include "engine/core/math.h"

// The points of the field among which a tower or a bounty chooses its place.
using FreeSpots = std::array<Vec2, 10>;

// Each keeps clear of the monsters, if it can.
FreeSpots DrawFreeSpots();

// The spot whose nearest neighbour is farthest away; the first of equals, and the first when there are no neighbours.
Vec2 LoneliestSpot(const FreeSpots& spots, std::span<const Vec2> neighbors);
