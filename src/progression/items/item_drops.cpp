// How items drop: the roll at the end of a run, an item's rarity, and its way into the inventory.
#include "engine/core/random.h"
#include "progression/items/inventory_manager.h"
#include "progression/shopping.h"
#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "run/run_manager.h"

namespace {

using FunctionsNeeded::IsHappened;

// A shorter run gets no roll, and so gains no protection either.
constexpr float kShortestRunWithDrops = 7;  // seconds
constexpr float kProtectionPerMiss = 0.5f;
// Compared with the base chance alone, without the protection gathered so far.
constexpr float kChanceThatNeedsNoProtection = 18;
constexpr float kChanceOfTheLesserRarity = 90;

bool AreItemsUnlocked() {
    return Player().UnlockedSystems[UnlockableSystems::Items];
}

// Gives 1 up to stage 14, 2 from 15 to 29 and 3 from 30 on. Each of these is a drop that
// LootFactor may still multiply.
int MostItemsOfARun() {
    return Player().MonstersLevel >= 30 ? 3 : Player().MonstersLevel >= 15 ? 2 : 1;
}

// The stronger effect is tested first, so it wins when both are on.
Rarity LowestRarity() {
    if (PlayerStats().Well_ItemsCannotBeRare.IsOn()) return Rarity::Epic;
    return PlayerStats().Well_ItemsCannotBeNormal.IsOn() ? Rarity::Rare : Rarity::Normal;
}

// The two unlocks raise the ceiling whatever has dropped before. Without them it is set by the
// stage gifts already given, so a new player stays at Normal until the first Rare gift.
Rarity HighestRarity() {
    if (PlayerStats().IsUnlockedEternalRarity.IsOn()) return Rarity::Eternal;
    if (PlayerStats().IsUnlockedMythicRarity.IsOn()) return Rarity::Mythic;
    if (Player().isDroppedLegendaryItem) return Rarity::Legendary;
    if (Player().isDroppedEpicItem) return Rarity::Epic;
    return Player().isDroppedRareItem ? Rarity::Rare : Rarity::Normal;
}

Rarity OneOf(Rarity lesser, Rarity greater) {
    return IsHappened(kChanceOfTheLesserRarity) ? lesser : greater;
}

Rarity RollRarity() {
    const PlayerStatsData& stats = PlayerStats();
    // Read before TakeStageGift sets its flag, so a gift widens the next roll and not this one.
    const Rarity highest = HighestRarity();
    const bool isAtLeastEpic = stats.Well_ItemsCannotBeRare.IsOn();
    // With Epic as the lowest rarity, the player's rarity bonus is left out of the roll.
    const float increase = isAtLeastEpic ? 0 : stats.ItemsRarity.Value();
    const Rarity rolled = FunctionsNeeded::GetARandomRarity_Items(increase, LowestRarity(), highest);
    // Between Epic and Legendary the general roll is replaced by a fixed one, with 90 for Epic.
    if (isAtLeastEpic && highest == Rarity::Legendary) return OneOf(Rarity::Epic, Rarity::Legendary);
    // This flag governs items here too. It takes effect once Mythic can drop, and then leaves
    // Mythic alone, or Mythic and Eternal at 90 to the rest. The comparison relies on the rarities
    // being declared in rising order.
    if (!stats.IsUnlockedRunesCannotBeLegendaryOrEpic.IsOn() || highest < Rarity::Mythic) return rolled;
    return highest == Rarity::Eternal ? OneOf(Rarity::Mythic, Rarity::Eternal) : Rarity::Mythic;
}

// The first item of these rarities is a gift of its stage, and opens the rarity for later rolls.
Rarity TakeStageGift(Rarity rolled) {
    const std::tuple<bool&, int, Rarity> gifts[] = {
        {Player().isDroppedRareItem, Balance::RareItemLevel, Rarity::Rare},
        {Player().isDroppedEpicItem, Balance::EpicItemLevel, Rarity::Epic},
        {Player().isDroppedLegendaryItem, Balance::LegendaryItemLevel, Rarity::Legendary},
    };
    for (const auto& [isGiven, stage, rarity] : gifts) {
        // The flag is set only once the stage is reached, and one call gives one gift. A player
        // past all three stages with no flag set gets Rare, Epic and Legendary from three drops in
        // a row.
        if (Player().MonstersLevel >= stage && !std::exchange(isGiven, true)) return rarity;
    }
    return rolled;
}

// The counter gives its gift only at 1 and then moves to 2, so the gift comes once.
Rarity TakeUnlockGift(int& justUnlocked, Rarity gift, Rarity rolled) {
    if (justUnlocked != 1) return rolled;
    justUnlocked = 2;
    return gift;
}

// Later steps override earlier ones: an Eternal gift replaces a Mythic one, which replaces the
// stage's gift or the roll.
Rarity ChooseRarity() {
    Rarity rarity = TakeStageGift(RollRarity());
    rarity = TakeUnlockGift(Player().isJustUnlockedMythicItem, Rarity::Mythic, rarity);
    return TakeUnlockGift(Player().isJustUnlockedEternalItem, Rarity::Eternal, rarity);
}

}  // namespace

