/*
 * Rolls chances against the player's stats for second hits, multiplied gold and thinned sounds.
 */
#include "run/combat_rolls.h"

#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/balance.h"

using FunctionsNeeded::IsHappened;

bool RollSecondHit() {
    // A player who buys the upgrade on the first stage should see it at work.
    constexpr float kChanceAtFirstStage = 25;
    const float chance = PlayerStats().ChanceForTwiceHits.Value();
    // On the first stage a chance of 5 is rolled as 25; on the second it is rolled as 5.
    return IsHappened(Player().MonstersLevel == 1 && chance > 1 ? kChanceAtFirstStage : chance);
}

double RollLuckyGold(double gold) {
    const PlayerStatsData& stats = PlayerStats();
    if (IsHappened(stats.ChanceToManyXGoldGained.Value())) gold *= Balance::XAmountToManyXGoldGained;
    // Each success triples the gold again, so 2 of them turn 100 into 900.
    return gold * std::pow(3.0, FunctionsNeeded::IsHappened_Over100Things(stats.ChanceForTripleGoldDrop.Value()));
}

bool RollThinnedSound(std::span<const SoundThinning> table, int count) {
    for (const auto& [belowCount, chance] : table) {
        // Rows must be in rising order, as the first match decides.
        if (count < belowCount) return IsHappened(chance);
    }
    return true;
}
