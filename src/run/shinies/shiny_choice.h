#pragma once

#include <optional>

#include "rules/definitions/shiny_info.h"

// Which shiny a monster turns out to be. Every call is about one kind: the slime shinies, or the armored ones.
class ShinyChoice {
public:
    // None when every shiny of the rolled rarity is at its maximum.
    static std::optional<ShinyRarity> GetShinyRarity(bool isSlimeShiny);
    // For a rarity that GetShinyRarity has just given.
    static int GetShinySkinID(bool isSlimeShiny, ShinyRarity rarity);

    static bool IsAllShinyMaxLevel(bool isSlimeShiny);
    static bool IsAllShinyOfThisRarityMaxLevel(bool isSlimeShiny, ShinyRarity rarity);

    // The slime shiny that the player has chosen, while the Well allows farming; else null.
    static const ShinyInfo* FarmedShiny();

    // Throws DataError when the definitions lack a shiny that the rules name.
    static void CheckNamedShinies();
};
