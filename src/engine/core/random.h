#pragma once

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
