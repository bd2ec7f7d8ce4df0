/*
 * Moves items between the save's two sets of slots, Inventory and Equipment, and repaints the
 * screen after each move. The save is the source of truth: a method changes the entry there first,
 * then UpdateSlot redraws that slot's view from it. One selection, held in isInventorySelected and
 * IDOfSelectedSlot, decides what the equip and sell buttons act on. An item's stats are applied as
 * it enters the equipment and removed as it leaves, so both ways out, unequipping and selling, go
 * through PutOnOrTakeOff. AwakeMe has to build the views and purchase buttons before anything else
 * can draw.
 */
#include "progression/items/inventory_manager.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/shopping.h"
#include "root/helpers/interface_helpers.h"
#include "root/helpers/price_text.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/hooks.h"
#include "run/player_manager.h"

REGISTER_COMPONENT(InventoryManager);

namespace {

// The hint stays hidden up to and including this stage and shows from 25 on.
constexpr int kLastStageWithoutAutoSellHint = 24;

// The reference leads into the save itself, so a write through it changes the player's data.
ItemSlots& SlotsOf(bool isInventory) {
    return isInventory ? Player().Inventory : Player().Equipment;
}

// Views, costs and save entries are all indexed by slot ID, so a scene with one child too many or
// too few is stopped here rather than indexed out of step.
const std::vector<Object*>& SlotObjects(const Object& parent, int count) {
    if (std::ssize(parent.Children()) == count) return parent.Children();
    throw DataError(fmt::format("The object \"{}\" needs {} children, one for each slot", parent.Path(), count));
}

// Has to run once for each way an item goes: an item with 3 stats adds 3 to the total when put on
// and takes 3 off when removed.
void PutOnOrTakeOff(const SavedItemData& item, bool isPutOn) {
    const int statCount = item.statsAndRandomer.Count();
    SaturatingAdd(Player().TotalStatsInItemsEquipped, isPutOn ? statCount : -statCount);
    InventoryManager::ApplyRemoveItemStats(item, isPutOn);
}

void SyncAutoSellCheckmark(Object* checkmark, bool isOn) {
    if (checkmark) checkmark->SetActive(isOn);
}

// isOn refers to the flag in the save, so the flip is stored at once and the checkmark only
// follows it.
void FlipAutoSell(bool& isOn, Object* checkmark) {
    isOn = !isOn;
    SyncAutoSellCheckmark(checkmark, isOn);
}

}  // namespace

void InventoryManager::AwakeMe() {
    if (!RegisterInstance()) return;
    // Looks the colour up at each call. A rarity missing from the map gets a default colour here,
    // while LookOf throws for it.
    Hooks().RarityTextColor = [this](Rarity rarity) { return RarityColors_Text[rarity]; };
    WireInventory();
    WireEquipment();
    // Comes after WireEquipment, because the callback indexes purchaseButtons_. The direct call
    // that follows sets the buttons before gold first changes.
    PlayerManager::instance->OnCurrencyChange[Currencies::Gold].Subscribe(
        this, &InventoryManager::ManageAllPurchaseUnlockButtons);
    ManageAllPurchaseUnlockButtons();
    ClearSelection();
    SyncAutoSellCheckmarks();
    ManageAutoSellText();
}

void InventoryManager::WireInventory() {
    for (Object* slot : SlotObjects(*inventoryParent, kNumberOfInventorySlots)) {
        const int slotID = slot->SiblingIndex();
        // The view has to exist before UpdateSlot draws into it. Views are appended in child
        // order, which is what lets ViewOf index them by slot ID.
        inventoryViews_.emplace_back(*slot, IconSize_Inventory);
        slot->Require<Button>().onClick = Action(this, "ClickedOnSlot", true, slotID);
        UpdateSlot(true, slotID);
    }
}

void InventoryManager::WireEquipment() {
    for (Object* slot : SlotObjects(*equipmentParent, kNumberOfEquipmentSlots)) {
        const int slotID = slot->SiblingIndex();
        const std::string price = PriceText(Currencies::Gold, Balance::EquipmentUnlockCost[slotID]);
        equipmentViews_.emplace_back(*slot, IconSize_Equipment);
        slot->Require<Button>().onClick = Action(this, "ClickedOnSlot", false, slotID);
        SetLabel(*slot, "PurchaseButton/CostText", price);
        purchaseButtons_.emplace_back(slot->At("PurchaseButton").Require<Button>());
        // Each button carries its own slot ID, as the handler has no other way to tell the slots
        // apart.
        purchaseButtons_.back()->onClick = Action(this, "ClickedOnPurchaseSlot", slotID);
        UpdateSlot(false, slotID);
    }
}

