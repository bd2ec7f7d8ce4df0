#pragma once

#include <span>
#include <string>

#include "rules/stats/player_stats_data.h"

// A shop in which the Automator buys the cheapest offer, through the shop's own purchase.
struct AutomatorShop {
    std::string functionName;
    StatsInt PlayerStatsData::*triesCooldown;  // run ends from one attempt to the next
    void (*purchaseAction)();                  // buys at most one thing, and logs what happened
};

// In the order in which they are visited.
std::span<const AutomatorShop> AutomatorShops();
