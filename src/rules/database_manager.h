#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "root/save/serializable_dictionary.h"
#include "rules/balance.h"
#include "rules/definitions/automator_info.h"
#include "rules/definitions/azrar_info.h"
#include "rules/definitions/character_stat_info.h"
#include "rules/definitions/enemy_info.h"
#include "rules/definitions/gem_stat_info.h"
#include "rules/definitions/ground_clickable_info.h"
#include "rules/definitions/item_stats_info.h"
#include "rules/definitions/level_info.h"
#include "rules/definitions/projectile_info.h"
#include "rules/definitions/shiny_info.h"
#include "rules/definitions/skill_detail_info.h"
#include "rules/definitions/stat_info.h"
#include "rules/definitions/tower_info.h"
#include "rules/definitions/tree_info.h"
#include "rules/definitions/well_info.h"

struct playerData;

template <class Record>
using RecordList = std::vector<const Record*>;

template <class Record, class Key = std::string>
using RecordDict = SerializableDictionary<Key, const Record*>;

// The registry of the definition records in data/definitions/, filled at start-up and emptied when the scene ends.
// Lists are in name order; maps are keyed by record name unless noted, and throw on a missing key.
class DatabaseManager : public Component, public Balance {
public:
    // Throws DataError, with file and reason, for definitions that the game cannot run on.
    static void AwakeMe();

    // Fills the live save record for a player without progress.
    static void AssignNewPlayerData();
    // Gives every definition, enumeration member and slot that the record lacks a new player's value.
    static void AddMissingEntries(playerData& record);

    // Reports for designers, written to the log.
    static void TreeClearStageNodes();
    static void CheckValuesOfCertainStats(std::string_view statVariableName, StatsProperties statProp);

    static const SerializableDictionary<Rarity, float> RarityChanceToDrop;
    static const SerializableDictionary<ShinyRarity, float> ShinyRarityChanceToDrop;

    static inline RecordList<EnemyInfo> EnemyList;
    static inline RecordDict<EnemyInfo> EnemyDict;  // By kind and skin: "Slime_3".
    static inline RecordDict<StatInfo> StatsDict;   // By stat key: "DamageFlat".
    static inline RecordDict<LevelInfo, int> LevelDict;
    static inline RecordList<AzrarInfo> AzrarList;
    static inline RecordDict<AzrarInfo> AzrarDict;
    static inline RecordList<ProjectileInfo> ProjectileList;
    static inline RecordDict<ProjectileInfo> ProjectileDict;
    static inline RecordList<ShinyInfo> ShinyList;
    static inline RecordDict<ShinyInfo> ShinyDict;
    static inline SerializableDictionary<bool, RecordDict<ShinyInfo, int>> ShinyDict_SkinID;  // First by isSlimeShiny.
    static inline RecordList<SkillDetailInfo> SkillDetailList;
    static inline RecordDict<SkillDetailInfo> SkillDetailDict;
    static inline RecordList<GroundClickableInfo> GroundClickableList;
    static inline RecordDict<GroundClickableInfo> GroundClickableDict;
    static inline RecordList<CharacterStatInfo> CharacterStatList;
    static inline RecordDict<CharacterStatInfo> CharacterStatDict;
    static inline RecordList<GemStatInfo> GemStatList;
    static inline RecordDict<GemStatInfo> GemStatDict;
    static inline RecordList<WellInfo> WellList;
    static inline RecordDict<WellInfo> WellDict;
    static inline RecordList<TowerInfo> TowerList;
    static inline RecordDict<TowerInfo> TowerDict;
    static inline RecordList<AutomatorInfo> AutomatorList;  // By OrderOfAppearance.
    static inline RecordDict<AutomatorInfo> AutomatorDict;
    static inline ItemStatsInfo* AllItemStats = nullptr;
    static inline TreeInfo* MainTree = nullptr;

private:
    static void ListingAndDictionaring();
};