void InventoryManager::ClickedOnSlot(bool isInventory, int slotID) {
    // A click on an empty slot keeps the current selection, and an ID out of range throws.
    if (!SlotsOf(isInventory).at(slotID)) return;
    // Must run before the two fields change: it needs the old pair to find the view whose
    // highlight goes off.
    ClearSelection();
    IDOfSelectedSlot = slotID;
    isInventorySelected = isInventory;
    ViewOf(isInventory, slotID).SetHighlighted(true);
    UpdateDetailsArea();
}

// Null when nothing is selected, or the selected slot is empty.
std::optional<SavedItemData>* InventoryManager::SelectedEntry() const {
    if (IDOfSelectedSlot == kNoSlot) return nullptr;
    std::optional<SavedItemData>& entry = SlotsOf(isInventorySelected)[IDOfSelectedSlot];
    // Points at the save's own slot, not a copy, so the caller can empty it in place.
    return entry ? &entry : nullptr;
}

void InventoryManager::ClearSelection() {
    if (IDOfSelectedSlot != kNoSlot) ViewOf(isInventorySelected, IDOfSelectedSlot).SetHighlighted(false);
    // isInventorySelected keeps its old value, which means nothing while the ID is kNoSlot.
    IDOfSelectedSlot = kNoSlot;
    details.ShowHideDetailsArea(false);
}

// With inventory slot 4 selected and equipment slot 1 the first free one, the item lands in
// Equipment[1], Inventory[4] becomes empty and the selection follows the item. A second click
// therefore takes it off again, into the first free inventory slot, which may not be 4.
void InventoryManager::ClickedOnEquipUnEquipButton() {
    const bool isToInventory = !isInventorySelected;
    const int target = GetNextEmptySlot(isToInventory);
    std::optional<SavedItemData>* source = SelectedEntry();
    if (!source || target == kNoSlot) return;
    // Has to come before the swap, after which source is empty.
    PutOnOrTakeOff(**source, !isToInventory);
    // The target is known to be empty, so swapping moves the item and leaves nothing behind.
    source->swap(SlotsOf(isToInventory)[target]);
    // The selection fields still name the old slot here; ClickedOnSlot changes them last.
    UpdateSlot(isInventorySelected, IDOfSelectedSlot);
    UpdateSlot(isToInventory, target);
    ClickedOnSlot(isToInventory, target);
}

void InventoryManager::ClickedOnSellSelectedItem() {
    if (SelectedEntry()) Sell(isInventorySelected, IDOfSelectedSlot);
}

void InventoryManager::ClickedOnSellAll() {
    for (int slotID = 0; slotID < kNumberOfInventorySlots; ++slotID) {
        // Sell dereferences the slot's entry, so empty slots are passed over. Equipped items are
        // not touched.
        if (Player().Inventory[slotID]) Sell(true, slotID);
    }
    // An equipped item that could not be taken off for want of room now can.
    ManageEquipUnEquipButton();
}

void InventoryManager::Sell(bool isInventory, int slotID) {
    // The slot has to be filled. It is emptied before the payment, and the local copy serves for
    // the stats and the price.
    const SavedItemData item = *std::exchange(SlotsOf(isInventory)[slotID], std::nullopt);
    if (!isInventory) PutOnOrTakeOff(item, false);
    PayForItem(item.rarity, item.itemLevel);
    UpdateSlot(isInventory, slotID);
    // Selling some other slot leaves the selection alone.
    if (isInventory == isInventorySelected && slotID == IDOfSelectedSlot) ClearSelection();
}

// A sale is not one of the run's gains.
void InventoryManager::PayForItem(Rarity rarity, int level) {
    // Only rarity and level set the price; the stats rolled do not matter. Items sold
    // automatically on dropping are paid for here too.
    const double price = Balance::ItemSellPrice(rarity, level);
    PlayerManager::instance->ChangeCurrency(Currencies::Gold, price, false, false);
    Player().TotalCurrenciesGained_FullGame[Currencies::Gold] += price;
}

void InventoryManager::ClickedOnPurchaseSlot(int slotID) {
    // Stops a second click from charging for a slot already bought.
    if (Player().EquipmentIsUnlocked[slotID]) return;
    if (!SpendWithClick(Currencies::Gold, Balance::EquipmentUnlockCost.at(slotID))) return;
    Player().EquipmentIsUnlocked[slotID] = true;
    UpdateSlot(false, slotID);
    // The new slot may be the first free one, which makes an item selected in the inventory
    // equippable.
    ManageEquipUnEquipButton();
}

// Like the other three switches, acts on later drops only; items already in the inventory stay.
void InventoryManager::ChangeAutoSellNormal() {
    FlipAutoSell(Player().IsAutomaticallySellNormalItems, AutoSellNormalCheckmark);
}

void InventoryManager::ChangeAutoSellRare() {
    FlipAutoSell(Player().IsAutomaticallySelldRareItems, AutoSellRareCheckmark);
}

void InventoryManager::ChangeAutoSellEpic() {
    FlipAutoSell(Player().IsAutomaticallySellEpicItems, AutoSellEpicCheckmark);
}

