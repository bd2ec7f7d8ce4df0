/*
 * Brings a record of layout 1 up to layout 2 in place, and reads the layout number out of a
 * version text. The steps work on the live record and reach its stat sheet partly through
 * PlayerStats(), so the record has to be the live one and own a sheet before the migration starts.
 * Maps are completed first; then gem gaps are filled by random draws, and archer levels above the
 * cap turn into a damage bonus.
 */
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

// Layout 2 brought these stats, which start where a new player's do; in this order.
constexpr std::string_view kStatsOfLayout2[] = {
    "SkillsMoreDamageMultiplier",
    "ArmoredShinyMainStatMultiplier",
    "GemStatsMultiplier",
    "Automator_RetryRunCooldown",
    "Automator_TreeUpgradeTriesCooldown",
    "Automator_AzrarUpgradeTriesCooldown",
    "Automator_SkillUpgradeTriesCooldown",
    "Automator_CharacterUpgradeTriesCooldown",
    "Automator_GemLevelTriesCooldown",
    "Automator_AFKDamageMultiplier",
    "Automator_AFKGoldMultiplier",
    "AllCurrenciesMultiplier",
};

void SetHighestStage(playerData& record) {
    record.MonstersLevel_MaxReached = record.MonstersLevel;
    if (!record.isFinishedTheGame) return;
    // A finished game counts as having reached the stage just past the boss, whatever stage is
    // selected now; this replaces the value set above.
    record.isUnlockedEndless = true;
    record.MonstersLevel_MaxReached = DatabaseManager::MaxMonstersLevelInGameBeforeBoss + 1;
}

// Everything that layout 2 added to the maps starts at a new player's value, and three maps start over.
void AddNewEntries(playerData& record) {
    // Clearing has to come before AddMissingEntries, which then fills these maps again; the other
    // way round they would stay empty.
    record.ArmoredShinyIsAppliedExtraStat.Clear();
    record.AutomatorLevels.Clear();
    record.AutomatorIsToggleOn.Clear();
    DatabaseManager::AddMissingEntries(record);
}

void SetGemLevelLimit() {
    // A limit that is already above zero is kept.
    if (PlayerStats().NumberOfStatsInGems.Value() > 0) return;
    const double levels = PlayerStats().Well_UnlockLevelSixForGems.IsOn() ? 7 : 6;
    PlayerStats().ChangeAStat("NumberOfStatsInGems", StatsProperties::Flat, levels, true);
}

// A stat that may not repeat is barred from the levels above the one that holds it, but not from those below.
bool IsBarred(const GemStatInfo& stat, const GemSavedData& gem, int level) {
    // With a non-repeating stat held at level 4, a gap at level 5 may not draw it, but a gap at
    // level 2 may.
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
        // Written as a negation so that NaN is replaced too, not just zero and negative values.
        if (!(gem->ValuesMultiplier > 0)) gem->ValuesMultiplier = 1;
        // Goes upwards, so that a name drawn for one level already bars repeats in the levels
        // after it.
        for (int level = 1; level <= kGemLevels; ++level) {
            if (!gem->LevelsAndStatsNames.ContainsKey(level)) FillGemLevel(*gem, level);
        }
    }
}

void CapArcherLevel(playerData& record) {
    if (record.CharacterLevel <= kArcherLevelCap) return;
    // Level 73 is 23 above the cap: the bonus is 230 and the level becomes 50.
    const double excess = (record.CharacterLevel - kArcherLevelCap) * kArcherPercentPerLevel;
    record.stats->ChangeAStat("Archer_DamageMultiplier", StatsProperties::Additive, excess, false);
    record.CharacterLevel = kArcherLevelCap;
}

void AdjustBaseStats() {
    PlayerStats().ChangeAStat("Archer_DamageMultiplier", StatsProperties::Flat, 1, false);
    for (const std::string_view stat : kStatsOfLayout2) PlayerStats().AddBaseValue(stat);
}

}  // namespace

int LayoutOf(std::string_view version) {
    const std::vector<std::string_view> pieces = Split(version, '.');
    const auto isNumber = [](std::string_view piece) { return ParseNumber<int>(piece).has_value(); };
    // Pieces after the third are not looked at: "1.4.2.beta" gives 1, while "1.4" throws.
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
