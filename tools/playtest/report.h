#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/named_enum.h"

NAMED_ENUM(DamageSource, Pointer, Skills, Archer, Towers, Other);

DamageSource SourceOf(std::string_view hitSource);

// What happened while a stage was the highest one reached. Stage 40 includes the boss runs.
struct StageReport {
    double Share(DamageSource source) const;

    int runs = 0;
    int purchases = 0;
    double startSeconds = 0;
    double endSeconds = 0;
    int firstRunKills = 0;
    int kills = 0;
    double goldInKills = 0;  // the gold earned, as a number of plain kills
    int playerLevel = 0;
    int damageLevel = 0;
    std::map<DamageSource, double> healthTaken;  // in whole monsters
};

// The pacing of one game. Times are seconds of play since the game was new.
struct Report {
    struct Opening {
        std::string name;
        int stage;
        double seconds;
    };

    std::string Text() const;

    std::map<int, StageReport> stages;
    std::vector<Opening> openings;
    std::optional<double> firstPurchaseSeconds;
    std::optional<double> endingSeconds;
    int bossRuns = 0;
    int mostRunsWithoutPurchase = 0;
};