void InventoryManager::CheckItemDrop() {
    if (!AreItemsUnlocked()) return;
    // The first check after items are unlocked gives a certain drop, however short the run was.
    if (Player().IsJustUnlockedSystem[UnlockableSystems::Items]) {
        DropAnItem();
        Player().IsJustUnlockedSystem[UnlockableSystems::Items] = false;
    } else if (RunManager::instance->TimeSpentInRun >= kShortestRunWithDrops) {
        RollItems();
    }
    ManageAutoSellText();
}

void InventoryManager::RollItems() {
    float chance = PlayerStats().ItemsChance.Value();
    float& protection = Player().UnluckyProtectionTotalForItems;
    if (!IsHappened(chance + protection)) {
        // Each miss adds 0.5 to the next run's roll: at a base chance of 10, four misses in a row
        // make the fifth roll 12.
        if (chance < kChanceThatNeedsNoProtection) protection += kProtectionPerMiss;
        return;
    }
    protection = 0;
    // The protection helps only the first item. At stage 30 with a chance of 20, the second item
    // is rolled at 20 and the third at 10, and the first failure ends the run's drops.
    for (int left = MostItemsOfARun(); left > 0; --left, chance /= 2) {
        DropAnItem();
        if (!IsHappened(chance)) break;
    }
}

void InventoryManager::DropAnItem() {
    if (!AreItemsUnlocked()) return;
    // Chosen once, so both items of a double drop share a rarity, though each gets stats of its
    // own.
    const Rarity rarity = ChooseRarity();
    const int count = RunManager::instance->LootFactor();
    // Counted before the item's fate is known, so items sold at once or lost for want of room are
    // included.
    SaturatingAdd(Player().TotalItemsDropped_CurrentRun[rarity], count);
    SaturatingAdd(Player().TotalItemsDropped_FullGame[rarity], count);
    if (IsAutoSellRarity(rarity)) {
        for (int i = 0; i < count; ++i) PayForItem(rarity, Player().MonstersLevel);
        // Leaves before the badge is raised, as nothing new waits in the inventory.
        return;
    }
    for (int i = 0; i < count; ++i) CreateANewItemForInventory(rarity);
    RaiseBadge(UnlockableSystems::Items);
}

void InventoryManager::CreateANewItemForInventory(Rarity rarity) {
    const int slot = GetNextEmptySlot(true);
    if (slot == kNoSlot) return;
    const int level = Player().MonstersLevel;
    const int iconID = Random::Range(0, static_cast<int>(ItemsIcons[rarity].size()));
    Player().Inventory[slot] =
        SavedItemData{.inventorySlotID = slot,
                      .itemLevel = level,
                      .statsAndRandomer = DatabaseManager::AllItemStats->GetStatsAndRandomer(level, rarity),
                      .rarity = rarity,
                      .iconID = iconID,
                      .ValuesMultiplier = PlayerStats().Well_ItemsEffectMultiplier.Value()};
    UpdateSlot(true, slot);
    // Selects the new item, in place of what was selected. It needs the slot filled, as a click on
    // an empty one is ignored.
    ClickedOnSlot(true, slot);
}
