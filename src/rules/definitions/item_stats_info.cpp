/*
 * Draws the stats of a new item: AwakeMe indexes the catalogue, CheckMetStats gathers the keys
 * whose condition has held, and GetStatsAndRandomer picks among those.
 */
#include "rules/definitions/item_stats_info.h"

#include <algorithm>

#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/balance.h"

void ItemStatsInfo::AwakeMe() {
    StatsDict.Clear();
    AllMetStats.clear();
    // The map points into Stats, which must not be resized afterwards without another call.
    for (const ItemStat& entry : Stats) StatsDict.Add(entry.Stat->functionName(), &entry);
}

void ItemStatsInfo::CheckMetStats() {
    for (const auto& [key, entry] : StatsDict) {
        if (std::ranges::count(AllMetStats, key) == 0 && entry->Condition.IsMet()) AllMetStats.push_back(key);
    }
}

StringDouble ItemStatsInfo::GetStatsAndRandomer(int itemLevel, Rarity rarity) {
    CheckMetStats();
    // Every player's first item is the same.
    if (Player().IsJustUnlockedSystem[UnlockableSystems::Items]) return {{"GoldGainedAdditive", 0.3f}};

    StringDouble rolls;
    std::vector<std::string> candidates = AllMetStats;
    while (rolls.Count() < NumberOfStatsPerRarity.at(rarity) && !candidates.empty()) {
        const std::string key = MyExtensions::GetOneRandom(candidates);
        // No key is drawn twice; if 3 are wanted and 2 are available, the item gets 2.
        std::erase(candidates, key);
        rolls.Add(key, Balance::GetBiasedRandom(itemLevel));
    }
    return rolls;
}
