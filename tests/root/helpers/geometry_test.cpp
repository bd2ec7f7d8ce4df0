/*
 * Checks the geometry helpers on small cases that can be worked out by hand: angles, spread
 * samples, empty circles, pairings and places in a rectangle or grid.
 */
#include "root/helpers/geometry.h"

#include <gmock/gmock.h>

#include "engine/core/random.h"

using namespace FunctionsNeeded;
using testing::ElementsAre;

TEST(Geometry, AnglesRunCounterClockwiseFromTheXAxis) {
    // Results run from 0 up to 360, never negative, and the zero vector counts as 0.
    const std::pair<Vec2, float> cases[] = {{{0, 0}, 0},     {{0, 1}, 90},   {{-1, 1}, 135},
                                            {{-1, -1}, 225}, {{0, -2}, 270}, {{1, -1}, 315}};
    for (const auto& [vector, degrees] : cases) EXPECT_FLOAT_EQ(CalculateAngle(vector), degrees);
    EXPECT_FLOAT_EQ(CalculateAngle({-1, 0}, true), kPi);
}

TEST(Geometry, SamplesSpreadOverTheFieldAndGiveUpOffIt) {
    Random::Seed(1);
    const auto points = SampleEvenlySpacedPointsInCircle(
        4, {0, 0}, 100, [](Vec2 point) { return point.x > 0; }, 50);
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(points[i].x > 0 && Length(points[i]) <= 100);
        for (int j = 0; j < i; ++j) EXPECT_GT(Distance(points[i], points[j]), 40);
    }
    // When no point is allowed, the centre is returned as often as points were asked for.
    EXPECT_THAT(SampleEvenlySpacedPointsInCircle(2, {5, 6}, 1, [](Vec2) { return false; }),
                ElementsAre(Vec2(5, 6), Vec2(5, 6)));
}

TEST(Geometry, SearchesFindTheBestPlaces) {
    const std::vector<Vec2> corner{{0, 0}};
    // The point farthest from the origin is (30, 40), at a distance of 50.
    const auto circles = LargestEmptyCirclesWithMinSpacing({0, 30}, {0, 40}, corner, 10, 1, 0);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].radius, 50);
    EXPECT_THAT(ClosestNeighborPoints({{7, {90, 0}}, {8, {0, 0}}, {9, {1, 0}}}), ElementsAre(8, 7));
    // Pairing each point with its near partner costs 1 + 1; the other way would cost 8 + 8.
    EXPECT_EQ(MinimumTotalDistance({{0, 0}, {9, 0}}, {{8, 0}, {1, 0}})[0].second, Vec2(1, 0));
    EXPECT_EQ(GetNearestPointInsideRectangle({20, -5}, {10, 10}, {0, 0}, 1), Vec2(9, 1));
    // A margin of 6 on both sides does not fit into 10, so the centre is used.
    EXPECT_EQ(GetNearestPointInsideRectangle({1, 1}, {10, 10}, {0, 0}, 6), Vec2(5, 5));
    // Counted from one: with three in a row, the sixth is row 2, column 3.
    EXPECT_EQ(ConvertFromIndexToMatrix_GetBoth(6, 3).ToString(), "(2 , 3)");
}
