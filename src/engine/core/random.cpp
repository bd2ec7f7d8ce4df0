/*
 * Keeps two generators, both seeded from one number, so draws from one never shift the other.
 */
#include "engine/core/random.h"

namespace {

RandomGenerator rules;
RandomGenerator looks;

}  // namespace

Vec2 RandomGenerator::InsideUnitCircle() {
    const Vec2 direction = UnitVector(Range(0.0f, 2 * kPi));
    // Area grows with the square of the radius, so the root spreads points evenly instead of
    // crowding the centre.
    return direction * std::sqrt(Value());
}

void Random::Seed(std::uint64_t seed) {
    rules = RandomGenerator(seed);
    looks = RandomGenerator(~seed);
}

RandomGenerator& Random::Rules() {
    return rules;
}
RandomGenerator& Random::Looks() {
    return looks;
}
