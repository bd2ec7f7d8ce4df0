#pragma once

#include <string>
#include <vector>

#include "engine/core/records.h"
#include "engine/render/sprite.h"
#include "rules/definitions/stat_info.h"

// One power of the Well. Each of its three tiers applies value i to stat i in full; the third may be empty.
struct WellInfo {
    std::string FunctionName;  // The record's name.
    SpriteRef Icon;
    int Order = 0;  // The slot, 0 to 7.
    std::vector<double> MainStatValue;
    std::vector<Ref<StatInfo>> MainStat;
    std::vector<double> ExtraStatValue;
    std::vector<Ref<StatInfo>> ExtraStat;
    std::vector<double> NextStatValue;
    std::vector<Ref<StatInfo>> NextStat;

    void Fields(auto& field) {
        field("Icon", Icon);
        field("Order", Order);
        field("MainStatValue", MainStatValue);
        field("MainStat", MainStat);
        field("ExtraStatValue", ExtraStatValue);
        field("ExtraStat", ExtraStat);
        field("NextStatValue", NextStatValue);
        field("NextStat", NextStat);
    }
};
