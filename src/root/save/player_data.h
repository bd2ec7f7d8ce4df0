#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "root/save/clamped_balance.h"
#include "root/save/dictionaries.h"
#include "root/save/enums.h"
#include "root/save/gem_saved_data.h"
#include "root/save/saved_item_data.h"
#include "rules/languages.h"
#include "rules/stats/player_stats_data.h"

inline constexpr int kNumberOfInventorySlots = 32;
inline constexpr int kNumberOfEquipmentSlots = 5;
inline constexpr int kNumberOfGemSlots = 3;
inline constexpr int kCurrencyCap = 2'000'000'000;

using ItemSlots = std::vector<std::optional<SavedItemData>>;

// Everything that survives a restart: settings, statistics, balances, the stat sheet and all progression.
// The members' names and the order of Fields are the save file's, odd spellings included.
struct playerData {
    static constexpr std::string_view kTypeName = "playerData";

    // The live record; never null. Loading replaces it, so keep no reference to it or its members across frames.
    static std::unique_ptr<playerData> instance;

    bool IsNewPlayer = true;

    // Settings
    bool IsSoundsOn = true;  // Only kept for the file.
    bool isScientific = false;
    float SoundVolume_Effects = 100;  // Percent.
    float SoundVolume_UI = 100;       // Percent.
    float ScreenShake = 100;          // Only kept for the file.
    int ResolutionChoice = 0;
    bool IsFullScreen = true;
    bool isDamageFloatingShown = true;
    float EffectsAmount = 100;  // Percent.
    Languages ChoosenLanguage = Languages::English;

    std::string version;  // Empty until the record is set up; such a record is never written.
    int randomSeed = 0;
    std::unique_ptr<PlayerStatsData> stats;  // Made for a new player, or loaded.

    // Statistics. The "_CurrentRun" ones keep the last run's figures until the next run starts
    CurrenciesDouble TotalCurrenciesGained_FullGame;
    CurrenciesDouble TotalCurrenciesGained_CurrentRun;
    RarityInt TotalItemsDropped_FullGame;
    RarityInt TotalItemsDropped_CurrentRun;
    StringInt TotalShinyFound_FullGame;
    StringInt TotalShinyFound_CurrentRun;
    int TotalShinyFound = 0;
    int TotalMonstersKilled_FullGame = 0;
    int TotalMonstersKilled_CurrentRun = 0;
    int TotalMonstersKilled_ForSkulls = 0;
    int SkullLevel_ForSkulls = 0;  // Only kept for the file.
    float SecondsPlayed_FullGame = 0;
    int TotalMouseAttacks_FullGame = 0;
    int TotalRunsPlayed_FullGame = 0;

    // Automatic selling
    bool IsAutomaticallySellNormalAndRareItems = false;  // Only kept for the file.
    bool IsAutomaticallySellNormalItems = false;
    bool IsAutomaticallySelldRareItems = false;
    bool IsAutomaticallySellEpicItems = false;
    bool IsAutomaticallySellLegendaryItems = false;

    // Player level and stage
    int PlayerLevel = 0;
    double PlayerExp = 0;
    int MonstersLevel = 0;  // The stage that the next run plays.

    // Spawning
    StringBool GroundClickableIsUnlocked;
    StringFloat SpecialMonstersPenalty;  // A factor on each kind's spawn chance.
    StringFloat SpecialMonstersUnluckyProtection;

    // Upgrade buttons and the systems they unlock
    StringInt AzrarLevels;
    StringBool AzrarIsUnlocked;
    UnlockableSystemsBool UnlockedSystems;
    UnlockableSystemsBool IsJustUnlockedSystem;  // Raised until the system's first guaranteed appearance.

    // Shinies
    StringInt ShinyCounts;
    StringBool ShinyIsAppliedExtraStat;
    StringStringBool ArmoredShinyIsAppliedExtraStat;
    std::string SelectedShiny;  // Empty when none.
    bool isJustUnlockedRareShiny = false;
    bool isJustUnlockedEpicShiny = false;

    // Towers just enabled: the next one placed is of that kind
    bool isJustUnlockedAoETower = false;
    bool isJustUnlockedGoldTower = false;
    bool isJustUnlockedPierceTower = false;
    bool isJustUnlockedCircleTower = false;

    // Skills
    StringBool SkillIsUnlocked;
    StringListInt SkillUpgradesLevels;  // One level for each upgrade row.

