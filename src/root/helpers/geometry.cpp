/*
 * Answers questions about points on a plane: random and evenly spread samples, empty circles,
 * close neighbours and the shortest pairing, along with 1-based grid numbering and linear
 * rescaling. Spread sampling builds its list point by point, measuring each candidate against
 * those already there, and the empty-circle search applies the same measure to a grid. Samples
 * draw from the shared Random, so in a seeded run the number and order of calls affect later
 * results.
 */
#include "root/helpers/geometry.h"

#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/core/random.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kMostDrawsPerSample = 200;
constexpr int kRectangleCandidates = 10;

float DistanceToNearest(Vec2 point, std::span<const Vec2> others) {
    // Compares squares and takes a single root at the end. With no other points the result is
    // infinity.
    float nearest = kInfinity;
    for (const Vec2& other : others) nearest = std::min(nearest, DistanceSquared(point, other));
    return std::sqrt(nearest);
}

Vec2 FurthestCandidate(std::span<const Vec2> points, int candidates, const std::function<Vec2()>& sample) {
    Vec2 best{0, 0};
    // Below any real distance, so that even a candidate lying on an existing point can win. Ties
    // keep the earlier candidate.
    float bestDistance = -1;
    for (int i = 0; i < candidates; ++i) {
        const Vec2 candidate = sample();
        const float distance = DistanceToNearest(candidate, points);
        if (distance > bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<EmptyCircle> GridCircles(Vec2 xRange, Vec2 yRange, std::span<const Vec2> points, float step) {
    // Written as a negation to refuse not-a-number too; a step of zero would keep the loops from
    // ending.
    if (!(step > 0)) throw std::invalid_argument("The grid step must be positive");
    std::vector<EmptyCircle> circles;
    for (float x = xRange.x; x <= xRange.y; x += step) {
        // Each circle reaches exactly to the nearest point, so none lies inside it. Both ends of a
        // range count: 0 to 10 by 5 visits 0, 5 and 10.
        for (float y = yRange.x; y <= yRange.y; y += step)
            circles.push_back({{x, y}, DistanceToNearest({x, y}, points)});
    }
    return circles;
}

struct Neighbor {
    int key;
    int nearestKey;
    float distance;
};

Neighbor NearestNeighbor(const SerializableDictionary<int, Vec2>& points, int key) {
    // A key without other points stays its own neighbour at infinite distance.
    Neighbor neighbor{key, key, kInfinity};
    for (const auto& [otherKey, other] : points) {
        const float distance = Distance(points[key], other);
        if (otherKey != key && distance < neighbor.distance) neighbor = {key, otherKey, distance};
    }
    return neighbor;
}

}  // namespace

float FunctionsNeeded::CalculateAngle(Vec2 TheVector, bool IsRadian) {
    // The division below would be zero by zero here and give not-a-number.
    if (TheVector == Vec2{0, 0}) return 0;
    // The absolute value yields an angle from 0 to 90, which the signs then move to its quadrant:
    // (-1, 1) gives 45 and then 135, and (1, -1) gives 315. When x is zero the quotient is
    // infinite and the angle 90.
    float angle = std::atan(std::abs(TheVector.y / TheVector.x)) * 180 / kPi;
    if (TheVector.x < 0) {
        angle = TheVector.y < 0 ? 180 + angle : 180 - angle;
    } else if (TheVector.y < 0) {
        angle = 360 - angle;
    }
    return IsRadian ? angle * kPi / 180 : angle;
}

Vec2 FunctionsNeeded::GetRandomDirection() {
    return UnitVector(Random::Range(0.0f, 2 * kPi));
}

Vec2 FunctionsNeeded::SampleRandomPointInCircle(Vec2 center, float radius) {
    // Drawn in a statement of its own, as the order of two draws within one expression is not
    // fixed and a seed could then give different points.
    const Vec2 direction = GetRandomDirection();
    // Area grows with the square of the radius, so the root keeps points from crowding the centre:
    // a value of 0.25 lands at half the radius, which encloses a quarter of the area.
    return center + std::sqrt(Random::Value()) * radius * direction;
}

std::vector<Vec2> FunctionsNeeded::SampleEvenlySpacedPoints(int numPoints, int candidatesPerPoint,
                                                            const std::function<Vec2()>& sample) {
    std::vector<Vec2> points;
    for (int i = 0; i < numPoints; ++i)
        points.push_back(FurthestCandidate(points, i == 0 ? 1 : candidatesPerPoint, sample));
    return points;
}

std::vector<Vec2> FunctionsNeeded::SampleEvenlySpacedPointsInCircle(int numPoints, Vec2 center, float radius,
                                                                    const std::function<bool(Vec2)>& isOnField,
                                                                    int candidatesPerPoint) {
    return SampleEvenlySpacedPoints(numPoints, candidatesPerPoint, [&] {
        for (int draw = 0; draw < kMostDrawsPerSample; ++draw) {
            const Vec2 point = SampleRandomPointInCircle(center, radius);
            if (isOnField(point)) return point;
        }
        // After 200 misses the centre is used without asking isOnField, so the call ends even when
        // the field hardly meets the circle.
        return center;
    });
}

std::vector<Vec2> FunctionsNeeded::BestCandidateSampling(Vec2 SpawnX_from_to, Vec2 SpawnY_from_to, int N,
                                                         std::vector<Vec2> BossPoints) {
    const auto sample = [=] {
        const float x = Random::Range(SpawnX_from_to.x, SpawnX_from_to.y);
        return Vec2{x, Random::Range(SpawnY_from_to.x, SpawnY_from_to.y)};
    };
    // The given points count towards N and come first in the result; if there are already N,
    // nothing is added.
    std::vector<Vec2> points = std::move(BossPoints);
    for (int i = 0; std::ssize(points) < N; ++i)
        points.push_back(FurthestCandidate(points, i == 0 ? 1 : kRectangleCandidates, sample));
    return points;
}

std::vector<EmptyCircle> FunctionsNeeded::LargestEmptyCirclesWithMinSpacing(Vec2 SpawnX_from_to, Vec2 SpawnY_from_to,
                                                                            std::span<const Vec2> points, float step,
                                                                            int topK, float minSpacing) {
    std::vector<EmptyCircle> candidates = GridCircles(SpawnX_from_to, SpawnY_from_to, points, step);
    // Largest first, so a big circle is accepted before smaller ones that crowd it. The stable
    // sort leaves equal radii in grid order.
    std::ranges::stable_sort(candidates, std::greater(), &EmptyCircle::radius);
    std::vector<EmptyCircle> accepted;
    for (const EmptyCircle& candidate : candidates) {
        const auto isClearOf = [&](const EmptyCircle& other) {
            // Measures the gap between rims, not centres: centres 10 apart with radii 3 and 4
            // leave 3.
            return Distance(candidate.center, other.center) - (candidate.radius + other.radius) > minSpacing;
        };
        if (std::ranges::all_of(accepted, isClearOf)) accepted.push_back(candidate);
        if (std::ssize(accepted) == topK) break;
    }
    return accepted;
}

std::vector<int> FunctionsNeeded::ClosestNeighborPoints(const SerializableDictionary<int, Vec2>& points, int topX) {
    if (points.Count() < 2) return points.Keys();
    std::vector<Neighbor> neighbors;
    for (const int key : points.Keys()) neighbors.push_back(NearestNeighbor(points, key));
    std::ranges::stable_sort(neighbors, {}, &Neighbor::distance);
    std::vector<int> taken;
    for (const Neighbor& neighbor : neighbors) {
        // Walks from the closest pair outwards and skips a key whose nearest neighbour is already
        // taken, so that one of a close pair remains. For keys 1, 2 and 3 at 0, 1 and 5 on a line,
        // 1 is taken, 2 is skipped because of 1, and 3 is taken because its neighbour 2 was not.
        if (std::ssize(taken) < topX && std::ranges::count(taken, neighbor.nearestKey) == 0)
            taken.push_back(neighbor.key);
    }
    return taken;
}

std::vector<std::pair<Vec2, Vec2>> FunctionsNeeded::MinimumTotalDistance(const std::vector<Vec2>& set1,
                                                                         const std::vector<Vec2>& set2) {
    std::vector<int> indices(set1.size());
    std::iota(indices.begin(), indices.end(), 0);
    std::vector<std::vector<int>> orders;
    // Every order is stored before comparison, so the cost grows as a factorial: 8 points make
    // 40320 orders. An empty set1 still yields one empty order, which keeps `best` valid.
    GeneratePermutations(indices, 0, orders);
    const auto best = std::ranges::min_element(orders, {}, [&](const std::vector<int>& order) {
        float total = 0;
        // set2 must be at least as long as set1, or at() throws; entries beyond that length are
        // not used.
        for (const int i : indices) total += Distance(set1[i], set2.at(order[i]));
        return total;
    });
    std::vector<std::pair<Vec2, Vec2>> pairs;
    for (const int i : indices) pairs.emplace_back(set1[i], set2.at((*best)[i]));
    return pairs;
}

void FunctionsNeeded::GeneratePermutations(std::vector<int>& elements, int depth,
                                           std::vector<std::vector<int>>& results) {
    if (depth == std::ssize(elements)) results.push_back(elements);
    for (int i = depth; i < std::ssize(elements); ++i) {
        Swap(elements, depth, i);
        GeneratePermutations(elements, depth + 1, results);
        // Undoes the swap, so that `elements` is back in its first order on return;
        // MinimumTotalDistance goes on using it as 0, 1, 2 and so on.
        Swap(elements, depth, i);
    }
}

void FunctionsNeeded::Swap(std::vector<int>& list, int i, int j) {
    std::swap(list.at(i), list.at(j));
}

Vec2 FunctionsNeeded::GetNearestPointInsideRectangle(Vec2 point, Vec2 corner1, Vec2 corner2, float padding) {
    // The corners may come in either order.
    const Vec2 min = Vec2{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y)} + padding;
    const Vec2 max = Vec2{std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)} - padding;
    // Padding has used up a side, and std::clamp needs ordered bounds. A width of 10 with padding
    // 6 gives 6 and 4, so the middle is returned.
    if (min.x > max.x || min.y > max.y) return (corner1 + corner2) / 2.0f;
    return {std::clamp(point.x, min.x, max.x), std::clamp(point.y, min.y, max.y)};
}

