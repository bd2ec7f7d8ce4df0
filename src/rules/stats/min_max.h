#pragma once

// A pair of caps for a stat.
struct MinMax {
    constexpr MinMax(double min, double max) : MinimumValue(min), MaximumValue(max) {}

    double MinimumValue;
    double MaximumValue;
};
