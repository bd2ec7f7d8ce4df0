/*
 * Draws items: one class paints a slot of the grid, the other the details area beside it. Neither
 * holds an item; the manager passes in a look, made of icon and colours, and for the details the
 * saved item as well. Showing details writes the stats and their ranges as two parallel texts,
 * then fits the first to the width available while keeping its lines level with the second.
 */
#include "progression/items/item_views.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/stat_line.h"
#include "root/helpers/color_tags.h"
#include "root/helpers/interface_helpers.h"
#include "root/helpers/price_text.h"
#include "root/save/saved_item_data.h"
#include "rules/database_manager.h"
#include "rules/localizer_manager.h"
#include "rules/rounding.h"

namespace {

void ShowIcon(Image& image, SpriteRef icon, Vec2 box) {
    image.sprite = icon;
    // An empty sprite switches the whole icon object off, which is how an empty slot loses its
    // picture.
    image.Owner().SetActive(static_cast<bool>(icon));
    FunctionsNeeded::ConstrainImageSize(image.Owner(), image, box.y, box.x);
}

std::string RangeLine(const ItemStat& stat, float valuesMultiplier) {
    const auto end = [&](float value) {
        // The multiplier is applied before rounding: ends of 2 and 5 with a multiplier of 1.5
        // become 3 and 7.5, and only then are rounded to the stat's own precision.
        return FormatGeneral(RoundHalfToEven(value * valuesMultiplier, stat.Stat->RoundToNearest));
    };
    return fmt::format("({} - {})", end(stat.Value.x), end(stat.Value.y));
}

}  // namespace

// The slot object itself needs an Image, and children named Icon and Highlighter.
ItemSlotView::ItemSlotView(Object& slot, Vec2 iconSize)
    : background_(slot.Require<Image>()),
      icon_(slot.At("Icon").Require<Image>()),
      highlighter_(slot.At("Highlighter")),
      iconSize_(iconSize) {}

void ItemSlotView::Show(const ItemLook& look) const {
    ShowIcon(*icon_, look.icon, iconSize_);
    background_->color = look.slotColor;
}

void ItemSlotView::ShowEmpty(Color slotColor) const {
    SetHighlighted(false);
    // The look has no icon, so Show hides the image and only the background colour remains.
    Show({.slotColor = slotColor});
}

void ItemSlotView::SetHighlighted(bool isHighlighted) const {
    highlighter_->SetActive(isHighlighted);
}

// Exactly one of the two is visible at a time.
void ItemDetailsView::ShowHideDetailsArea(bool show) const {
    DetailsArea->SetActive(show);
    NoSelectionHint->SetActive(!show);
}

void ItemDetailsView::Show(const SavedItemData& item, const ItemLook& look, bool isInventory) const {
    // The same formula that pays for a sale, so the price shown is the price paid.
    const double price = Balance::ItemSellPrice(item.rarity, item.itemLevel);
    ShowHideDetailsArea(true);
    ShowIcon(*DetailsArea_Icon, look.icon, IconSize_DetailsArea);
    DetailsArea_SlotImage->color = look.slotColor;
    ShowStats(item);
    DetailsArea_LevelText->SetText(fmt::format("{} {}", Translated("Lv_Text"), item.itemLevel));
    DetailsArea_RarityText->SetText(
        MyExtensions::ToColored(Translated(fmt::format("{}_Text", EnumName(item.rarity))), look.textColor));
    DetailsArea_EquipUnEquipButtonText->SetText(Translated(isInventory ? "Equip_Text" : "Unequip_Text"));
    DetailsArea_SellCostText->SetText(Translated("Sell_Text") + " " + PriceText(Currencies::Gold, price));
}

void ItemDetailsView::ShowStats(const SavedItemData& item) const {
    std::vector<std::string> lines, ranges;
    // Both lists are filled in one pass, which keeps line n of the ranges with line n of the
    // stats.
    for (const auto& [key, roll] : item.statsAndRandomer) {
        const ItemStat& stat = *DatabaseManager::AllItemStats->StatsDict[key];
        lines.push_back(StatLine(*stat.Stat, item.GetStatValue(key)));
        ranges.push_back(RangeLine(stat, item.ValuesMultiplier));
    }
    DetailsArea_ModText->SetText(fmt::to_string(fmt::join(lines, "\n")));
    DetailsArea_ModValueRangeText->SetText(fmt::to_string(fmt::join(ranges, "\n")));
    // Measures the label, so it has to follow the new text.
    FitStatsText();
}

// Each range stands under its stat, so type that shrinks to fit has to keep the pitch of the ranges' lines.
void ItemDetailsView::FitStatsText() const {
    Label& stats = *DetailsArea_ModText;
    const TextStyle& ranges = DetailsArea_ModValueRangeText->style;
    // Starts again from full size; otherwise the shrinking done for an earlier item would carry
    // over.
    stats.style.size = statsTextSize;
    const float width = stats.PreferredSize().x;
    // Aims one unit below the limit: a width of 400 against a limit of 300 scales the type by
    // 299/400, so size 20 becomes 14.95.
    if (width >= maxStatsTextWidth) stats.style.size *= (maxStatsTextWidth - 1) / width;
    // Line pitch is size times spacing. Ranges of size 16 and spacing 1.2 have a pitch of 19.2, so
    // stats shrunk to 12 need a spacing of 1.6.
    stats.style.lineSpacing = ranges.size * ranges.lineSpacing / stats.style.size;
    // Uses the width measured before shrinking, capped at the limit; the height stays as it was.
    stats.Owner().SetSize({std::min(std::ceil(width), maxStatsTextWidth), stats.Owner().Size().y});
}
