#pragma once

#include <string>

#include "root/save/enums.h"

// What the screens that sell something share.

bool CanAfford(Currencies currency, double price);
// All or nothing.
bool Spend(Currencies currency, double price);
// Spends, and confirms a purchase with the click sound.
bool SpendWithClick(Currencies currency, double price);

// Marks the system's tab as having something new, unless it is open.
void RaiseBadge(UnlockableSystems system);

// "Lv.3", as a level-up button begins.
std::string LevelCaption(int level);
