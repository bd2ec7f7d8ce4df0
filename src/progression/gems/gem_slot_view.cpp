#include "progression/gems/gem_slot_view.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/gems/gem_values.h"
#include "progression/stat_line.h"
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
    const double value = GemStatValue(stat, level, GemLevelMultiplier(level), gem.ValuesMultiplier);
    return fmt::format(
        "{}{} {}{}{}", isBought ? "<size=100%><color=#e3cc94><b>" : "<size=105%><color=#e3cc94><alpha=44f><b>",
        LocalizerManager::GetTranslatedValue("Lv_Text"), level,
        isBought ? ":</b></color></size> " : ":</b></color></size><alpha=44f> ", StatLine(*stat.stat, value));
}

std::string Description(const GemSavedData& gem, int levelLimit) {
    std::string text;
    for (int level = 1; level <= std::min(levelLimit, Balance::MaxNumberOfStatsInGems); ++level) {
        const std::string* name = gem.LevelsAndStatsNames.Find(level);
        if (name)
            text += LevelLine(gem, level, *DatabaseManager::GemStatDict[*name]) + (level < levelLimit ? "\n" : "");
    }
    return text;
}

}  // namespace

GemSlotView::GemSlotView(Object& slot)
    : levelButton(slot.At("Unlocked/LevelUpButton").Require<Button>()),
      rerollButton(slot.At("Unlocked/RerollButton").Require<Button>()),
      unlockButton(slot.At("Lock/UnlockButton").Require<Button>()),
      slot_(slot) {}

Label& GemSlotView::Text(std::string_view path) const {
    return slot_->At(path).Require<Label>();
}

void GemSlotView::ShowLocked(int price) const {
    slot_->At("Lock").SetActive(true);
    slot_->At("Unlocked").SetActive(false);
    Text("Lock/UnlockButton/CostText").SetText(PriceText(Currencies::GemCurrency, price));
}

void GemSlotView::ShowGem(const GemSavedData& gem, SpriteRef icon, int levelLimit, std::optional<double> levelPrice,
                          double rerollPrice) const {
    const auto text = LocalizerManager::GetTranslatedValue;
    const std::string level = text("Lv_Text") + std::to_string(gem.CurrentLevel);
    slot_->At("Lock").SetActive(false);
    slot_->At("Unlocked").SetActive(true);
    slot_->At("Unlocked/IconPlace/Icon").Require<Image>().sprite = icon;
    Text("Unlocked/LevelUpButton/LevelText").SetText(levelPrice ? WithPrice(level, *levelPrice) : text("Max_Text"));
    Text("Unlocked/RerollButton/RerollText").SetText(WithPrice(text("Reroll_Text"), rerollPrice));
    Text("Unlocked/DescText").SetText(Description(gem, levelLimit));
}
