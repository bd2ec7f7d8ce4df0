#pragma once

#include <string>

#include "engine/core/records.h"
#include "rules/definitions/projectile_info.h"

// One kind of tower. Its name is also the pool key of its template.
struct TowerInfo {
    std::string functionName;  // The record's name.
    Ref<ProjectileInfo> projectileInfo;
    float chance = 100;  // Weight in the pick of a kind.
    float AttacksPerSecond = 1;

    void Fields(auto& field) {
        field("projectileInfo", projectileInfo);
        field("chance", chance);
        field("AttacksPerSecond", AttacksPerSecond);
    }
};
