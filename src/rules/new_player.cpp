/*
 * Builds the starting record of a player and adds the entries that a record lacks.
 * AssignNewPlayerData resets single values, empties the collections and then calls
 * AddMissingEntries, which walks the enums and the database lists. The helpers add through TryAdd
 * and GrowTo, so existing progress stays and a repeated call changes nothing. The database lists
 * must be filled beforehand, or their entries are not created.
 */
#include <algorithm>
#include <limits>

#include "engine/core/random.h"
#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "rules/database_manager.h"
#include "rules/localizer_manager.h"

namespace {

using Database = DatabaseManager;

// Never shrinks: a longer list keeps its tail, and a shorter one gets default elements at the end.
template <class List>
void GrowTo(List& list, size_t size) {
    if (list.size() < size) list.resize(size);
}

void AddSpecialMonsters(playerData& record) {
    for (const char* kind : {"TreasureChest", "Shiny", "Ghost", "Ore", "Armored"}) {
        record.SpecialMonstersPenalty.TryAdd(kind, 1);
        record.SpecialMonstersUnluckyProtection.TryAdd(kind, 0);
    }
}

void AddStatistics(playerData& record) {
    for (const Currencies currency : EnumValues<Currencies>()) {
        record.TotalCurrenciesGained_CurrentRun.TryAdd(currency, 0);
        record.TotalCurrenciesGained_FullGame.TryAdd(currency, 0);
    }
    for (const Rarity rarity : EnumValues<Rarity>()) {
        record.TotalItemsDropped_CurrentRun.TryAdd(rarity, 0);
        record.TotalItemsDropped_FullGame.TryAdd(rarity, 0);
    }
}

// Entries are keyed by FunctionName, so a button renamed in the database starts again at level 0,
// and the old key stays in the record.
void AddUpgradeButtons(playerData& record) {
    for (const AzrarInfo* button : Database::AzrarList) {
        record.AzrarLevels.TryAdd(button->FunctionName, 0);
        record.AzrarIsUnlocked.TryAdd(button->FunctionName, false);
    }
    for (const UnlockableSystems system : EnumValues<UnlockableSystems>()) {
        record.UnlockedSystems.TryAdd(system, false);
        record.IsJustUnlockedSystem.TryAdd(system, false);
    }
}

void AddArmoredExtraStats(playerData& record, const ShinyInfo& shiny) {
    // Added even for a shiny without extra stats, so that a lookup by its name finds a map.
    record.ArmoredShinyIsAppliedExtraStat.TryAdd(shiny.FunctionName, {});
    for (const StatInfo* stat : shiny.Armored_ExtraStat) {
        // The list may hold null references, which get no flag.
        if (stat) record.ArmoredShinyIsAppliedExtraStat[shiny.FunctionName].TryAdd(stat->functionName(), false);
    }
}

void AddShinies(playerData& record) {
    for (const ShinyInfo* shiny : Database::ShinyList) {
        record.ShinyCounts.TryAdd(shiny->FunctionName, 0);
        record.TotalShinyFound_FullGame.TryAdd(shiny->FunctionName, 0);
        record.TotalShinyFound_CurrentRun.TryAdd(shiny->FunctionName, 0);
        // A slime shiny has a single flag for its extra stat; the others have one flag for each
        // extra stat.
        if (shiny->isSlimeShiny) {
            record.ShinyIsAppliedExtraStat.TryAdd(shiny->FunctionName, false);
        } else {
            AddArmoredExtraStats(record, *shiny);
        }
    }
}

void AddSkills(playerData& record) {
    for (const SkillDetailInfo* skill : Database::SkillDetailList) {
        record.SkillIsUnlocked.TryAdd(skill->functionName, false);
        record.SkillUpgradesLevels.TryAdd(skill->functionName, {});
        // Levels belong to equations by position. With three levels in the record and four
        // equations, one level is added at the end and the first three keep their meaning.
        GrowTo(record.SkillUpgradesLevels[skill->functionName], skill->StatValueCostEquations.size());
    }
}

void AddSlots(playerData& record) {
    GrowTo(record.Inventory, kNumberOfInventorySlots);
    GrowTo(record.Equipment, kNumberOfEquipmentSlots);
    for (int slot = 0; slot < kNumberOfEquipmentSlots; ++slot) {
        // Slots that cost 1 or less start unlocked. The cost table needs an entry for every
        // equipment slot.
        record.EquipmentIsUnlocked.TryAdd(slot, Database::EquipmentUnlockCost[slot] <= 1);
    }
    for (int slot = 0; slot < kNumberOfGemSlots; ++slot) {
        // An empty gem slot is an entry without a value, not a missing entry.
        record.Gems.TryAdd(slot, std::nullopt);
        record.GemsIsUnlocked.TryAdd(slot, false);
    }
}

void AddBounties(playerData& record) {
    constexpr std::string_view kStarters[] = {"Damage_AoE", "Damage_Projectile", "Gold_Gain"};
    for (const GroundClickableInfo* bounty : Database::GroundClickableList) {
        const bool isStarter = std::ranges::count(kStarters, bounty->functionName) > 0;
        record.GroundClickableIsUnlocked.TryAdd(bounty->functionName, isStarter);
    }
    // Reaches the starters that the database list does not contain. For the listed ones the loop
    // has made the entry already, so nothing changes.
    for (const std::string_view starter : kStarters) record.GroundClickableIsUnlocked.TryAdd(starter, true);
}

void AddShopLevels(playerData& record) {
    for (const CharacterStatInfo* row : Database::CharacterStatList) {
        record.CharacterStats_Levels.TryAdd(row->FunctionName, 0);
    }
    for (const AutomatorInfo* function : Database::AutomatorList) {
        record.AutomatorLevels.TryAdd(function->FunctionName, 0);
        record.AutomatorIsToggleOn.TryAdd(function->FunctionName, true);
    }
    for (const WellInfo* power : Database::WellList) record.WellPowerLevels.TryAdd(power->FunctionName, 0);
    // Tree nodes come last because this return skips whatever follows it.
    if (!Database::MainTree) return;
    for (const TreeNodeInfo& node : Database::MainTree->TreeNodes) record.TreeNodeLevels.TryAdd(node.NodeID(), 0);
}

// Visits the members that Fields names and replaces those with a Clear method, and ItemSlots, by
// empty ones. Numbers, flags and strings are left alone, so AssignNewPlayerData has to reset those
// itself.
void ClearCollections(playerData& record) {
    const auto clear = []<class Member>(std::string_view, Member& member) {
        if constexpr (requires { member.Clear(); } || std::same_as<Member, ItemSlots>) member = Member{};
    };
    record.Fields(clear);
}

}  // namespace

void DatabaseManager::AssignNewPlayerData() {
    playerData& record = Player();
    record.IsNewPlayer = false;
    record.version = SaveLoadManager::CurrentVersion();
    record.randomSeed = Random::Range(0, std::numeric_limits<int>::max());
    record.ChoosenLanguage = LocalizerManager::GetSystemLangauge();
    // The former stats object is given up here, so no reference to it may be kept across this
    // call.
    record.stats = std::make_unique<PlayerStatsData>();
    record.stats->InitData();
    record.isFinishedTheGame = false;
    record.MonstersLevel = record.MonstersLevel_MaxReached = record.MonsterLevelWhenWellReset = 1;
    record.SelectedShiny.clear();
    record.WellFillCount = 0;
    record.WellCurrentExp = 0;
    // Must come before AddMissingEntries: the helpers keep what they find, so old levels and
    // counts would survive into the new game.
    ClearCollections(record);
    AddMissingEntries(record);
}

void DatabaseManager::AddMissingEntries(playerData& record) {
    AddSpecialMonsters(record);
    AddStatistics(record);
    AddUpgradeButtons(record);
    AddShinies(record);
    AddSkills(record);
    AddSlots(record);
    AddBounties(record);
    AddShopLevels(record);
}
