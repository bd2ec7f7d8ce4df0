/*
 * Declares the single manager behind both the item screen and the item drops, which share its
 * slots, icons and selection. The scene fills the public fields through Fields, and buttons reach
 * the click methods by the names given in Handlers. Items themselves live in the player's save;
 * this class holds only the views, the buttons and which slot is selected. AwakeMe has to run
 * before the other instance methods that draw, because it fills the view vectors they index.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/scene/singleton.h"
#include "progression/items/item_views.h"
#include "root/save/enums.h"

// Items: what drops in runs, and the screen on which it is equipped and sold. Only equipped items count.
class InventoryManager : public Singleton<InventoryManager> {
public:
    Handle<Object> inventoryParent;  // one child for each slot
    // Children need a PurchaseButton and a Blackout besides what an inventory slot has.
    Handle<Object> equipmentParent;
    std::map<Rarity, Color> RarityColors;  // of a slot's background
    // Needs an entry for each rarity that can drop, as does RarityColors: LookOf reads both with
    // at, which throws when one is missing.
    std::map<Rarity, Color> RarityColors_Text;
    // Background of a slot without an item.
    Color DefaultSlotColor;
    // A saved item keeps an index into its rarity's list, so reordering a list changes the look of
    // items already owned.
    std::map<Rarity, std::vector<SpriteRef>> ItemsIcons;
    // The box into which a slot's icon is fitted.
    Vec2 IconSize_Inventory{45, 45};
    Vec2 IconSize_Equipment{55, 55};
    ItemDetailsView details;
    // Each may be left unset; the code that syncs them skips a null one.
    Handle<Object> AutoSellNormalCheckmark, AutoSellRareCheckmark, AutoSellEpicCheckmark, AutoSellLegendaryCheckmark;
    // Has to be set, unlike the checkmarks: it is used without a check.
    Handle<Object> AutoSellTextGO;

    void Fields(auto& field) {
        field("inventoryParent", inventoryParent);
        field("equipmentParent", equipmentParent);
        field("RarityColors", RarityColors);
        field("RarityColors_Text", RarityColors_Text);
        field("DefaultSlotColor", DefaultSlotColor);
        field("ItemsIcons", ItemsIcons);
        field("IconSize_Inventory", IconSize_Inventory);
        field("IconSize_Equipment", IconSize_Equipment);
        // Passes the same visitor on, so the details area's fields are registered among these.
        details.Fields(field);
        field("AutoSellNormalCheckmark", AutoSellNormalCheckmark);
        field("AutoSellRareCheckmark", AutoSellRareCheckmark);
        field("AutoSellEpicCheckmark", AutoSellEpicCheckmark);
        field("AutoSellLegendaryCheckmark", AutoSellLegendaryCheckmark);
        field("AutoSellTextGO", AutoSellTextGO);
    }

    // The slots' buttons are wired with these strings, so a method renamed here has to be renamed
    // in its Action as well.
    static void Handlers(auto& handler) {
        handler("ClickedOnSlot", &InventoryManager::ClickedOnSlot);
        handler("ClickedOnEquipUnEquipButton", &InventoryManager::ClickedOnEquipUnEquipButton);
        handler("ClickedOnSellSelectedItem", &InventoryManager::ClickedOnSellSelectedItem);
        handler("ClickedOnSellAll", &InventoryManager::ClickedOnSellAll);
        handler("ClickedOnPurchaseSlot", &InventoryManager::ClickedOnPurchaseSlot);
        handler("ChangeAutoSellNormal", &InventoryManager::ChangeAutoSellNormal);
        handler("ChangeAutoSellRare", &InventoryManager::ChangeAutoSellRare);
        handler("ChangeAutoSellEpic", &InventoryManager::ChangeAutoSellEpic);
        handler("ChangeAutoSellLegendary", &InventoryManager::ChangeAutoSellLegendary);
    }

    // Stands both for no selection and for no free slot; being negative, it never equals a real
    // slot ID.
    static constexpr int kNoSlot = -1;
    int IDOfSelectedSlot = kNoSlot;
    // Says which side IDOfSelectedSlot belongs to, and has meaning only while that is not kNoSlot.
    bool isInventorySelected = false;

    void AwakeMe();

    // --- Drops (item_drops.cpp)
    // The roll at the end of a run.
    void CheckItemDrop();
    // Two in a double-loot run.
    void DropAnItem();
    // With a full inventory the item is lost.
    void CreateANewItemForInventory(Rarity rarity);
    // Drops raise the tab's badge themselves.
    void CheckNotifications_EndRun() {}

    // --- The screen
    void ClickedOnSlot(bool isInventory, int slotID);
    // Does nothing without a selection or without a free slot on the other side.
    void ClickedOnEquipUnEquipButton();
    void ClickedOnSellSelectedItem();
    void ClickedOnSellAll();
    void ClickedOnPurchaseSlot(int slotID);
    void ChangeAutoSellNormal();
    void ChangeAutoSellRare();
    void ChangeAutoSellEpic();
    void ChangeAutoSellLegendary();

    static bool IsAutoSellRarity(Rarity rarity);
    // Of the equipment, only bought slots count.
    static int GetNextEmptySlot(bool isInventory);
    // Leaves the count of equipped stats alone, so it is not enough on its own to equip or unequip
    // an item.
    static void ApplyRemoveItemStats(const SavedItemData& sid, bool isApply);
    SpriteRef GetItemIconSprite(Rarity rarity, int iconID) const;

private:
    static void PayForItem(Rarity rarity, int level);
    void RollItems();

    void WireInventory();
    void WireEquipment();
    // Const, yet the entry can be changed through the result, since it belongs to the save and not
    // to this object.
    std::optional<SavedItemData>* SelectedEntry() const;
    void ClearSelection();
    // The slot must hold an item.
    void Sell(bool isInventory, int slotID);

    ItemLook LookOf(const SavedItemData& item) const;
    const ItemSlotView& ViewOf(bool isInventory, int slotID) const;
    void UpdateSlot(bool isInventory, int slotID);
    void UpdateDetailsArea();
    // Call after anything that fills, frees or unlocks a slot while an item may be selected.
    void ManageEquipUnEquipButton();
    void ManageAllPurchaseUnlockButtons();
    void SyncAutoSellCheckmarks();
    void ManageAutoSellText();

    // These three vectors are indexed by slot ID and filled once, on waking.
    std::vector<ItemSlotView> inventoryViews_;
    std::vector<ItemSlotView> equipmentViews_;
    std::vector<Handle<Button>> purchaseButtons_;
};
