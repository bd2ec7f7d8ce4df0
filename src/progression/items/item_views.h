/*
 * Puts items on screen in two ways: as a small cell that shows an item or stands empty, and as a
 * large panel that also reads the saved item's own data. Both are handed a ready ItemLook, so the
 * icon and the colours are chosen by the caller and one look can serve the cell and the panel
 * alike. The showing methods are const because they act on scene objects behind the handles and
 * leave the views' own fields as they are.
 */
#pragma once

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

class Button;
class Image;
class Label;
class Object;
struct SavedItemData;

// How one item is shown.
struct ItemLook {
    SpriteRef icon;
    Color slotColor;
    Color textColor;
};

// One cell of the inventory or the equipment.
class ItemSlotView {
public:
    ItemSlotView(Object& slot, Vec2 iconSize);

    void Show(const ItemLook& look) const;
    // There is no item to take a look from here, so the caller gives the colour alone.
    void ShowEmpty(Color slotColor) const;
    void SetHighlighted(bool isHighlighted) const;

private:
    Handle<Image> background_;
    Handle<Image> icon_;
    Handle<Object> highlighter_;
    Vec2 iconSize_;
};

// The selected item at large: its stats with their ranges, and the buttons to equip and sell it.
struct ItemDetailsView {
    Handle<Object> DetailsArea;
    Handle<Object> NoSelectionHint;
    Handle<Image> DetailsArea_Icon;
    Handle<Image> DetailsArea_SlotImage;
    Handle<Label> DetailsArea_RarityText;
    Handle<Label> DetailsArea_LevelText;
    Handle<Label> DetailsArea_ModText;
    Handle<Label> DetailsArea_ModValueRangeText;
    Handle<Button> DetailsArea_EquipUnEquipButton;
    Handle<Label> DetailsArea_EquipUnEquipButtonText;
    Handle<Label> DetailsArea_SellCostText;
    Vec2 IconSize_DetailsArea{55, 55};
    // This default stands until a visitor passed to Fields writes another value.
    float maxStatsTextWidth = 420;
    float statsTextSize = 20;

    // The visitor gets a reference to the member along with its name, so it can write the value as
    // well as read it. The name is a plain string: renaming a member does not rename it.
    void Fields(auto& field) {
        field("DetailsArea", DetailsArea);
        field("NoSelectionHint", NoSelectionHint);
        field("DetailsArea_Icon", DetailsArea_Icon);
        field("DetailsArea_SlotImage", DetailsArea_SlotImage);
        field("DetailsArea_RarityText", DetailsArea_RarityText);
        field("DetailsArea_LevelText", DetailsArea_LevelText);
        field("DetailsArea_ModText", DetailsArea_ModText);
        field("DetailsArea_ModValueRangeText", DetailsArea_ModValueRangeText);
        field("DetailsArea_EquipUnEquipButton", DetailsArea_EquipUnEquipButton);
        field("DetailsArea_EquipUnEquipButtonText", DetailsArea_EquipUnEquipButtonText);
        field("DetailsArea_SellCostText", DetailsArea_SellCostText);
        field("IconSize_DetailsArea", IconSize_DetailsArea);
        field("maxStatsTextWidth", maxStatsTextWidth);
        field("statsTextSize", statsTextSize);
    }

    void ShowHideDetailsArea(bool show) const;
    void Show(const SavedItemData& item, const ItemLook& look, bool isInventory) const;

private:
    void ShowStats(const SavedItemData& item) const;
    void FitStatsText() const;
};
