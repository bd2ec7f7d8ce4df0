/*
 * Decides first the rarity of a shiny and then its skin. The rarity is a weighted draw that the
 * player's stats open up, and one whose shinies are all at their maximum yields nothing, so the
 * skin is then picked from a list that is not empty. For slime shinies the pick is steered by the
 * farmed shiny, the Grass level and the player's progress. Nothing is kept between calls: the
 * save, the stats and the database are read afresh.
 */
#include "run/shinies/shiny_choice.h"

#include <fmt/format.h>

#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"

namespace {

constexpr int kFindableFrom = 2;  // unlike other switches
constexpr int kGrassLevelsFavoured = 20;
constexpr int kLastStageWithoutEvil = 22;

int SkinOf(std::string_view name) {
    return DatabaseManager::ShinyDict[name]->SkinID;
}

bool IsBelowMaximum(const ShinyInfo& shiny) {
    return Player().ShinyCounts[shiny.FunctionName] < shiny.MaxLevel;
}

std::vector<int> SkinsLeftToFind(bool isSlimeShiny, ShinyRarity rarity) {
    std::vector<int> skins;
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        if (shiny->isSlimeShiny == isSlimeShiny && shiny->Rarity == rarity && IsBelowMaximum(*shiny))
            skins.push_back(shiny->SkinID);
    }
    return skins;
}

// Normal is offered without a condition, so the draw has at least one entry. Maximum levels play
// no part here; GetShinyRarity looks at them afterwards.
ShinyRarity RollRarity(bool isSlimeShiny) {
    const PlayerStatsData& stats = PlayerStats();
    std::vector<std::pair<ShinyRarity, float>> weights;
    // The factors tilt armored shinies towards the common end: if the table gave each rarity 10,
    // their weights would be 70, 30 and 10, while slime shinies would keep 10 each.
    const auto offer = [&](ShinyRarity rarity, float armoredFactor) {
        weights.emplace_back(rarity,
                             DatabaseManager::ShinyRarityChanceToDrop[rarity] * (isSlimeShiny ? 1 : armoredFactor));
    };
    offer(ShinyRarity::Normal, 7);
    if (stats.ShinyRare_CanBeFoundInRun.Value() >= kFindableFrom) offer(ShinyRarity::Rare, 3);
    if (stats.ShinyEpic_CanBeFoundInRun.Value() >= kFindableFrom) offer(ShinyRarity::Epic, 1);
    return FunctionsNeeded::GetARandomFromDict_RarityIncrease(weights, stats.ShinyRarity.Value());
}

// Favours the farmed shiny and Grass, and holds back those whose stats would be of no use yet.
int SteerSlimeSkin(int skin, ShinyRarity rarity, const std::vector<int>& candidates) {
    const ShinyInfo* farmed = ShinyChoice::FarmedShiny();
    // A second draw and no promise: if four candidates are equally likely, the farmed one goes
    // from 1/4 to 1/4 + 3/4 * 1/4 = 7/16.
    if (farmed && farmed->Rarity == rarity && farmed->SkinID != skin) skin = MyExtensions::GetOneRandom(candidates);
    if (!Player().UnlockedSystems[UnlockableSystems::Towers] && skin == SkinOf("Fire")) {
        skin = SkinOf(FunctionsNeeded::IsHappened(50) ? "Bird" : "Lightning");
    }
    const bool isGrassFavoured = rarity == ShinyRarity::Normal && Player().ShinyCounts["Grass"] < kGrassLevelsFavoured;
    if (isGrassFavoured && skin != SkinOf("Grass")) skin = MyExtensions::GetOneRandom(candidates);
    // Comes last, so that an Evil brought in by one of the redraws above is replaced too. Level 22
    // still gives Angel, and 23 is the first that can give Evil.
    return Player().MonstersLevel <= kLastStageWithoutEvil && skin == SkinOf("Evil") ? SkinOf("Angel") : skin;
}

}  // namespace

std::optional<ShinyRarity> ShinyChoice::GetShinyRarity(bool isSlimeShiny) {
    ShinyRarity rarity = RollRarity(isSlimeShiny);
    const ShinyInfo* farmed = isSlimeShiny ? FarmedShiny() : nullptr;
    // One more draw when the farmed shiny is of a higher rarity, by the order of the enum. The
    // second result stands, whatever it is.
    if (farmed && farmed->Rarity > rarity) rarity = RollRarity(isSlimeShiny);
    return IsAllShinyOfThisRarityMaxLevel(isSlimeShiny, rarity) ? std::nullopt : std::optional(rarity);
}

int ShinyChoice::GetShinySkinID(bool isSlimeShiny, ShinyRarity rarity) {
    const std::vector<int> candidates = SkinsLeftToFind(isSlimeShiny, rarity);
    const int skin = MyExtensions::GetOneRandom(candidates);
    return isSlimeShiny ? SteerSlimeSkin(skin, rarity, candidates) : skin;
}

// Also true when there is no shiny of this kind at all.
bool ShinyChoice::IsAllShinyMaxLevel(bool isSlimeShiny) {
    return std::ranges::none_of(DatabaseManager::ShinyList, [isSlimeShiny](const ShinyInfo* shiny) {
        return shiny->isSlimeShiny == isSlimeShiny && IsBelowMaximum(*shiny);
    });
}

bool ShinyChoice::IsAllShinyOfThisRarityMaxLevel(bool isSlimeShiny, ShinyRarity rarity) {
    return SkinsLeftToFind(isSlimeShiny, rarity).empty();
}

const ShinyInfo* ShinyChoice::FarmedShiny() {
    // Tested first, so a selection left in the save has no effect while the switch is off.
    if (!PlayerStats().Well_ShinyCanBeChosenToFarm.IsOn()) return nullptr;
    return DatabaseManager::ShinyDict.GetOr(Player().SelectedShiny, nullptr);
}

void ShinyChoice::CheckNamedShinies() {
    // SkinOf dereferences its lookup without a test, so a name that SteerSlimeSkin uses has to be
    // in this list, and the check has to run before the first pick.
    for (const char* name : {"Grass", "Fire", "Bird", "Lightning", "Angel", "Evil"}) {
        const ShinyInfo* shiny = DatabaseManager::ShinyDict.GetOr(name, nullptr);
        if (shiny && shiny->isSlimeShiny) continue;
        throw DataError(
            fmt::format("{}: the slime shiny \"{}\" is missing", DataFolder::PathOf("definitions/ShinyInfos"), name));
    }
}
