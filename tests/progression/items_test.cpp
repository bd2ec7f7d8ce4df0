/*
 * Plays the item system through the running game: drops, equipping, selling, buying a slot and
 * rolling rarities. The fixture unlocks the system and lets one Normal item drop, so the tests
 * begin with that item and their counts and prices include it. Interface actions go through
 * presses of named handlers, while drops are asked of the manager directly. State carries over
 * from step to step within a test, so the order of the steps matters.
 */
#include <gmock/gmock.h>

#include "progression/items/inventory_manager.h"
#include "rules/balance.h"
#include "run/run_manager.h"
#include "support/game_test.h"
#include "support/stat_totals.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Items : GameTest {
    void SetUp() override {
        GameTest::SetUp();
        Unlock("Items");
        Inventory().CheckItemDrop();
        Wait(1);
    }

    static InventoryManager& Inventory() { return *InventoryManager::instance; }
    // The inventory is a row of optional slots, so its size would count the empty ones too.
    static int Held() {
        return static_cast<int>(
            std::ranges::count_if(Player().Inventory, [](const auto& item) { return item.has_value(); }));
    }

    // Of a drop into an emptied inventory.
    static Rarity NextRarity() {
        // Selling first makes the new item land in slot 0, the one read below. An empty slot there
        // would make value() throw.
        Inventory().ClickedOnSellAll();
        Inventory().DropAnItem();
        return Player().Inventory[0].value().rarity;
    }

    static int DropsOfARun(float seconds, float chance) {
        PlayerStats().ChangeAStat("ItemsChance", StatsProperties::SetFlat_And_ResetAddMulti, chance, true);
        RunManager::instance->TimeSpentInRun = seconds;
        // Earlier drops stay in the inventory, so the result is the difference. It would come out
        // too low once the slots run full.
        const int before = Held();
        Inventory().CheckItemDrop();
        return Held() - before;
    }
};

TEST_F(Items, TheFirstItemCountsOnlyWhileItIsEquippedAlsoAfterARestart) {
    Restart();
    const StatTotals bare;
    Press("ClickedOnButton", {"Items"});
    // The first argument tells the two rows apart: "true" picks from the inventory, "false"
    // further down picks from the equipment.
    Press("ClickedOnSlot", {"true", "0"});
    Press("ClickedOnEquipUnEquipButton");
    EXPECT_THAT(bare.Changed(), ElementsAre("GoldGained"));
    EXPECT_EQ(Player().TotalStatsInItemsEquipped, 1);

    Restart();
    EXPECT_THAT(bare.Changed(), ElementsAre("GoldGained"));
    Press("ClickedOnButton", {"Items"});
    Press("ClickedOnSlot", {"false", "0"});
    Press("ClickedOnEquipUnEquipButton");
    // The baseline from before equipping still serves after the restart. If loading had added the
    // item's stats twice, taking them off once would leave a remainder here.
    EXPECT_THAT(bare.Changed(), IsEmpty());
    EXPECT_EQ(Player().TotalStatsInItemsEquipped, 0);
}

TEST_F(Items, SellingPaysAndTakesAnEquippedItemsStatsAway) {
    const StatTotals bare;
    Inventory().CreateANewItemForInventory(Rarity::Eternal);
    // No slot is clicked first, so the button acts on the item just created. Selling everything
    // then pays for the Normal item alone, as equipped items are spared.
    Press("ClickedOnEquipUnEquipButton");
    Press("ClickedOnSellAll");
    EXPECT_EQ(Player().PlayerGold, Balance::ItemSellPrice(Rarity::Normal, 1));
    ASSERT_TRUE(Player().Equipment[0]);

    Press("ClickedOnSellSelectedItem");
    EXPECT_THAT(bare.Changed(), IsEmpty());
    EXPECT_EQ(Player().PlayerGold,
              Balance::ItemSellPrice(Rarity::Normal, 1) + Balance::ItemSellPrice(Rarity::Eternal, 1));
    EXPECT_FALSE(CanPress("ClickedOnSellSelectedItem"));
}

