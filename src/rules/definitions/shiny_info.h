#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/named_enum.h"
#include "engine/core/records.h"
#include "engine/render/sprite.h"
#include "rules/definitions/stat_info.h"

NAMED_ENUM(ShinyRarity, Normal, Rare, Epic);

// A collectable monster skin. Each one found is a level of its main stat.
struct ShinyInfo {
    std::string FunctionName;   // The record's name.
    bool isSlimeShiny = false;  // Otherwise it is an armored shiny.
    int MaxLevel = 0;
    SpriteRef Icon;
    int SkinID = 0;             // From 1, unique among the slime shinies and among the armored ones.
    int OrderOfAppearance = 0;  // From 0 in each of the two groups.
    int ExtraStatUnlockCount = 0;
    ShinyRarity Rarity = ShinyRarity::Normal;
    Vec2 Shadow_Pos{};
    Vec2 Shadow_Size{};
    std::string MainStatValueEquation;
    Ref<StatInfo> MainStat;

    // A slime shiny has one extra stat, an armored one has three parallel lists. Their formulas are evaluated at 1.
    std::string ExtraStatValueEquation;
    Ref<StatInfo> ExtraStat;
    std::vector<int> Armored_ExtraStatUnlockCount;
    std::vector<std::string> Armored_ExtraStatValueEquation;
    std::vector<Ref<StatInfo>> Armored_ExtraStat;

    void Fields(auto& field) {
        field("isSlimeShiny", isSlimeShiny);
        field("MaxLevel", MaxLevel);
        field("Icon", Icon);
        field("SkinID", SkinID);
        field("OrderOfAppearance", OrderOfAppearance);
        field("ExtraStatUnlockCount", ExtraStatUnlockCount);
        field("Rarity", Rarity);
        field("Shadow_Pos", Shadow_Pos);
        field("Shadow_Size", Shadow_Size);
        field("MainStatValueEquation", MainStatValueEquation);
        field("MainStat", MainStat);
        field("ExtraStatValueEquation", ExtraStatValueEquation);
        field("ExtraStat", ExtraStat);
        field("Armored_ExtraStatUnlockCount", Armored_ExtraStatUnlockCount);
        field("Armored_ExtraStatValueEquation", Armored_ExtraStatValueEquation);
        field("Armored_ExtraStat", Armored_ExtraStat);
    }
};