int FunctionsNeeded::ConvertFromMatrixToIndex(int row, int column, int TotalColumns) {
    // Rows, columns and indexes count from 1: row 2, column 3 of 5 columns is 3 + 5 * 1 = 8.
    return column + TotalColumns * (row - 1);
}

int FunctionsNeeded::ConvertFromIndexToMatrix_GetRow(int Index, int TotalColumns) {
    // Subtracting 1 keeps the last column in its own row: with 5 columns, index 10 gives floor(9 /
    // 5) + 1 = 2.
    return ToInt(std::floor((Index - 1.0) / TotalColumns) + 1);
}

int FunctionsNeeded::ConvertFromIndexToMatrix_GetColumn(int Index, int TotalColumns) {
    const int remainder = Index % TotalColumns;
    // A remainder of 0 marks the last column: index 10 of 5 columns is column 5.
    return remainder == 0 ? TotalColumns : remainder;
}

TwoInt FunctionsNeeded::ConvertFromIndexToMatrix_GetBoth(int Index, int TotalColumns) {
    return {ConvertFromIndexToMatrix_GetRow(Index, TotalColumns),
            ConvertFromIndexToMatrix_GetColumn(Index, TotalColumns)};
}

float FunctionsNeeded::Map(float OldMin, float OldMax, float NewMin, float NewMax, float OldValue) {
    // OldMin and OldMax must differ. Values outside the old range are carried on, not clamped: 12
    // on 0 to 10 maps to 120 on 0 to 100.
    return (NewMax - NewMin) * (OldValue - OldMin) / (OldMax - OldMin) + NewMin;
}
