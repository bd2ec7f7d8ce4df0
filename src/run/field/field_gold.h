#pragma once

#include "engine/core/math.h"

// Earns gold worth this many of the stage's monsters, as a gold tower or a bounty does. It is paid when the run ends,
// and shown at the position before the run's factors and the lucky rolls raise it.
void EarnFieldGold(double monstersWorth, Vec2 position);

// What that many kills are worth at this stage, before any of those.
double GoldOfMonsters(double monstersWorth);
