#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/records.h"
#include "engine/render/sprite.h"
#include "rules/definitions/projectile_info.h"
#include "rules/definitions/stat_info.h"

// One upgrade row of a skill; both formulas take the level of the row.
struct StatValueCostEquations {
    Ref<StatInfo> stat;
    std::string valueEquation;
    std::string costEquation;

    void Fields(auto& field) {
        field("stat", stat);
        field("valueEquation", valueEquation);
        field("costEquation", costEquation);
    }
};

// One skill of the skill bar and the skills screen.
struct SkillDetailInfo {
    std::string functionName;  // The record's name.
    SpriteRef icon;
    Color iconColor;
    Ref<ProjectileInfo> Projectile;  // Cast when the cooldown ends.
    Ref<ProjectileInfo> SpecialProjectile;
    int OrderOfAppearance = 0;
    std::vector<::StatValueCostEquations> StatValueCostEquations;  // The last row is the special upgrade.
    int UnlockCost = 0;                                            // LevelPoints.
    int UnlockLevel = 0;                                           // Player level.

    void Fields(auto& field) {
        field("icon", icon);
        field("iconColor", iconColor);
        field("Projectile", Projectile);
        field("SpecialProjectile", SpecialProjectile);
        field("OrderOfAppearance", OrderOfAppearance);
        field("StatValueCostEquations", StatValueCostEquations);
        field("UnlockCost", UnlockCost);
        field("UnlockLevel", UnlockLevel);
    }
};
