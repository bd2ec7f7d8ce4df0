#pragma once

#include <string>

// What the run has brought in, as the end-of-run panel shows it: a line each of currencies, items and shinies.
// The factors are the run's own, and are marked on the currencies that they raised.
std::string LootText(int goldFactor, int lootFactor);
