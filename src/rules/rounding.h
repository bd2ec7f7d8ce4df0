#pragma once

#include <cmath>

// Rounds to `decimals` places, exact halves to the even neighbour. From 1e16 on a double has no fraction left.
inline double RoundHalfToEven(double value, int decimals) {
    if (!(std::abs(value) < 1e16)) return value;
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    return std::nearbyint(value * scale) / scale;
}
