/*
 * Walks a loaded record group by group and throws DamagedSave at the first value outside its
 * range, naming the member in the message. The Check overloads lead from maps and lists down to a
 * single number, which is where ranges are compared. Items, gems and stats have checks of their
 * own, because they also refer to definitions or carry caps. Nothing is repaired here: a record
 * passes as it is or is refused.
 */
#include "root/save/record_check.h"

#include <fmt/core.h>

#include <climits>
#include <limits>

#include "root/save/player_data.h"
#include "root/save/save_errors.h"
#include "rules/database_manager.h"

namespace {

// Both ends are included.
struct Range {
    double min;
    double max;
};

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr Range kStage{1, DatabaseManager::MaxMonstersLevelInGame};
// Zero is let through for members that may not have been given a stage yet.
constexpr Range kStageOrUnset{0, kStage.max};
// The upper end is the largest int, so for an int member this refuses just negative values.
constexpr Range kCounter{0, INT_MAX};
constexpr Range kAmount{0, kLargest};
constexpr Range kFinite{-kLargest, kLargest};
// Lets both infinities pass, which leaves NaN as the one value refused.
constexpr Range kAnyNumber{-kInfinity, kInfinity};
constexpr Range kRarity{0, static_cast<int>(Rarity::Eternal)};
// Far beyond what can be bought, yet small enough to count up to.
constexpr Range kLevel{0, 1'000'000};

// The two texts are joined into one sentence, such as "Inventory does not have 32 slots".
void Expect(bool isSound, std::string_view member, std::string_view fault) {
    if (!isSound) throw DamagedSave(fmt::format("{} {}", member, fault));
}

void Check(std::string_view member, double value, Range range) {
    // NaN fails both comparisons, so the negated test refuses it for every range; testing for
    // "below min or above max" would let it through.
    if (!(value >= range.min && value <= range.max)) throw DamagedSave(fmt::format("{} cannot be {}", member, value));
}

void Check(std::string_view member, const std::vector<int>& values, Range range) {
    for (const int value : values) Check(member, value, range);
}

template <class Key, class Value>
void Check(std::string_view member, const SerializableDictionary<Key, Value>& map, Range range) {
    // The key goes into the name, so the message points to the entry. A value that is itself a
    // list goes on to the overload for lists.
    for (const auto& [key, value] : map) Check(fmt::format("{}.{}", member, KeyText(key)), value, range);
}

// Spells the member once, for the test and for the message.
#define CHECK_MEMBER(member, ...) Check(#member, record.member, __VA_ARGS__)

void CheckSettings(const playerData& record) {
    // Percentages above 100 or below 0 pass; infinity and NaN do not.
    CHECK_MEMBER(SoundVolume_Effects, kFinite);
    CHECK_MEMBER(SoundVolume_UI, kFinite);
    CHECK_MEMBER(EffectsAmount, kFinite);
}

void CheckStatistics(const playerData& record) {
    CHECK_MEMBER(SecondsPlayed_FullGame, kAmount);
    CHECK_MEMBER(TotalShinyFound, kCounter);
    CHECK_MEMBER(TotalMonstersKilled_ForSkulls, kCounter);
    CHECK_MEMBER(TotalGemsLeveledUp, kCounter);
}

void CheckStages(const playerData& record) {
    CHECK_MEMBER(MonstersLevel, kStage);
    // The default of 0 is refused, so a record of layout 1 has to go through MigrateFromLayout1,
    // which sets this member, before it is checked.
    CHECK_MEMBER(MonstersLevel_MaxReached, kStage);
    CHECK_MEMBER(MonsterLevelWhenWellReset, kStageOrUnset);
    CHECK_MEMBER(SpecialMonstersPenalty, kFinite);
    CHECK_MEMBER(UnluckyProtectionTotalForItems, kFinite);
}

void CheckLevels(const playerData& record) {
    CHECK_MEMBER(PlayerLevel, kLevel);
    CHECK_MEMBER(PlayerExp, kFinite);
    CHECK_MEMBER(AzrarLevels, kLevel);
    CHECK_MEMBER(SkillUpgradesLevels, kLevel);
    CHECK_MEMBER(CharacterLevel, kLevel);
    CHECK_MEMBER(CharacterStats_Levels, kLevel);
    CHECK_MEMBER(TreeNodeLevels, kLevel);
    CHECK_MEMBER(AutomatorLevels, kLevel);
}

void CheckWell(const playerData& record) {
    CHECK_MEMBER(WellFillCount, kLevel);
    CHECK_MEMBER(WellCurrentExp, kFinite);
    CHECK_MEMBER(WellPowerLevels, kLevel);
}

void CheckShinies(const playerData& record) {
    CHECK_MEMBER(ShinyCounts, kLevel);
    // An unknown name gives null and passes as if nothing were selected. A known shiny of the
    // wrong kind is refused.
    const ShinyInfo* selected = DatabaseManager::ShinyDict.GetOr(record.SelectedShiny, nullptr);
    Expect(!selected || selected->isSlimeShiny, "SelectedShiny", "is not a slime shiny");
}

#undef CHECK_MEMBER

void CheckItem(const SavedItemData& item) {
    Check("an item's itemLevel", item.itemLevel, kStageOrUnset);
    // Catches a number in the file that stands for no rarity.
    Check("an item's rarity", static_cast<int>(item.rarity), kRarity);
    Check("an item's ValuesMultiplier", item.ValuesMultiplier, kFinite);
    Check("an item's statsAndRandomer", item.statsAndRandomer, kFinite);
    for (const auto& [key, roll] : item.statsAndRandomer) {
        Expect(DatabaseManager::AllItemStats->StatsDict.ContainsKey(key), "an item", "names the unknown stat " + key);
    }
}

void CheckItems(std::string_view member, const ItemSlots& slots, int slotCount) {
    // The count must match exactly: an inventory of 31 or 33 slots is refused. Empty slots still
    // count, since they are entries without an item.
    Expect(std::ssize(slots) == slotCount, member, fmt::format("does not have {} slots", slotCount));
    for (const auto& item : slots) {
        if (item) CheckItem(*item);
    }
}

void CheckGem(const GemSavedData& gem) {
    Check("a gem's CurrentLevel", gem.CurrentLevel, kLevel);
    Check("a gem's ValuesMultiplier", gem.ValuesMultiplier, kFinite);
    for (const auto& [level, name] : gem.LevelsAndStatsNames) {
        Expect(DatabaseManager::GemStatDict.ContainsKey(name), "a gem", "names the unknown stat " + name);
    }
}

void CheckGems(const playerData& record) {
    for (const auto& [slot, gem] : record.Gems) {
        // Comes before the slot test, so an entry without a gem may have any key. One with a gem
        // must lie in slot 0, 1 or 2.
        if (!gem) continue;
        Check("a gem's slot", slot, {0, kNumberOfGemSlots - 1});
        CheckGem(*gem);
    }
}

// Tests the stored numbers of each part before the value computed from them. The parts may be
// infinite, but the final value may be so only for a stat of type double. Its lower bound is the
// total's lower cap or 0, whichever is less: a cap of -3 allows -3, while a cap of 5 still allows
// 0.
template <class T>
void CheckStat(std::string_view name, const NumericStat<T>& stat) {
    const auto checkPart = [name](const auto& part) {
        for (const double number : {part.SetOnlyValue(), part.RealValue}) Check(name, number, kAnyNumber);
        // Also false when either cap is NaN.
        Expect(part.Min <= part.Max, name, "has a lower cap above its upper cap");
    };
    checkPart(stat.Flat);
    checkPart(stat.Total);
    checkPart(stat.AdditiveIncreases);
    checkPart(stat.MultiplicativeIncreases);
    // Saved caps hold, even below zero. Damage alone may become infinite.
    Check(name, stat.Value(), {std::min<double>(stat.Total.Min, 0), std::is_same_v<T, double> ? kInfinity : kLargest});
}

// Takes the sheet as non-const for the sake of Fields, which hands over each stat with its name. A
// const record still allows this, as constness does not pass through its unique_ptr.
void CheckStats(PlayerStatsData& stats) {
    auto check = [](std::string_view name, const auto& stat) { CheckStat(name, stat); };
    stats.Fields(check);
}

}  // namespace

void CheckRecord(const playerData& record) {
    CheckSettings(record);
    CheckStatistics(record);
    CheckStages(record);
    CheckLevels(record);
    CheckWell(record);
    CheckShinies(record);
    CheckItems("Inventory", record.Inventory, kNumberOfInventorySlots);
    CheckItems("Equipment", record.Equipment, kNumberOfEquipmentSlots);
    CheckGems(record);
    // The sheet is dereferenced untested, so the caller must pass a record that has one.
    CheckStats(*record.stats);
}