    // Items
    ItemSlots Inventory;
    ItemSlots Equipment;
    IntBool EquipmentIsUnlocked;
    int TotalStatsInItemsEquipped = 0;
    float UnluckyProtectionTotalForItems = 0;  // Percentage points on top of the drop chance.
    bool isDroppedRareItem = false;
    bool isDroppedEpicItem = false;
    bool isDroppedLegendaryItem = false;
    int isJustUnlockedMythicItem = 0;  // 0 locked, 1 the next drop is one, 2 and more that drop has happened.
    int isJustUnlockedEternalItem = 0;

    // Counts of the current run that raise damage
    int TotalBountiesFound_CurrentRun = 0;
    int TotalAreaMarksApplied_CurrentRun = 0;
    int TotalSkillsCast_CurrentRun = 0;

    // The archer
    int CharacterLevel = 0;
    StringInt CharacterStats_Levels;

    // Gems
    IntGemSavedData Gems;
    IntBool GemsIsUnlocked;
    int TotalGemsLeveledUp = 0;

    // The tree
    StringInt TreeNodeLevels;

    // The Well
    int WellFillCount = 0;
    double WellCurrentExp = 0;
    StringInt WellPowerLevels;
    bool isUnlockedBosses = false;
    int MonsterLevelWhenWellReset = 0;

    // The ending
    bool isFinishedTheGame = false;
    bool isUnlockedEndless = false;
    int MonstersLevel_MaxReached = 0;

    // The Automator
    bool isUnlockedAutomator = false;
    StringInt AutomatorLevels;
    StringBool AutomatorIsToggleOn;

    // Balances
    ClampedBalance<double> PlayerGold;
    ClampedBalance<int> ClearCurrency;
    ClampedBalance<int, kCurrencyCap> CharacterCurrency;
    ClampedBalance<int> LevelPoints;
    ClampedBalance<int, kCurrencyCap> GemCurrency;
    ClampedBalance<int> WellCurrency;
    ClampedBalance<double, kCurrencyCap> ArmoredCurrency;

    double BalanceOf(Currencies currency) const;
    void SetBalance(Currencies currency, double amount);

    void Fields(auto& field);
};

// The live record.
inline playerData& Player() {
    return *playerData::instance;
}

// The live record's stat sheet.
inline PlayerStatsData& PlayerStats() {
    return *playerData::instance->stats;
}

