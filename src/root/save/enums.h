#pragma once

#include "engine/core/named_enum.h"

// The save file holds these by name (map keys) and by number (members): neither may change.

NAMED_ENUM(Currencies, Gold = 1, LevelPoints, CharacterCurrency, GemCurrency, ClearCurrency, WellCurrency,
           ArmoredCurrency);

NAMED_ENUM(Rarity, Normal, Rare, Epic, Legendary, Mythic, Eternal);

NAMED_ENUM(UnlockableSystems, Tree, Skills, Shiny, Items, Heroes, Gems, Bounties, TreasureChest, Well, Towers);
