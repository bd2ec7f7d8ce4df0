#pragma once

#include <string>

#include "engine/core/records.h"
#include "engine/render/sprite.h"
#include "rules/definitions/stat_info.h"

// One row of the archer screen.
struct CharacterStatInfo {
    std::string FunctionName;  // The record's name.
    SpriteRef Icon;
    Ref<StatInfo> Stat;
    int OrderOfAppearance = 0;
    int UnlockLevel = 0;  // Archer level.
    int MaxLevel = 0;
    int HardMaxLevel = 0;  // Bounds a raised maximum, if it is above MaxLevel.
    std::string ValueEquation;
    std::string CostEquation;

    // Their variable is the number of levels above MaxLevel. Without both, the maximum cannot be raised.
    std::string ValueEquation_AboveDefaultMax;
    std::string CostEquation_AboveDefaultMax;

    void Fields(auto& field) {
        field("Icon", Icon);
        field("Stat", Stat);
        field("OrderOfAppearance", OrderOfAppearance);
        field("UnlockLevel", UnlockLevel);
        field("MaxLevel", MaxLevel);
        field("HardMaxLevel", HardMaxLevel);
        field("ValueEquation", ValueEquation);
        field("CostEquation", CostEquation);
        field("ValueEquation_AboveDefaultMax", ValueEquation_AboveDefaultMax);
        field("CostEquation_AboveDefaultMax", CostEquation_AboveDefaultMax);
    }
};
