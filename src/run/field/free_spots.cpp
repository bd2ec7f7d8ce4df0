/*
 * Draws random candidate points on the field and picks the one farthest from its nearest
 * neighbour.
 */
#include "run/field/free_spots.h"

#include <limits>

#include "run/monsters/enemies_manager.h"

FreeSpots DrawFreeSpots() {
    FreeSpots spots;
    for (Vec2& spot : spots) spot = EnemiesManager::instance->SampleRandomPointInTrapezoid(true);
    return spots;
}

Vec2 LoneliestSpot(const FreeSpots& spots, std::span<const Vec2> neighbors) {
    return std::ranges::max(spots, {}, [neighbors](Vec2 spot) {
        // Without neighbours this stays at the maximum for each spot, so they tie.
        float nearest = std::numeric_limits<float>::max();
        for (const Vec2& neighbor : neighbors) nearest = std::min(nearest, Distance(spot, neighbor));
        return nearest;
    });
}
