#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "root/save/player_data.h"

// Every total of the player's sheet at one moment, for checking that a change has been made or undone.
class StatTotals {
public:
    StatTotals() {
        for (const auto& [name, stat] : PlayerStats().StatsDict) totals_[name] = PlayerStats().TotalOf(name);
    }

    // The stats that differ now by more than rounding.
    std::vector<std::string> Changed() const {
        std::vector<std::string> names;
        for (const auto& [name, total] : totals_) {
            if (std::abs(PlayerStats().TotalOf(name) - total) > 1e-4 * std::max(1.0, std::abs(total)))
                names.push_back(name);
        }
        return names;
    }

private:
    std::map<std::string, double> totals_;
};
