/*
 * Describes one automator function as plain data; Fields hands each member except the name to a
 * visitor under its key, so a new member needs a line there to take part.
 */
#pragma once

#include <string>

#include "engine/core/records.h"
#include "rules/definitions/stat_info.h"

// One function of the Automator.
struct AutomatorInfo {
    std::string FunctionName;  // The record's name.
    int OrderOfAppearance = 0;
    int MaxLevel = 0;
    Ref<StatInfo> Stat;  // May be absent.
    std::string ValueEquation;
    std::string CostEquation;  // ArmoredCurrency.
    bool CanBeToggled = true;

    void Fields(auto& field) {
        field("OrderOfAppearance", OrderOfAppearance);
        field("MaxLevel", MaxLevel);
        field("Stat", Stat);
        field("ValueEquation", ValueEquation);
        field("CostEquation", CostEquation);
        field("CanBeToggled", CanBeToggled);
    }
};
