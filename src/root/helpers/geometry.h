#pragma once

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "root/helpers/two_int.h"
#include "root/save/serializable_dictionary.h"

struct EmptyCircle {
    Vec2 center;
    float radius;
};

// A range is passed as a Vec2 of (from, to).
namespace FunctionsNeeded {

// Counter-clockwise from the +x axis, from 0 up to 360 degrees.
float CalculateAngle(Vec2 TheVector, bool IsRadian = false);

Vec2 GetRandomDirection();
Vec2 SampleRandomPointInCircle(Vec2 center, float radius);

// Spreads points by taking, each time, the candidate from `sample` that is furthest from the points so far.
std::vector<Vec2> SampleEvenlySpacedPoints(int numPoints, int candidatesPerPoint, const std::function<Vec2()>& sample);

// The same over the part of a circle that is on the field. A sample that keeps missing the field becomes the centre.
std::vector<Vec2> SampleEvenlySpacedPointsInCircle(int numPoints, Vec2 center, float radius,
                                                   const std::function<bool(Vec2)>& isOnField,
                                                   int candidatesPerPoint = 10);

// `N` points in a rectangle, the `BossPoints` first.
std::vector<Vec2> BestCandidateSampling(Vec2 SpawnX_from_to, Vec2 SpawnY_from_to, int N,
                                        std::vector<Vec2> BossPoints = {});

// The largest circles around grid positions that hold none of `points` and keep clear of one another.
std::vector<EmptyCircle> LargestEmptyCirclesWithMinSpacing(Vec2 SpawnX_from_to, Vec2 SpawnY_from_to,
                                                           std::span<const Vec2> points, float step, int topK,
                                                           float minSpacing);

// The keys of the points that have the nearest neighbours; of two that are each other's, only one.
std::vector<int> ClosestNeighborPoints(const SerializableDictionary<int, Vec2>& points, int topX = 3);

// Tries every pairing, so it suits only a handful of points.
std::vector<std::pair<Vec2, Vec2>> MinimumTotalDistance(const std::vector<Vec2>& set1, const std::vector<Vec2>& set2);
void GeneratePermutations(std::vector<int>& elements, int depth, std::vector<std::vector<int>>& results);
void Swap(std::vector<int>& list, int i, int j);

Vec2 GetNearestPointInsideRectangle(Vec2 point, Vec2 corner1, Vec2 corner2, float padding = 0);

// Rows, columns and indexes count from 1.
int ConvertFromMatrixToIndex(int row, int column, int TotalColumns);
int ConvertFromIndexToMatrix_GetRow(int Index, int TotalColumns);
int ConvertFromIndexToMatrix_GetColumn(int Index, int TotalColumns);
TwoInt ConvertFromIndexToMatrix_GetBoth(int Index, int TotalColumns);

// From one range to another, without clamping.
float Map(float OldMin, float OldMax, float NewMin, float NewMax, float OldValue);

}  // namespace FunctionsNeeded
