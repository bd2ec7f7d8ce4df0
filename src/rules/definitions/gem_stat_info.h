#pragma once

#include <cmath>
#include <map>
#include <string>

#include "engine/core/records.h"
#include "rules/definitions/azrar_condition.h"
#include "rules/definitions/stat_info.h"

// One stat that a level of a gem can carry.
struct GemStatInfo {
    bool IsEligibleAtGemLevel(int level) const {
        const auto found = LevelsAndValues.find(level);
        return found != LevelsAndValues.end() && std::abs(found->second) > 0.001;
    }

    std::string functionName;  // The record's name.
    Ref<StatInfo> stat;
    bool isShowSign = false;
    bool isCanAppearMultipleTimesOnSameGem = false;
    std::map<int, double> LevelsAndValues;  // By gem level.
    AzrarCondition Condition;               // Must hold when the gem is drawn.

    void Fields(auto& field) {
        field("stat", stat);
        field("isShowSign", isShowSign);
        field("isCanAppearMultipleTimesOnSameGem", isCanAppearMultipleTimesOnSameGem);
        field("LevelsAndValues", LevelsAndValues);
        field("Condition", Condition);
    }
};
