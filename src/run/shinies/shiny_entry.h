#pragma once

#include <map>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "rules/definitions/shiny_info.h"

class Object;

struct ShinyEntryColors {
    Color LockedColor;  // the icon of a shiny that has not been found
    Color UnlockedColor;
    Color ExtraStatLockedColor;
    Color RequiresColor;
    std::map<ShinyRarity, Color> CardColors;

    void Fields(auto& field) {
        field("LockedColor", LockedColor);
        field("UnlockedColor", UnlockedColor);
        field("ExtraStatLockedColor", ExtraStatLockedColor);
        field("RequiresColor", RequiresColor);
        field("CardColors", CardColors);
    }
};

// One shiny's card in the collection.
class ShinyEntry {
public:
    ShinyEntry(const ShinyInfo& shiny, Object& card) : shiny_(shiny), card_(card) {}

    void Redraw(const ShinyEntryColors& colors) const;
    // Until the pointer comes over the card.
    void StartBreathing() const;

private:
    void ShowFound(int count, const ShinyEntryColors& colors) const;
    void ShowUnknown() const;

    const ShinyInfo& shiny_;
    Handle<Object> card_;
};
