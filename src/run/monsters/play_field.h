#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

class Object;

// The ground that monsters may stand on: a trapezoid, less the Well's circle while the Well is in the run.
class PlayField {
public:
    Handle<Object> WellCenterPoint;
    float PreventRadiusFromWellCenter = 10;
    Handle<Object> Trapezoid_TopLeft_Transform, Trapezoid_TopRight_Transform;
    Handle<Object> Trapezoid_BottomLeft_Transform, Trapezoid_BottomRight_Transform;

    // Read from the corner objects at start-up.
    Vec2 Trapezoid_TopLeft{}, Trapezoid_TopRight{};
    Vec2 Trapezoid_BottomLeft{}, Trapezoid_BottomRight{};
    Vec2 Trapezoid_Center{};

    void Fields(auto& field) {
        field("WellCenterPoint", WellCenterPoint);
        field("PreventRadiusFromWellCenter", PreventRadiusFromWellCenter);
        field("Trapezoid_TopLeft_Transform", Trapezoid_TopLeft_Transform);
        field("Trapezoid_TopRight_Transform", Trapezoid_TopRight_Transform);
        field("Trapezoid_BottomLeft_Transform", Trapezoid_BottomLeft_Transform);
        field("Trapezoid_BottomRight_Transform", Trapezoid_BottomRight_Transform);
    }

    // Edges count as inside.
    bool IsPointInTrapezoid(Vec2 point) const;
    std::vector<Vec2> SampleEvenlySpacedPointsInTrapezoid(int numPoints, int candidatesPerPoint) const;
    // A point of the field at a whole distance from the anchor, `maxDistance` excluded; when none turns up, any point.
    Vec2 SamplePointNear(Vec2 anchor, int minDistance, int maxDistance) const;

    static bool DoesLineCrossCircle(Vec2 lineStart, Vec2 lineEnd, Vec2 circleCenter, float circleRadius);

protected:
    void CacheCorners();
    Vec2 SamplePoint() const;
    bool IsPathBlockedByWell(Vec2 from, Vec2 to) const;

private:
    struct Row {
        float left, right;
    };

    Row RowAt(float y) const;
    bool IsTooNearWell(Vec2 point) const;

    float minY_ = 0;
    float maxY_ = 0;
};
