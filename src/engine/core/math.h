#pragma once

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <numbers>

// Plane geometry in world units: x to the right, y up, angles counter-clockwise.
using Vec2 = glm::vec2;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float LengthSquared(Vec2 v) {
    return Dot(v, v);
}
inline float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}
inline float DistanceSquared(Vec2 a, Vec2 b) {
    return LengthSquared(b - a);
}
inline float Distance(Vec2 a, Vec2 b) {
    return Length(b - a);
}
inline Vec2 UnitVector(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

// Zero for a vector too short to have a direction.
inline Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > 0.00001f ? v / length : Vec2{0, 0};
}

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Not clamped: a t outside 0..1 overshoots.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

inline Vec2 QuadraticBezier(Vec2 from, Vec2 control, Vec2 to, float t) {
    const float u = 1 - t;
    return u * u * from + 2 * u * t * control + t * t * to;
}

inline double RoundHalfToEven(double value) {
    return std::nearbyint(value);
}

// Truncates, saturating at the ends of the range; not-a-number gives 0.
inline int ToInt(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}
inline int RoundToInt(double value) {
    return ToInt(RoundHalfToEven(value));
}

// An axis-aligned rectangle.
struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& r) const {
        return min.x <= r.max.x && r.min.x <= max.x && min.y <= r.max.y && r.min.y <= max.y;
    }
};

// The field and the interface share this one space.
inline const Rect kWorldView{{-960, -540}, {960, 540}};

// Maps one plane into another: where the two axes and the origin end up.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0, 0};

    static Affine From(Vec2 position, float degrees, Vec2 scale);

    Vec2 Vector(Vec2 v) const { return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y}; }
    Vec2 Point(Vec2 p) const { return Vector(p) + origin; }
    Affine operator*(const Affine& inner) const {
        return {Vector(inner.xAxis), Vector(inner.yAxis), Point(inner.origin)};
    }

    // A plane scaled to nothing has no way back: its inverse maps everything to the origin.
    bool IsCollapsed() const { return std::abs(Cross(xAxis, yAxis)) < 1e-12f; }
    Affine Inverse() const;
    Rect Bounds(const Rect& rect) const;
};
