#pragma once

#include <vector>

#include "engine/core/math.h"

// The shape of a link between two nodes of the tree.
namespace LinkCurve {

bool IsStraight(float curveAmount);

// The `segments` + 1 points of an arc that bulges to the left of the way for a positive amount; 10 makes a half circle.
// A true arc is listed from `toPos` back to `fromPos`.
std::vector<Vec2> GenerateLinePoints(Vec2 fromPos, Vec2 toPos, float curveAmount, int segments);

// False when the points are too nearly in one line.
bool CalculateCircleFromThreePoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2& center, float& radius);

// Into -pi..pi.
float NormalizeAngle(float radians);

}  // namespace LinkCurve
