/*
 * Builds, inverts and bounds affine maps held as two axes and an origin.
 */
#include "engine/core/math.h"

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    const Vec2 right = degrees == 0 ? Vec2{1, 0} : UnitVector(degrees * kDegToRad);
    // The y axis is the x axis turned a quarter counter-clockwise: (0, 1) gives (-1, 0).
    return {right * scale.x, Vec2{-right.y, right.x} * scale.y, position};
}

Affine Affine::Inverse() const {
    if (IsCollapsed()) return {{0, 0}, {0, 0}, {0, 0}};
    const float area = Cross(xAxis, yAxis);
    Affine inverse{Vec2{yAxis.y, -xAxis.y} / area, Vec2{-yAxis.x, xAxis.x} / area};
    // Needs the inverted axes first. With scale 2 and origin (4, 0), the axes halve and the origin
    // becomes (-2, 0).
    inverse.origin = -inverse.Vector(origin);
    return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 center = Point(rect.Center());
    const Vec2 half = rect.Size() * 0.5f;
    // Absolute values make the reach hold for turned and mirrored axes alike.
    const Vec2 reach{std::abs(xAxis.x * half.x) + std::abs(yAxis.x * half.y),
                     std::abs(xAxis.y * half.x) + std::abs(yAxis.y * half.y)};
    return {center - reach, center + reach};
}
