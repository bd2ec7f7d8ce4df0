#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "root/save/enums.h"

// The generator behind list picks and shuffles, kept apart from the one behind chance rolls.
namespace ThreadSafeRandom {

RandomGenerator& ThisThreadsRandom();

}  // namespace ThreadSafeRandom

// Chances are percentages. A weight map is anything that is walked as pairs of a key and a float weight.
namespace FunctionsNeeded {

template <class Dict>
using WeightKey = std::remove_cvref_t<decltype(std::declval<const Dict&>().begin()->first)>;

bool IsHappened(float Chance);

// Each full hundred is one certain success, and the rest one more roll.
int IsHappened_Over100Things(float chance);

int HowManyRolls_UsedForLuck(float LuckChance);

// The index of the picked weight.
int GetARandomFromList_Normal(const std::vector<float>& TheList);

// An empty map gives the key's zero value.
template <class Dict>
WeightKey<Dict> GetARandomFromDict_Normal(const Dict& weights) {
    std::vector<float> list;
    for (const auto& [key, weight] : weights) list.push_back(weight);
    const int index = GetARandomFromList_Normal(list);
    return list.empty() ? WeightKey<Dict>{} : std::next(weights.begin(), index)->first;
}

// The roulette of the rarity picks: `base` keeps its weight, and every other weight grows by `increase` percent.
template <class Dict>
WeightKey<Dict> PickWithRarityIncrease(const Dict& weights, decltype(weights.begin()) base, float increase) {
    if (base == weights.end()) throw std::out_of_range("There is no weight to pick");
    const float factor = 1 + increase / 100;
    const auto addedBy = [&](const auto& entry) { return entry.first == base->first ? 0 : factor * entry.second; };
    float total = base->second;
    for (const auto& entry : weights) total += addedBy(entry);
    const float draw = Random::Range(0.0f, total);
    float running = base->second;
    for (const auto& entry : weights) {
        running += addedBy(entry);
        if (draw <= running) return entry.first;
    }
    return base->first;
}

// Favours every entry but the first.
template <class Dict>
WeightKey<Dict> GetARandomFromDict_RarityIncrease(const Dict& weights, float RarityIncrease) {
    return PickWithRarityIncrease(weights, weights.begin(), RarityIncrease);
}

// Favours every entry but the one with the lowest key.
int GetARandomFromDict_Weighted(const auto& weights, float RarityIncrease) {
    return PickWithRarityIncrease(weights, std::min_element(weights.begin(), weights.end()), RarityIncrease);
}

// The largest of as many picks as luck grants.
auto BestOfLuckyPicks(float LuckChance, auto pick) {
    std::vector<decltype(pick())> picks;
    while (std::ssize(picks) < HowManyRolls_UsedForLuck(LuckChance)) picks.push_back(pick());
    return std::ranges::max(picks);
}

int GetARandomFromDict_Lucky(const auto& weights, float LuckChance) {
    return BestOfLuckyPicks(LuckChance, [&weights] { return GetARandomFromDict_Normal(weights); });
}

float GetARandomBetweenRange_Lucky(float min, float max, float LuckChance);

Rarity GetARandomRarity_Items(float RarityIncrease = 0, Rarity minimumRarity = Rarity::Normal,
                              Rarity maximumRarity = Rarity::Eternal);

}  // namespace FunctionsNeeded

namespace MyExtensions {

// A copy of one element. Throws std::out_of_range for an empty list.
template <class List>
auto GetOneRandom(const List& list) {
    if (std::empty(list)) throw std::out_of_range("GetOneRandom: the list is empty");
    return list[ThreadSafeRandom::ThisThreadsRandom().Range(0, static_cast<int>(std::size(list)))];
}

// Without replacement. A list with too few elements comes back as it is.
template <class T>
std::vector<T> GetRandomItems(std::vector<T> list, int HowMany) {
    if (std::ssize(list) < HowMany) return list;
    std::vector<T> picked;
    while (std::ssize(picked) < HowMany) {
        const auto pick = list.begin() + ThreadSafeRandom::ThisThreadsRandom().Range(0, static_cast<int>(list.size()));
        picked.push_back(std::move(*pick));
        list.erase(pick);
    }
    return picked;
}

void Shuffle(auto& list) {
    for (int count = static_cast<int>(std::size(list)); count > 1; --count) {
        std::swap(list[ThreadSafeRandom::ThisThreadsRandom().Range(0, count)], list[count - 1]);
    }
}

}  // namespace MyExtensions
