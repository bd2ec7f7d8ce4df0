/*
 * Computes the points along a link between two tree nodes. A negligible curve gives a straight
 * line; otherwise the two ends and a bulge point define a circle, and the arc is sampled from it.
 * Where no usable circle exists, a Bezier curve takes over.
 */
#include "progression/tree/link_curve.h"

namespace LinkCurve {
namespace {

constexpr float kLeastCurve = 0.001f;
constexpr float kLeastTurn = 0.001f;  // the sine of the angle between two chords
constexpr float kHalfCircleAmount = 10;

Vec2 LeftOf(Vec2 direction) {
    return {-direction.y, direction.x};
}

float AngleAround(Vec2 center, Vec2 point) {
    return std::atan2(point.y - center.y, point.x - center.x);
}

std::vector<Vec2> Sample(int segments, auto pointAt) {
    std::vector<Vec2> points{pointAt(0.0f)};
    // The last step is exactly 1, so the curve ends on its end point.
    for (int i = 1; i <= segments; ++i) points.push_back(pointAt(static_cast<float>(i) / segments));
    return points;
}

}  // namespace

bool IsStraight(float curveAmount) {
    return std::abs(curveAmount) < kLeastCurve;
}

std::vector<Vec2> GenerateLinePoints(Vec2 fromPos, Vec2 toPos, float curveAmount, int segments) {
    if (IsStraight(curveAmount)) return Sample(segments, [&](float t) { return Lerp(fromPos, toPos, t); });

    // For ends 100 apart, an amount of 10 gives a height of 50, which is the radius of a half
    // circle, and 5 gives 25.
    const float height = Distance(fromPos, toPos) * 0.5f * curveAmount / kHalfCircleAmount;
    const Vec2 bulge = (fromPos + toPos) * 0.5f + LeftOf(Normalized(toPos - fromPos)) * height;
    Vec2 center;
    float radius;
    // The bulge only steers this Bezier curve, which rises to half the bulge's height.
    if (!CalculateCircleFromThreePoints(fromPos, bulge, toPos, center, radius))
        return Sample(segments, [&](float t) { return QuadraticBezier(fromPos, bulge, toPos, t); });

    // The bulge halves the arc, so neither half sweeps more than half a turn.
    const float start = AngleAround(center, toPos), middle = AngleAround(center, bulge);
    const float sweep = NormalizeAngle(middle - start) + NormalizeAngle(AngleAround(center, fromPos) - middle);
    return Sample(segments, [&](float t) { return center + radius * UnitVector(start + sweep * t); });
}

bool CalculateCircleFromThreePoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2& center, float& radius) {
    // Cleared first, so a failed call leaves zeros and not old values.
    center = {0, 0};
    radius = 0;
    const Vec2 firstChord = Normalized(p2 - p1), secondChord = Normalized(p3 - p2);
    const float turn = Cross(firstChord, secondChord);
    if (std::abs(turn) < kLeastTurn) return false;

    const Vec2 firstMiddle = (p1 + p2) * 0.5f, secondMiddle = (p2 + p3) * 0.5f;
    // The centre lies on the perpendicular bisectors of both chords; this walks along the first
    // until it meets the second. For (1, 0), (0, 1) and (-1, 0) it gives (0, 0).
    center = firstMiddle + LeftOf(firstChord) * (Dot(secondMiddle - firstMiddle, secondChord) / turn);
    radius = Distance(center, p1);
    return true;
}

float NormalizeAngle(float radians) {
    // Takes off the nearest whole number of turns, so 1.5 pi becomes -0.5 pi.
    return std::remainder(radians, 2 * kPi);
}

}  // namespace LinkCurve
