#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"

// A small seeded generator that gives the same numbers on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : state_(seed) {}

    float Value();                      // 0 to 1, both included
    float Range(float min, float max);  // both ends included
    int Range(int min, int max);        // max excluded; min when the range is empty
    Vec2 InsideUnitCircle();

private:
    std::uint64_t Next();

    std::uint64_t state_;
};

// Inline, because every particle draws several numbers.

// SplitMix64.
inline std::uint64_t RandomGenerator::Next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

inline float RandomGenerator::Value() {
    constexpr float kLargest = (1 << 24) - 1;
    return static_cast<float>(Next() >> 40) / kLargest;
}

inline float RandomGenerator::Range(float min, float max) {
    return std::clamp(Lerp(min, max, Value()), std::min(min, max), std::max(min, max));
}

inline int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

// The game's two sources of chance. Rules draw through the functions; whatever only shows or sounds draws from
// Looks(), so that a game plays the same from one seed whether or not it is drawn.
namespace Random {

void Seed(std::uint64_t seed);
RandomGenerator& Rules();
RandomGenerator& Looks();

inline float Value() {
    return Rules().Value();
}
inline float Range(float min, float max) {
    return Rules().Range(min, max);
}
inline int Range(int min, int max) {
    return Rules().Range(min, max);
}
inline Vec2 InsideUnitCircle() {
    return Rules().InsideUnitCircle();
}

}  // namespace Random
