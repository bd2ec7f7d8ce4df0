#pragma once

#include <span>

// The rolls of chance that monsters and attacks have in common.

constexpr float kSecondHitDelay = 0.2f;

// Whether a hit is followed by a second one.
bool RollSecondHit();

// The gold after its two chances of being multiplied.
double RollLuckyGold(double gold);

// One row of a table that lets a sound grow rarer the more often it has been due.
struct SoundThinning {
    int belowCount;
    float chance;
};

// By the first row that the count is below; a count past every row always plays.
bool RollThinnedSound(std::span<const SoundThinning> table, int count);
