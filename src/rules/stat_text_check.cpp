/*
 * Gathers the stats that the database tables refer to and logs those without a row in the
 * translation table.
 */
#include <set>

#include "engine/core/log.h"
#include "rules/database_manager.h"
#include "rules/localizer_manager.h"

namespace {

// Absent references are included as null.
std::vector<const StatInfo*> DescribedStats() {
    std::vector<const StatInfo*> stats;
    const auto addAll = [&](const auto& list) { stats.insert(stats.end(), list.begin(), list.end()); };
    // AllItemStats and, further down, MainTree are dereferenced, so both must be loaded before the
    // check runs.
    for (const ItemStat& entry : DatabaseManager::AllItemStats->Stats) stats.push_back(entry.Stat);
    for (const CharacterStatInfo* row : DatabaseManager::CharacterStatList) stats.push_back(row->Stat);
    for (const GemStatInfo* gemStat : DatabaseManager::GemStatList) stats.push_back(gemStat->stat);
    for (const TreeNodeInfo& node : DatabaseManager::MainTree->TreeNodes) addAll(node.NodeStat);
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) stats.push_back(shiny->MainStat);
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        // The single ExtraStat is wrapped in a vector so that both cases have the same type.
        addAll(shiny->isSlimeShiny ? std::vector{shiny->ExtraStat} : shiny->Armored_ExtraStat);
    }
    for (const WellInfo* power : DatabaseManager::WellList) {
        for (const auto* tier : {&power->MainStat, &power->ExtraStat, &power->NextStat}) addAll(*tier);
    }
    return stats;
}

}  // namespace

void LocalizerManager::CheckIfAllStatsHaveTexts() {
    std::set<const StatInfo*> seen;
    for (const StatInfo* stat : DescribedStats()) {
        // Null is ruled out first; the insertion then fails for a stat already seen, so one shared
        // by several tables is reported once. Only the row is looked for, not a text in it.
        if (!stat || !seen.insert(stat).second || AllTextData.contains(stat->functionName())) continue;
        Log::Warning("STAT (" + stat->functionName() + ") DOES NOT HAVE A TEXT");
    }
}
