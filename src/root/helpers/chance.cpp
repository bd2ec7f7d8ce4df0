/*
 * Turns percentages and weights into random outcomes. Chance rolls and weighted picks draw from
 * Random, while the separate generator for list picks is made on first use and reset when a scene
 * ends.
 */
#include "root/helpers/chance.h"

#include <climits>
#include <numeric>
#include <optional>

#include "engine/core/scene_state.h"
#include "root/helpers/saturating.h"
#include "rules/database_manager.h"

namespace {

thread_local std::optional<RandomGenerator> local;
[[maybe_unused]] const bool kIsResetWithScene = AtSceneEnd([] { local.reset(); });

}  // namespace

RandomGenerator& ThreadSafeRandom::ThisThreadsRandom() {
    // Seeded from a copy of the rules' generator: one seed then replays a whole game, and no roll is used up.
    if (!local) local.emplace(RandomGenerator(Random::Rules()).Range(0, INT_MAX));
    return *local;
}

bool FunctionsNeeded::IsHappened(float Chance) {
    if (Chance < 0) return false;
    return Random::Range(0.0f, 100.0f) <= Chance;
}

// A chance of 250 gives two certain successes and rolls the remaining 50 for a third.
int FunctionsNeeded::IsHappened_Over100Things(float chance) {
    if (chance < 100) return IsHappened(chance) ? 1 : 0;
    int successes = ToInt(chance / 100);
    const float remainder = chance - static_cast<float>(successes * 100.0);
    if (remainder > 0 && IsHappened(remainder)) SaturatingAdd(successes);
    return successes;
}

// A luck of 150 gives the base roll, a certain second one, and about an even chance of a third.
int FunctionsNeeded::HowManyRolls_UsedForLuck(float LuckChance) {
    int rolls = 1;
    for (; LuckChance > 0; LuckChance -= 100) {
        if (LuckChance >= static_cast<float>(Random::Range(0, 100))) ++rolls;
    }
    return rolls;
}

int FunctionsNeeded::GetARandomFromList_Normal(const std::vector<float>& TheList) {
    const float draw = Random::Range(0.0f, static_cast<float>(std::accumulate(TheList.begin(), TheList.end(), 0.0)));
    float running = 0;
    for (int index = 0; index < std::ssize(TheList); ++index) {
        running += TheList[index];
        // With weights 1 and 3, a draw up to 1 picks index 0 and a higher one index 1.
        if (running >= draw) return index;
    }
    return 0;
}

float FunctionsNeeded::GetARandomBetweenRange_Lucky(float min, float max, float LuckChance) {
    return BestOfLuckyPicks(LuckChance, [=] { return Random::Range(min, max); });
}

Rarity FunctionsNeeded::GetARandomRarity_Items(float RarityIncrease, Rarity minimumRarity, Rarity maximumRarity) {
    // When the bounds contradict each other the maximum holds, and the minimum drops to the lowest
    // rarity.
    if (maximumRarity < minimumRarity) minimumRarity = Rarity::Normal;
    std::vector<std::pair<Rarity, float>> allowed;
    for (const auto& [rarity, weight] : DatabaseManager::RarityChanceToDrop) {
        if (rarity >= minimumRarity && rarity <= maximumRarity) allowed.emplace_back(rarity, weight);
    }
    // The first allowed entry keeps its weight while the others grow; if none is allowed, this
    // throws std::out_of_range.
    return GetARandomFromDict_RarityIncrease(allowed, RarityIncrease);
}
