/*
 * Holds a stage's number, unlock cost and currency drops as plain data, which Fields exposes by
 * key.
 */
#pragma once

#include <map>

#include "root/save/enums.h"

// Authored figures of one stage.
struct LevelInfo {
    int Level = 0;
    double UnlockCost = 0;
    std::map<Currencies, double> CurrenciesDropped;

    void Fields(auto& field) {
        field("Level", Level);
        field("UnlockCost", UnlockCost);
        field("CurrenciesDropped", CurrenciesDropped);
    }
};
