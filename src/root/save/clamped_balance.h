#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// The balance of one currency: reads as a plain number, and keeps whatever is assigned between 0 and its cap.
template <class T, int kCap = 0>
class ClampedBalance {
public:
    operator T() const { return value_; }

    // Takes a double so that a sum beyond 32 bits saturates. Infinite gold less an infinite price changes nothing.
    ClampedBalance& operator=(double value) {
        if (!std::isnan(value)) value_ = static_cast<T>(std::clamp(value, 0.0, kMaximum));
        return *this;
    }

private:
    using Limits = std::numeric_limits<T>;
    static constexpr double kMaximum = kCap > 0 ? kCap : Limits::has_infinity ? Limits::infinity() : Limits::max();

    T value_ = 0;
};
