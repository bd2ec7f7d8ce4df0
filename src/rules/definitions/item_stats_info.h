#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/records.h"
#include "root/save/dictionaries.h"
#include "rules/definitions/azrar_condition.h"
#include "rules/definitions/stat_info.h"

// One stat that an item can carry.
struct ItemStat {
    Ref<StatInfo> Stat;
    Vec2 Value{};  // x at roll 0, y at roll 1.
    AzrarCondition Condition;

    void Fields(auto& field) {
        field("Stat", Stat);
        field("Value", Value);
        field("Condition", Condition);
    }
};

// The catalogue of item stats.
struct ItemStatsInfo {
    void AwakeMe();
    void CheckMetStats();

    // The rolls of a new item by stat key, each from 0 to 1.
    StringDouble GetStatsAndRandomer(int itemLevel, Rarity rarity);

    std::vector<ItemStat> Stats;
    std::map<Rarity, int> NumberOfStatsPerRarity{{Rarity::Normal, 1},    {Rarity::Rare, 2},   {Rarity::Epic, 3},
                                                 {Rarity::Legendary, 4}, {Rarity::Mythic, 5}, {Rarity::Eternal, 6}};

    SerializableDictionary<std::string, const ItemStat*> StatsDict;  // By stat key.
    std::vector<std::string> AllMetStats;  // The keys whose condition has held since start-up.

    void Fields(auto& field) {
        field("Stats", Stats);
        field("NumberOfStatsPerRarity", NumberOfStatsPerRarity);
    }
};
