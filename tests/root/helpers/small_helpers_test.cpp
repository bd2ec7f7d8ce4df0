/*
 * Checks small helpers for comparing, counting and collections at their edges, such as infinity,
 * NaN, the largest int and equal values.
 */
#include <gtest/gtest.h>

#include <climits>

#include "root/helpers/collections.h"
#include "root/helpers/comparisons.h"
#include "root/helpers/saturating.h"
#include "root/save/dictionaries.h"

TEST(Comparisons, TreatTheirEdgesDifferently) {
    EXPECT_TRUE(FunctionsNeeded::ApproximatelyEqualEpsilon(0, 0.00001));
    EXPECT_FALSE(MyExtensions::Approx(0, 0.001));
    // Infinity minus infinity is NaN, so a comparison by difference alone would fail.
    EXPECT_TRUE(MyExtensions::Approx(INFINITY, INFINITY));
    EXPECT_TRUE(FunctionsNeeded::IsDoubleALargerOrEqualB(99.999995, 100));
    EXPECT_EQ(FunctionsNeeded::Clamp(NAN, 0, 1), 0);
}

TEST(Counters, Saturate) {
    int counter = INT_MAX - 1;
    // Plain addition would overflow a signed int, which is undefined in C++.
    SaturatingAdd(counter, 5);
    EXPECT_EQ(counter, INT_MAX);
}

TEST(Collections, AreMergedSearchedAndLogged) {
    Log::Capture log;
    StringInt map{{"a", 3}, {"b", 2}};
    MyExtensions::AddRange(map, StringInt{{"c", 7}, {"b", 7}});
    // AddRange has replaced b's 2 with 7, so b and c tie and the first one wins.
    EXPECT_EQ(MyExtensions::MaxObject(map, &StringInt::Pair::second).first, "b");
    MyExtensions::Debug(map);
    MyExtensions::Debug(std::vector{Rarity::Rare, Rarity::Epic}, "Ids ");
    EXPECT_TRUE(log.Contains("[(a , 3) , (b , 7) , (c , 7)]"));
    EXPECT_TRUE(log.Contains("Ids [Rare , Epic]"));
}
