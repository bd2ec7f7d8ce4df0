#include "run/combat_rolls.h"

#include <gtest/gtest.h>

#include <climits>

// The hit counters stop at the largest int, which the last row of every table names: from there the sound plays.
TEST(SoundThinningTest, ACountPastEveryRowAlwaysPlays) {
    constexpr SoundThinning kNeverBelow30[] = {{30, -1}, {INT_MAX, -1}};
    EXPECT_FALSE(RollThinnedSound(kNeverBelow30, 29));
    EXPECT_FALSE(RollThinnedSound(kNeverBelow30, INT_MAX - 1));
    for (int roll = 0; roll < 100; ++roll) EXPECT_TRUE(RollThinnedSound(kNeverBelow30, INT_MAX));
}