void InventoryManager::ChangeAutoSellLegendary() {
    FlipAutoSell(Player().IsAutomaticallySellLegendaryItems, AutoSellLegendaryCheckmark);
}

bool InventoryManager::IsAutoSellRarity(Rarity rarity) {
    switch (rarity) {
        case Rarity::Normal: return Player().IsAutomaticallySellNormalItems;
        case Rarity::Rare: return Player().IsAutomaticallySelldRareItems;
        case Rarity::Epic: return Player().IsAutomaticallySellEpicItems;
        case Rarity::Legendary: return Player().IsAutomaticallySellLegendaryItems;
        // Mythic and Eternal items end here, so they are never sold automatically.
        default: return false;
    }
}

// The lowest free ID wins. With equipment slot 0 filled, 1 not bought and 2 bought and empty, the
// result is 2.
int InventoryManager::GetNextEmptySlot(bool isInventory) {
    const ItemSlots& slots = SlotsOf(isInventory);
    for (int slotID = 0; slotID < std::ssize(slots); ++slotID) {
        if (!slots[slotID] && (isInventory || Player().EquipmentIsUnlocked[slotID])) return slotID;
    }
    return kNoSlot;
}

// Removal undoes the earlier application only if GetStatValue still gives the same value, so an
// equipped item's rolls and multiplier must not change.
void InventoryManager::ApplyRemoveItemStats(const SavedItemData& sid, bool isApply) {
    for (const auto& [key, roll] : sid.statsAndRandomer)
        DatabaseManager::StatsDict[key]->Apply(sid.GetStatValue(key), isApply);
}

// The index is clamped to the icons there are: with 5 icons, an iconID of 7 gives the last, 4. A
// rarity without icons gives an empty sprite, which hides the image.
SpriteRef InventoryManager::GetItemIconSprite(Rarity rarity, int iconID) const {
    const auto icons = ItemsIcons.find(rarity);
    if (icons == ItemsIcons.end() || icons->second.empty()) return {};
    return icons->second[std::clamp(iconID, 0, static_cast<int>(icons->second.size()) - 1)];
}

ItemLook InventoryManager::LookOf(const SavedItemData& item) const {
    return {GetItemIconSprite(item.rarity, item.iconID), RarityColors.at(item.rarity),
            RarityColors_Text.at(item.rarity)};
}

const ItemSlotView& InventoryManager::ViewOf(bool isInventory, int slotID) const {
    return (isInventory ? inventoryViews_ : equipmentViews_)[slotID];
}

void InventoryManager::UpdateSlot(bool isInventory, int slotID) {
    if (const std::optional<SavedItemData>& item = SlotsOf(isInventory)[slotID]) {
        ViewOf(isInventory, slotID).Show(LookOf(*item));
    } else {
        ViewOf(isInventory, slotID).ShowEmpty(DefaultSlotColor);
    }
    // Only equipment slots are bought, so only they have covers to show or hide.
    if (isInventory) return;
    const Object& slot = *equipmentParent->Children()[slotID];
    for (const char* cover : {"Blackout", "PurchaseButton"})
        slot.At(cover).SetActive(!Player().EquipmentIsUnlocked[slotID]);
}

void InventoryManager::UpdateDetailsArea() {
    const std::optional<SavedItemData>* entry = SelectedEntry();
    if (!entry) return;
    details.Show(**entry, LookOf(**entry), isInventorySelected);
    ManageEquipUnEquipButton();
}

void InventoryManager::ManageEquipUnEquipButton() {
    if (IDOfSelectedSlot == kNoSlot) return;
    // Looks at the side the item would go to: an inventory item needs a free bought equipment
    // slot, an equipped one needs room in the inventory.
    details.DetailsArea_EquipUnEquipButton->interactable = GetNextEmptySlot(!isInventorySelected) != kNoSlot;
}

// Asks only about gold. Bought slots need no check, since UpdateSlot hides their button.
void InventoryManager::ManageAllPurchaseUnlockButtons() {
    for (int slotID = 0; slotID < kNumberOfEquipmentSlots; ++slotID)
        purchaseButtons_[slotID]->interactable = CanAfford(Currencies::Gold, Balance::EquipmentUnlockCost[slotID]);
}

void InventoryManager::SyncAutoSellCheckmarks() {
    SyncAutoSellCheckmark(AutoSellNormalCheckmark, IsAutoSellRarity(Rarity::Normal));
    SyncAutoSellCheckmark(AutoSellRareCheckmark, IsAutoSellRarity(Rarity::Rare));
    SyncAutoSellCheckmark(AutoSellEpicCheckmark, IsAutoSellRarity(Rarity::Epic));
    SyncAutoSellCheckmark(AutoSellLegendaryCheckmark, IsAutoSellRarity(Rarity::Legendary));
}

void InventoryManager::ManageAutoSellText() {
    AutoSellTextGO->SetActive(Player().MonstersLevel > kLastStageWithoutAutoSellHint);
}
