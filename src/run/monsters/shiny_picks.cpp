/*
 * Chooses the skin of a shiny monster in two draws: a rarity by weight, then a skin of that rarity
 * among those below their maximum level. ListShinySkins has to fill ShinyRarityToSkinID first,
 * because the picking looks its keys up with at(). Levels are read from the player's data at each
 * call, so a shiny leaves the draw once it is maxed. For slimes, preferences act by drawing a
 * second time or by swapping one skin for another.
 */
#include "run/monsters/shiny_picks.h"

#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"

namespace {

constexpr float kArmoredNormalWeightFactor = 7;
constexpr float kArmoredRareWeightFactor = 3;
constexpr int kRarityUnlockedAt = 2;
constexpr int kFavouredGrassLevels = 20;
constexpr int kLastStageWithoutEvil = 22;

bool IsMaxed(const ShinyInfo& shiny) {
    return Player().ShinyCounts[shiny.FunctionName] >= shiny.MaxLevel;
}

int SkinOf(std::string_view name) {
    const ShinyInfo* shiny = DatabaseManager::ShinyDict.GetOr(name, nullptr);
    return shiny ? shiny->SkinID : 0;
}

// The slime shiny that the player has chosen to farm, if any.
const ShinyInfo* FarmedShiny() {
    if (!PlayerStats().Well_ShinyCanBeChosenToFarm.IsOn()) return nullptr;
    return DatabaseManager::ShinyDict.GetOr(Player().SelectedShiny, nullptr);
}

ShinyRarity RollRarity(bool isSlimeShiny) {
    const PlayerStatsData& stats = PlayerStats();
    std::vector<std::pair<ShinyRarity, float>> weights;
    const auto add = [&](ShinyRarity rarity, float armoredFactor) {
        // Armored rolls weigh Normal 7 times and Rare 3 times its base chance while Epic keeps 1,
        // which shifts them towards the lower rarities.
        weights.emplace_back(rarity,
                             DatabaseManager::ShinyRarityChanceToDrop[rarity] * (isSlimeShiny ? 1 : armoredFactor));
    };
    add(ShinyRarity::Normal, kArmoredNormalWeightFactor);
    if (stats.ShinyRare_CanBeFoundInRun.Value() >= kRarityUnlockedAt) add(ShinyRarity::Rare, kArmoredRareWeightFactor);
    if (stats.ShinyEpic_CanBeFoundInRun.Value() >= kRarityUnlockedAt) add(ShinyRarity::Epic, 1);
    return FunctionsNeeded::GetARandomFromDict_RarityIncrease(weights, stats.ShinyRarity.Value());
}

}  // namespace

void ShinyPicks::ListShinySkins() {
    // Both keys exist from the start, so at() also finds a kind without any shiny, and listing
    // again does not double the entries.
    ShinyRarityToSkinID = {{true, {}}, {false, {}}};
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        ShinyRarityToSkinID[shiny->isSlimeShiny][shiny->Rarity].push_back(shiny->SkinID);
    }
}

int ShinyPicks::RollShinySkin(bool isSlimeShiny) const {
    const std::optional<ShinyRarity> rarity = GetShinyRarity(isSlimeShiny);
    return rarity ? GetShinySkinID(isSlimeShiny, *rarity) : 0;
}

std::optional<ShinyRarity> ShinyPicks::GetShinyRarity(bool isSlimeShiny) const {
    ShinyRarity rarity = RollRarity(isSlimeShiny);
    const ShinyInfo* farmed = isSlimeShiny ? FarmedShiny() : nullptr;
    // A second roll, not a guarantee: its result stands even when it is lower. If the farmed
    // rarity is the highest and has a 10% chance, two tries make 1 - 0.9 * 0.9 = 19%.
    if (farmed && farmed->Rarity > rarity) rarity = RollRarity(isSlimeShiny);
    return IsAllShinyOfThisRarityMaxLevel(isSlimeShiny, rarity) ? std::nullopt : std::optional(rarity);
}

int ShinyPicks::GetShinySkinID(bool isSlimeShiny, ShinyRarity rarity) const {
    int skin = PickUnfinishedSkin(isSlimeShiny, rarity);
    if (!isSlimeShiny) return skin;

    const ShinyInfo* farmed = FarmedShiny();
    if (farmed && farmed->Rarity == rarity && skin != farmed->SkinID) skin = PickUnfinishedSkin(true, rarity);
    if (!Player().UnlockedSystems[UnlockableSystems::Towers] && skin == SkinOf("Fire")) {
        skin = SkinOf(FunctionsNeeded::IsHappened(50) ? "Bird" : "Lightning");
    }
    const bool isGrassFavoured = Player().ShinyCounts.GetOr("Grass", 0) < kFavouredGrassLevels;
    if (isGrassFavoured && rarity == ShinyRarity::Normal && skin != SkinOf("Grass")) {
        skin = PickUnfinishedSkin(true, rarity);
    }
    // Comes last, so that no later draw can bring Evil back in the early stages.
    return Player().MonstersLevel <= kLastStageWithoutEvil && skin == SkinOf("Evil") ? SkinOf("Angel") : skin;
}

int ShinyPicks::PickUnfinishedSkin(bool isSlimeShiny, ShinyRarity rarity) const {
    // A copy, since the maxed skins are erased from it. GetShinyRarity has made sure that at least
    // one remains.
    std::vector<int> skins = ShinyRarityToSkinID.at(isSlimeShiny).at(rarity);
    std::erase_if(skins, [&](int skin) { return IsMaxed(*DatabaseManager::ShinyDict_SkinID[isSlimeShiny][skin]); });
    return MyExtensions::GetOneRandom(skins);
}

bool ShinyPicks::IsAllShinyMaxLevel(bool isSlimeShiny) {
    return std::ranges::all_of(DatabaseManager::ShinyList, [=](const ShinyInfo* shiny) {
        return shiny->isSlimeShiny != isSlimeShiny || IsMaxed(*shiny);
    });
}

bool ShinyPicks::IsAllShinyOfThisRarityMaxLevel(bool isSlimeShiny, ShinyRarity rarity) {
    // A rarity without any shiny counts as finished, so GetShinyRarity turns it away before at()
    // could throw.
    return std::ranges::all_of(DatabaseManager::ShinyList, [=](const ShinyInfo* shiny) {
        return shiny->isSlimeShiny != isSlimeShiny || shiny->Rarity != rarity || IsMaxed(*shiny);
    });
}
