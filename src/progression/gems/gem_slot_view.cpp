/*
 * Shows one gem slot, either as locked with its price or as a gem with its levels and button
 * captions. The constructor finds the buttons by their paths under the slot's object, and
 * ShowLocked and ShowGem then switch between the two halves of the card. The view decides nothing
 * itself: prices, limit and icon are handed in, and GemsManager wires the buttons and sets whether
 * they can be pressed.
 */
#include "progression/gems/gem_slot_view.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "progression/gems/gem_values.h"
#include "progression/shopping.h"
#include "progression/stat_line.h"
#include "root/helpers/interface_helpers.h"
#include "root/helpers/price_text.h"
#include "root/save/gem_saved_data.h"
#include "rules/database_manager.h"
#include "rules/localizer_manager.h"

namespace {

std::string WithPrice(const std::string& text, double price) {
    return text + "\n" + PriceText(Currencies::GemCurrency, price);
}

// Levels that are not bought yet are faded.
std::string LevelLine(const GemSavedData& gem, int level, const GemStatInfo& stat) {
    const bool isBought = level <= gem.CurrentLevel;
    // Uses the Well's present multiplier but the gem's own stored one, so the line agrees with
    // what ApplyRemoveStat would apply now.
    const double value = GemStatValue(stat, level, GemLevelMultiplier(level), gem.ValuesMultiplier);
    return fmt::format(
        "{}{} {}{}{}", isBought ? "<size=100%><color=#e3cc94><b>" : "<size=105%><color=#e3cc94><alpha=44f><b>",
        Translated("Lv_Text"), level, isBought ? ":</b></color></size> " : ":</b></color></size><alpha=44f> ",
        StatLine(*stat.stat, value));
}

std::string Description(const GemSavedData& gem, int levelLimit) {
    std::string text;
    for (int level = 1; level <= std::min(levelLimit, Balance::MaxNumberOfStatsInGems); ++level) {
        // A level for which no stat was drawn has no entry and gets no line.
        const std::string* name = gem.LevelsAndStatsNames.Find(level);
        if (name)
            text += LevelLine(gem, level, *DatabaseManager::GemStatDict[*name]) + (level < levelLimit ? "\n" : "");
    }
    return text;
}

}  // namespace

// The handles are taken once, so the slot's children must already exist under these names.
GemSlotView::GemSlotView(Object& slot)
    : levelButton(slot.At("Unlocked/LevelUpButton").Require<Button>()),
      rerollButton(slot.At("Unlocked/RerollButton").Require<Button>()),
      unlockButton(slot.At("Lock/UnlockButton").Require<Button>()),
      slot_(slot) {}

void GemSlotView::ShowLocked(int price) const {
    // Each of the two methods sets both halves, so it works whichever state the card was in
    // before.
    slot_->At("Lock").SetActive(true);
    slot_->At("Unlocked").SetActive(false);
    SetLabel(*slot_, "Lock/UnlockButton/CostText", WholePriceText(Currencies::GemCurrency, price));
}

void GemSlotView::ShowGem(const GemSavedData& gem, SpriteRef icon, int levelLimit, std::optional<double> levelPrice,
                          double rerollPrice) const {
    const std::string level = LevelCaption(gem.CurrentLevel);
    slot_->At("Lock").SetActive(false);
    slot_->At("Unlocked").SetActive(true);
    slot_->At("Unlocked/IconPlace/Icon").Require<Image>().sprite = icon;
    // Without a next price the level button still shows, with the text for the maximum in place of
    // level and price.
    SetLabel(*slot_, "Unlocked/LevelUpButton/LevelText",
             levelPrice ? WithPrice(level, *levelPrice) : Translated("Max_Text"));
    SetLabel(*slot_, "Unlocked/RerollButton/RerollText", WithPrice(Translated("Reroll_Text"), rerollPrice));
    SetLabel(*slot_, "Unlocked/DescText", Description(gem, levelLimit));
}
