/*
 * Tests points and paths against a trapezoid-shaped field and draws random points in it, keeping
 * clear of a circle around the well while that is in the run. CacheCorners has to run first, and
 * again whenever the corner transforms move, because the other methods work from its copies. The
 * point tests and the sampling both build on RowAt, the span of the field at one height.
 */
#include "run/monsters/play_field.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "progression/well/well_manager.h"
#include "root/helpers/geometry.h"

namespace {

// Of a point that has to lie in the field. Ordinarily one of the first few does.
constexpr int kMostDraws = 100;

bool IsWellOnField() {
    return WellManager::instance && WellManager::instance->isWellInRun;
}

}  // namespace

void PlayField::CacheCorners() {
    Trapezoid_TopLeft = Trapezoid_TopLeft_Transform->Position();
    Trapezoid_TopRight = Trapezoid_TopRight_Transform->Position();
    Trapezoid_BottomLeft = Trapezoid_BottomLeft_Transform->Position();
    Trapezoid_BottomRight = Trapezoid_BottomRight_Transform->Position();
    Trapezoid_Center = (Trapezoid_TopLeft + Trapezoid_TopRight + Trapezoid_BottomLeft + Trapezoid_BottomRight) / 4.0f;
    std::tie(minY_, maxY_) =
        std::minmax({Trapezoid_TopLeft.y, Trapezoid_TopRight.y, Trapezoid_BottomLeft.y, Trapezoid_BottomRight.y});
}

PlayField::Row PlayField::RowAt(float y) const {
    // 0 at the bottom and 1 at the top, which needs a field of some height. If the left edge runs
    // from x = -6 at y = 0 to -4 at y = 4, then y = 1 gives 0.25 and a left end of -5.5.
    const float t = Clamp01((y - minY_) / (maxY_ - minY_));
    return {Lerp(Trapezoid_BottomLeft.x, Trapezoid_TopLeft.x, t),
            Lerp(Trapezoid_BottomRight.x, Trapezoid_TopRight.x, t)};
}

bool PlayField::IsTooNearWell(Vec2 point) const {
    return IsWellOnField() && Distance(point, WellCenterPoint->Position()) < PreventRadiusFromWellCenter;
}

bool PlayField::IsPathBlockedByWell(Vec2 from, Vec2 to) const {
    return IsWellOnField() && DoesLineCrossCircle(from, to, WellCenterPoint->Position(), PreventRadiusFromWellCenter);
}

bool PlayField::IsPointInTrapezoid(Vec2 point) const {
    if (IsTooNearWell(point) || point.y < minY_ || point.y > maxY_) return false;
    const Row row = RowAt(point.y);
    return row.left <= point.x && point.x <= row.right;
}

Vec2 PlayField::SamplePoint() const {
    for (int draws = 1;; ++draws) {
        const float y = Random::Range(minY_, maxY_);
        const Row row = RowAt(y);
        const Vec2 point{Random::Range(row.left, row.right), y};
        // The last draw is returned even if it is too near the well, so that the loop ends.
        if (!IsTooNearWell(point) || draws == kMostDraws) return point;
    }
}

Vec2 PlayField::SamplePointNear(Vec2 anchor, int minDistance, int maxDistance) const {
    for (int draws = 0; draws < kMostDraws; ++draws) {
        const Vec2 direction = Normalized(Random::InsideUnitCircle());
        const Vec2 point = anchor + direction * static_cast<float>(Random::Range(minDistance, maxDistance));
        if (IsPointInTrapezoid(point)) return point;
    }
    // Near an edge or with a large distance every draw may miss; the point then comes from
    // anywhere in the field.
    return SamplePoint();
}

std::vector<Vec2> PlayField::SampleEvenlySpacedPointsInTrapezoid(int numPoints, int candidatesPerPoint) const {
    return FunctionsNeeded::SampleEvenlySpacedPoints(numPoints, candidatesPerPoint, [this] { return SamplePoint(); });
}

bool PlayField::DoesLineCrossCircle(Vec2 lineStart, Vec2 lineEnd, Vec2 circleCenter, float circleRadius) {
    const float length = Distance(lineStart, lineEnd);
    // Avoids dividing by zero below; a path without length blocks nothing.
    if (length == 0) return false;
    const Vec2 direction = (lineEnd - lineStart) / length;
    // The clamp keeps the closest point on the segment. For a path from (0, 0) to (10, 0) and a
    // centre at (13, 0), 13 becomes 10, so a radius of 2 is not reached.
    const Vec2 closest = lineStart + direction * std::clamp(Dot(direction, circleCenter - lineStart), 0.0f, length);
    return Distance(closest, circleCenter) < circleRadius;
}
