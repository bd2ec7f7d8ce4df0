#include "engine/core/random.h"

namespace {

RandomGenerator rules;
RandomGenerator looks;

}  // namespace

// SplitMix64.
std::uint64_t RandomGenerator::Next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

float RandomGenerator::Value() {
    constexpr float kLargest = (1 << 24) - 1;
    return static_cast<float>(Next() >> 40) / kLargest;
}

float RandomGenerator::Range(float min, float max) {
    return std::clamp(Lerp(min, max, Value()), std::min(min, max), std::max(min, max));
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

Vec2 RandomGenerator::InsideUnitCircle() {
    const Vec2 direction = UnitVector(Range(0.0f, 2 * kPi));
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