TEST_F(Items, ASecondItemNeedsABoughtSlot) {
    Press("ClickedOnEquipUnEquipButton");
    Inventory().DropAnItem();
    EXPECT_FALSE(CanPress("ClickedOnEquipUnEquipButton"));
    // The second slot costs 7000: one coin short is refused, and the coin that completes the price
    // leaves exactly 0.
    Give(Currencies::Gold, 6999);
    EXPECT_FALSE(CanPress("ClickedOnPurchaseSlot"));
    Give(Currencies::Gold, 1);
    Press("ClickedOnPurchaseSlot", {"1"});
    Press("ClickedOnEquipUnEquipButton");
    EXPECT_TRUE(Player().Equipment[1]);
    EXPECT_EQ(Player().PlayerGold, 0);
}

TEST_F(Items, TheRollAtTheEndOfARunFollowsTimeChanceAndStage) {
    EXPECT_EQ(DropsOfARun(6.9f, 400), 0);
    EXPECT_EQ(DropsOfARun(7, 0), 0);
    EXPECT_EQ(Player().UnluckyProtectionTotalForItems, 0.5f);
    // A chance of 400 is more than enough for these drops, so the count is the limit set by the
    // stage: one at 14, two from 15 to 29, three at 30.
    for (const auto& [stage, most] : {std::pair{14, 1}, {15, 2}, {29, 2}, {30, 3}}) {
        Player().MonstersLevel = stage;
        EXPECT_EQ(DropsOfARun(7, 400), most) << stage;
    }
    // The 0.5 gathered by the runs without a drop is gone after runs that gave items.
    EXPECT_EQ(Player().UnluckyProtectionTotalForItems, 0);
}

TEST_F(Items, RaritiesOpenOneGiftAtATime) {
    for (int i = 0; i < 50; ++i) ASSERT_EQ(NextRarity(), Rarity::Normal);
    // Stage 22 opens three rarities at once. Their first items are certain and come one per drop,
    // lowest rarity first, before chance decides again.
    Player().MonstersLevel = 22;
    for (const Rarity gift : {Rarity::Rare, Rarity::Epic, Rarity::Legendary}) EXPECT_EQ(NextRarity(), gift);
    AddStat("Well_ItemsCannotBeRare", 100);
    for (int i = 0; i < 50; ++i) ASSERT_THAT(NextRarity(), testing::AnyOf(Rarity::Epic, Rarity::Legendary));
    AddStat("IsUnlockedEternalRarity", 100);
    EXPECT_EQ(NextRarity(), Rarity::Eternal);
    AddStat("IsUnlockedRunesCannotBeLegendaryOrEpic", 100);
    for (int i = 0; i < 50; ++i) ASSERT_GE(NextRarity(), Rarity::Mythic);
}

TEST_F(Items, DoubleLootDoublesDropsAndAutomaticSalesAndAFullInventoryLosesThem) {
    RunManager::instance->isDoubleLootRun = true;
    for (int i = 0; i < 20; ++i) Inventory().DropAnItem();
    EXPECT_EQ(Held(), kNumberOfInventorySlots);
    // The item from the set-up plus 20 doubled drops make 41. Items lost to a full inventory are
    // counted as dropped but, as the next check shows, not paid for.
    EXPECT_EQ(Player().TotalItemsDropped_FullGame[Rarity::Normal], 41);
    EXPECT_EQ(Player().PlayerGold, 0);

    Press("ChangeAutoSellNormal");
    // The inventory is still full here, yet both items of the doubled drop are sold.
    Inventory().DropAnItem();
    EXPECT_EQ(Player().PlayerGold, 2 * Balance::ItemSellPrice(Rarity::Normal, 1));
    EXPECT_EQ(Player().TotalCurrenciesGained_CurrentRun[Currencies::Gold], 0);
}

}  // namespace
