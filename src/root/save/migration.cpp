#include "root/save/migration.h"

#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "root/save/player_data.h"
#include "root/save/save_errors.h"
#include "rules/database_manager.h"

namespace {

constexpr int kArcherLevelCap = 50;
constexpr double kArcherPercentPerLevel = 10;
constexpr int kGemLevels = DatabaseManager::MaxNumberOfStatsInGems;

constexpr std::pair<const char*, double> kAutomatorStats[] = {
    {"Automator_RetryRunCooldown", 100},
    {"Automator_TreeUpgradeTriesCooldown", 3},
    {"Automator_AzrarUpgradeTriesCooldown", 3},
    {"Automator_SkillUpgradeTriesCooldown", 3},
    {"Automator_CharacterUpgradeTriesCooldown", 3},
    {"Automator_GemLevelTriesCooldown", 3},
    {"Automator_AFKDamageMultiplier", 1},
    {"Automator_AFKGoldMultiplier", 1},
    {"AllCurrenciesMultiplier", 1},
};

void AddFlat(std::string_view stat, double value) {
    PlayerStats().ChangeAStat(stat, StatsProperties::Flat, value, true);
}

void SetHighestStage(playerData& record) {
    record.MonstersLevel_MaxReached = record.MonstersLevel;
    if (!record.isFinishedTheGame) return;
    record.isUnlockedEndless = true;
    record.MonstersLevel_MaxReached = DatabaseManager::MaxMonstersLevelInGameBeforeBoss + 1;
}

// Everything that layout 2 added to the maps starts at a new player's value, and three maps start over.
void AddNewEntries(playerData& record) {
    record.ArmoredShinyIsAppliedExtraStat.Clear();
    record.AutomatorLevels.Clear();
    record.AutomatorIsToggleOn.Clear();
    DatabaseManager::AddMissingEntries(record);
}

void SetGemLevelLimit() {
    if (PlayerStats().NumberOfStatsInGems.Value() > 0) return;
    AddFlat("NumberOfStatsInGems", PlayerStats().Well_UnlockLevelSixForGems.IsOn() ? 7 : 6);
}

// A stat that may not repeat is barred from the levels above the one that holds it, but not from those below.
bool IsBarred(const GemStatInfo& stat, const GemSavedData& gem, int level) {
    const auto holdsItBelow = [&](const auto& held) { return held.first < level && held.second == stat.functionName; };
    return !stat.isCanAppearMultipleTimesOnSameGem && std::ranges::any_of(gem.LevelsAndStatsNames, holdsItBelow);
}

void FillGemLevel(GemSavedData& gem, int level) {
    std::vector<const GemStatInfo*> pool;
    for (const GemStatInfo* stat : DatabaseManager::GemStatList) {
        if (stat->IsEligibleAtGemLevel(level) && stat->Condition.IsMet() && !IsBarred(*stat, gem, level))
            pool.push_back(stat);
    }
    if (pool.empty()) return;
    gem.LevelsAndStatsNames.Add(level, pool[Random::Range(0, static_cast<int>(pool.size()))]->functionName);
}

// Draws names only: a level's stat is applied when that level is bought.
void EnsureGemStatsFillToMax(playerData& record) {
    for (auto& [slot, gem] : record.Gems) {
        if (!gem) continue;
        if (!(gem->ValuesMultiplier > 0)) gem->ValuesMultiplier = 1;
        for (int level = 1; level <= kGemLevels; ++level) {
            if (!gem->LevelsAndStatsNames.ContainsKey(level)) FillGemLevel(*gem, level);
        }
    }
}

void CapArcherLevel(playerData& record) {
    if (record.CharacterLevel <= kArcherLevelCap) return;
    const double excess = (record.CharacterLevel - kArcherLevelCap) * kArcherPercentPerLevel;
    record.stats->ChangeAStat("Archer_DamageMultiplier", StatsProperties::Additive, excess, false);
    record.CharacterLevel = kArcherLevelCap;
}

void AdjustBaseStats() {
    PlayerStats().ChangeAStat("Archer_DamageMultiplier", StatsProperties::Flat, 1, false);
    for (const char* factor : {"SkillsMoreDamageMultiplier", "ArmoredShinyMainStatMultiplier", "GemStatsMultiplier"})
        AddFlat(factor, 1);
    for (const auto& [stat, value] : kAutomatorStats) AddFlat(stat, value);
}

}  // namespace

int LayoutOf(std::string_view version) {
    const std::vector<std::string_view> pieces = Split(version, '.');
    const auto isNumber = [](std::string_view piece) { return ParseNumber<int>(piece).has_value(); };
    if (pieces.size() < 3 || !std::all_of(pieces.begin(), pieces.begin() + 3, isNumber))
        throw DamagedSave("its version is not three numbers joined by \".\"");
    return *ParseNumber<int>(pieces.front());
}

void MigrateFromLayout1() {
    playerData& record = Player();
    SetHighestStage(record);
    AddNewEntries(record);
    SetGemLevelLimit();
    EnsureGemStatsFillToMax(record);
    CapArcherLevel(record);
    AdjustBaseStats();
}