void playerData::Fields(auto& field) {
    field("IsNewPlayer", IsNewPlayer);
    field("IsSoundsOn", IsSoundsOn);
    field("isScientific", isScientific);
    field("SoundVolume_Effects", SoundVolume_Effects);
    field("SoundVolume_UI", SoundVolume_UI);
    field("ScreenShake", ScreenShake);
    field("ResolutionChoice", ResolutionChoice);
    field("IsFullScreen", IsFullScreen);
    field("isDamageFloatingShown", isDamageFloatingShown);
    field("EffectsAmount", EffectsAmount);
    field("ChoosenLanguage", ChoosenLanguage);
    field("version", version);
    field("randomSeed", randomSeed);
    field("stats", stats);
    field("TotalCurrenciesGained_FullGame", TotalCurrenciesGained_FullGame);
    field("TotalCurrenciesGained_CurrentRun", TotalCurrenciesGained_CurrentRun);
    field("TotalItemsDropped_FullGame", TotalItemsDropped_FullGame);
    field("TotalItemsDropped_CurrentRun", TotalItemsDropped_CurrentRun);
    field("TotalShinyFound_FullGame", TotalShinyFound_FullGame);
    field("TotalShinyFound_CurrentRun", TotalShinyFound_CurrentRun);
    field("TotalShinyFound", TotalShinyFound);
    field("TotalMonstersKilled_FullGame", TotalMonstersKilled_FullGame);
    field("TotalMonstersKilled_CurrentRun", TotalMonstersKilled_CurrentRun);
    field("TotalMonstersKilled_ForSkulls", TotalMonstersKilled_ForSkulls);
    field("SkullLevel_ForSkulls", SkullLevel_ForSkulls);
    field("SecondsPlayed_FullGame", SecondsPlayed_FullGame);
    field("TotalMouseAttacks_FullGame", TotalMouseAttacks_FullGame);
    field("TotalRunsPlayed_FullGame", TotalRunsPlayed_FullGame);
    field("IsAutomaticallySellNormalAndRareItems", IsAutomaticallySellNormalAndRareItems);
    field("IsAutomaticallySellNormalItems", IsAutomaticallySellNormalItems);
    field("IsAutomaticallySelldRareItems", IsAutomaticallySelldRareItems);
    field("IsAutomaticallySellEpicItems", IsAutomaticallySellEpicItems);
    field("IsAutomaticallySellLegendaryItems", IsAutomaticallySellLegendaryItems);
    field("PlayerLevel", PlayerLevel);
    field("PlayerExp", PlayerExp);
    field("MonstersLevel", MonstersLevel);
    field("GroundClickableIsUnlocked", GroundClickableIsUnlocked);
    field("SpecialMonstersPenalty", SpecialMonstersPenalty);
    field("SpecialMonstersUnluckyProtection", SpecialMonstersUnluckyProtection);
    field("AzrarLevels", AzrarLevels);
    field("AzrarIsUnlocked", AzrarIsUnlocked);
    field("UnlockedSystems", UnlockedSystems);
    field("IsJustUnlockedSystem", IsJustUnlockedSystem);
    field("ShinyCounts", ShinyCounts);
    field("ShinyIsAppliedExtraStat", ShinyIsAppliedExtraStat);
    field("ArmoredShinyIsAppliedExtraStat", ArmoredShinyIsAppliedExtraStat);
    field("SelectedShiny", SelectedShiny);
    field("isJustUnlockedRareShiny", isJustUnlockedRareShiny);
    field("isJustUnlockedEpicShiny", isJustUnlockedEpicShiny);
    field("isJustUnlockedAoETower", isJustUnlockedAoETower);
    field("isJustUnlockedGoldTower", isJustUnlockedGoldTower);
    field("isJustUnlockedPierceTower", isJustUnlockedPierceTower);
    field("isJustUnlockedCircleTower", isJustUnlockedCircleTower);
    field("SkillIsUnlocked", SkillIsUnlocked);
    field("SkillUpgradesLevels", SkillUpgradesLevels);
    field("Inventory", Inventory);
    field("Equipment", Equipment);
    field("EquipmentIsUnlocked", EquipmentIsUnlocked);
    field("TotalStatsInItemsEquipped", TotalStatsInItemsEquipped);
    field("UnluckyProtectionTotalForItems", UnluckyProtectionTotalForItems);
    field("isDroppedRareItem", isDroppedRareItem);
    field("isDroppedEpicItem", isDroppedEpicItem);
    field("isDroppedLegendaryItem", isDroppedLegendaryItem);
    field("isJustUnlockedMythicItem", isJustUnlockedMythicItem);
    field("isJustUnlockedEternalItem", isJustUnlockedEternalItem);
    field("TotalBountiesFound_CurrentRun", TotalBountiesFound_CurrentRun);
    field("TotalAreaMarksApplied_CurrentRun", TotalAreaMarksApplied_CurrentRun);
    field("TotalSkillsCast_CurrentRun", TotalSkillsCast_CurrentRun);
    field("CharacterLevel", CharacterLevel);
    field("CharacterStats_Levels", CharacterStats_Levels);
    field("Gems", Gems);
    field("GemsIsUnlocked", GemsIsUnlocked);
    field("TotalGemsLeveledUp", TotalGemsLeveledUp);
    field("TreeNodeLevels", TreeNodeLevels);
    field("WellFillCount", WellFillCount);
    field("WellCurrentExp", WellCurrentExp);
    field("WellPowerLevels", WellPowerLevels);
    field("isUnlockedBosses", isUnlockedBosses);
    field("MonsterLevelWhenWellReset", MonsterLevelWhenWellReset);
    field("isFinishedTheGame", isFinishedTheGame);
    field("isUnlockedEndless", isUnlockedEndless);
    field("MonstersLevel_MaxReached", MonstersLevel_MaxReached);
    field("isUnlockedAutomator", isUnlockedAutomator);
    field("AutomatorLevels", AutomatorLevels);
    field("AutomatorIsToggleOn", AutomatorIsToggleOn);
    field("PlayerGold", PlayerGold);
    field("ClearCurrency", ClearCurrency);
    field("CharacterCurrency", CharacterCurrency);
    field("LevelPoints", LevelPoints);
    field("GemCurrency", GemCurrency);
    field("WellCurrency", WellCurrency);
    field("ArmoredCurrency", ArmoredCurrency);
}
