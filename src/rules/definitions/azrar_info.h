#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/records.h"
#include "engine/render/sprite.h"
#include "root/save/enums.h"
#include "rules/definitions/azrar_condition.h"
#include "rules/definitions/stat_info.h"

// One upgrade button.
struct AzrarInfo {
    bool AreConditionsMet() const { return std::ranges::all_of(Conditions, &AzrarCondition::IsMet); }
    // The first condition that asks for a stage; null when there is none.
    const AzrarCondition* StageCondition() const;
    // It waits for a stage, and the player has come far enough to be told.
    bool IsPreviewStageReached() const;

    std::string FunctionName;  // The record's name.
    int MaxLevel = 0;
    SpriteRef Icon;
    bool isSpecialAzrar = false;             // Buying it unlocks a system.
    std::vector<std::string> ValueEquation;  // One for each of Stats.
    std::vector<std::string> CostEquation;   // One for each of CostCurrencies, evaluated at the next level.
    std::vector<Currencies> CostCurrencies;
    std::vector<Ref<StatInfo>> Stats;
    std::vector<AzrarCondition> Conditions;
    int LevelToShowRed = 0;  // The highest stage from which it is previewed in red; 0 for never.

    void Fields(auto& field) {
        field("MaxLevel", MaxLevel);
        field("Icon", Icon);
        field("isSpecialAzrar", isSpecialAzrar);
        field("ValueEquation", ValueEquation);
        field("CostEquation", CostEquation);
        field("CostCurrencies", CostCurrencies);
        field("Stats", Stats);
        field("Conditions", Conditions);
        field("LevelToShowRed", LevelToShowRed);
    }
};
