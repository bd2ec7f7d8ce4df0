#pragma once

#include <string_view>

#include "root/save/dictionaries.h"
#include "root/save/enums.h"

// One item of the inventory or the equipment. Its values follow from its rolls and never change after the drop.
struct SavedItemData {
    static constexpr std::string_view kTypeName = "SavedItemData";

    int inventorySlotID = 0;        // Where it was first stored; not kept up to date.
    int itemLevel = 0;              // The stage on which it dropped.
    StringDouble statsAndRandomer;  // Stat key to a roll from 0 to 1.
    Rarity rarity = Rarity::Normal;
    int iconID = 0;
    float ValuesMultiplier = 0;

    // The value of one of the item's stats: its roll placed in that stat's range.
    double GetStatValue(std::string_view statName) const;

    bool operator==(const SavedItemData&) const = default;

    void Fields(auto& field) {
        field("inventorySlotID", inventorySlotID);
        field("itemLevel", itemLevel);
        field("statsAndRandomer", statsAndRandomer);
        field("rarity", rarity);
        field("iconID", iconID);
        field("ValuesMultiplier", ValuesMultiplier);
    }
};
