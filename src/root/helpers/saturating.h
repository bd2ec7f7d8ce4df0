#pragma once

#include "engine/core/math.h"

// Adds to a counter, which stops at the limits of an int instead of wrapping round.
inline void SaturatingAdd(int& counter, double amount = 1) {
    counter = ToInt(counter + amount);
}
