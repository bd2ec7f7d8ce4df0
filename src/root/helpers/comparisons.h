#pragma once

#include <cmath>
#include <type_traits>

namespace FunctionsNeeded {

inline constexpr double kDefaultEpsilon = 0.00001;

// Not-a-number counts as below every number, and so gives `min`.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (!(value >= min)) return min;
    return value > max ? max : value;
}

constexpr bool IsOdd(int num) {
    return (num & 1) != 0;
}

inline bool ApproximatelyEqualEpsilon(double a, double b, double epsilon = kDefaultEpsilon) {
    return std::abs(a - b) <= epsilon;
}

inline bool IsDoubleALargerOrEqualB(double a, double b, double epsilon = kDefaultEpsilon) {
    return a > b || ApproximatelyEqualEpsilon(a, b, epsilon);
}

inline bool IsDoubleALessOrEqualB(double a, double b, double epsilon = kDefaultEpsilon) {
    return a < b || ApproximatelyEqualEpsilon(a, b, epsilon);
}

}  // namespace FunctionsNeeded

namespace MyExtensions {

// Unlike ApproximatelyEqualEpsilon, the difference must stay below `epsilon`, and an infinity equals itself.
inline bool Approx(double a, double b, double epsilon = 0.001) {
    return std::isinf(a) || std::isinf(b) ? a == b : std::abs(a - b) < epsilon;
}

}  // namespace MyExtensions
