#pragma once

#include <span>

#include "root/save/player_data.h"

// A value that holds from one stage until the next row's.
struct StageRow {
    int fromStage;
    float value;
};

// The rows ascend from stage 1.
inline float AtCurrentStage(std::span<const StageRow> table) {
    float value = table.front().value;
    for (const StageRow& row : table) {
        if (Player().MonstersLevel >= row.fromStage) value = row.value;
    }
    return value;
}
