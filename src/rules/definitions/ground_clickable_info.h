#pragma once

#include <map>
#include <string>

#include "engine/render/sprite.h"

// One kind of bounty.
struct GroundClickableInfo {
    std::string functionName;  // The record's name.
    SpriteRef icon;
    float size = 1;
    std::map<std::string, double, std::less<>> values;  // "GoldMultiplier", "HowManyTimes" and others, by kind.
    float chance = 100;                                 // Weight in the pick of a kind.

    void Fields(auto& field) {
        field("icon", icon);
        field("size", size);
        field("values", values);
        field("chance", chance);
    }
};
