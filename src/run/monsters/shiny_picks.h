#pragma once

#include <map>
#include <optional>
#include <vector>

enum class ShinyRarity;

// Picks the shiny that a monster appears as, among those that have levels left to gain.
class ShinyPicks {
public:
    // First by isSlimeShiny.
    std::map<bool, std::map<ShinyRarity, std::vector<int>>> ShinyRarityToSkinID;

    // The skin of a random shiny slime or armored shiny; 0 when the rarity that comes up has none left.
    int RollShinySkin(bool isSlimeShiny) const;

    // Empty when the rarity that comes up has no shiny left.
    std::optional<ShinyRarity> GetShinyRarity(bool isSlimeShiny) const;
    // For a rarity that GetShinyRarity has given.
    int GetShinySkinID(bool isSlimeShiny, ShinyRarity rarity) const;

    static bool IsAllShinyMaxLevel(bool isSlimeShiny);
    static bool IsAllShinyOfThisRarityMaxLevel(bool isSlimeShiny, ShinyRarity rarity);

protected:
    void ListShinySkins();

private:
    int PickUnfinishedSkin(bool isSlimeShiny, ShinyRarity rarity) const;
};
