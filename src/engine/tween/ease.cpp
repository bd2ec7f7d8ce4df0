/*
 * Bends a share of time into a share of the way; most curves are built from a few powers by
 * mirroring them.
 */
#include "engine/tween/ease.h"

#include "engine/core/math.h"

namespace {

float Square(float t) {
    return t * t;
}
float Cube(float t) {
    return t * t * t;
}
float Fifth(float t) {
    return Square(t) * Cube(t);
}
// Dips below 0 before it rises; an overshoot of 0 leaves a plain cube.
float Back(float t, float overshoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}

float Out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}
// Two half-size copies, the second mirrored: a square at 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Elastic(float t) {
    constexpr float kPeriod = 0.5f;
    // Still 1/1024 short at `t` 1, so the exact end comes from the check in Eased.
    return 1 - std::exp2(-10 * t) * std::cos(t * 2 * kPi / kPeriod);
}

}  // namespace

float Eased(Ease ease, float t, float overshoot) {
    // Pins both ends, even for curves that leave the range in between.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::InQuad: return Square(t);
        case Ease::OutQuad: return Out(Square, t);
        case Ease::InOutQuad: return InOut(Square, t);
        case Ease::OutCubic: return Out(Cube, t);
        case Ease::InOutCubic: return InOut(Cube, t);
        case Ease::OutQuint: return Out(Fifth, t);
        case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
        case Ease::InBack: return Back(t, overshoot);
        case Ease::OutBack: return 1 - Back(1 - t, overshoot);
        case Ease::OutElastic: return Elastic(t);
        case Ease::SmoothStep: return t * t * (3 - 2 * t);
    }
    return t;
}
