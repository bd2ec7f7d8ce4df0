/*
 * On the mobile version, visits one screen after another, taps its buttons and checks that each
 * visit moves at least one stat. A final restart must then bring back the same stats. Currencies,
 * levels, an item and shinies are handed out first so that the taps have something to act on.
 */
#include <gmock/gmock.h>

#include "progression/items/inventory_manager.h"
#include "rules/database_manager.h"
#include "run/shinies/shiny_manager.h"
#include "support/game_test.h"
#include "support/stat_totals.h"

namespace {

using testing::IsEmpty;
using testing::Not;

using TouchTest = MobileGameTest;

// A screen and the handlers to press on it, in order: a skill has to be unlocked before it can be
// upgraded.
struct Visit {
    std::string system;
    std::vector<std::string> taps;
};

TEST_F(TouchTest, EveryScreenChangesTheStatsByTapsAndARestartKeepsThem) {
    const Visit visits[] = {
        {"Skills", {"ClickedOnUnlockSkill", "ClickedOnUpgradeSkill"}},
        {"Shiny", {"ClickedOnShiny"}},
        {"Items", {"ClickedOnEquipUnEquipButton"}},
        {"Heroes", {"ClickedOnLevelCharacter"}},
        {"Gems", {"ClickedOnLevel"}},
        {"Well", {"ClickedOnWellPower", "ClickedOnUpgrade"}},
        {"Automator", {"ClickedOnLevelAutomator"}},
    };
    // The Tree's root and the first load each move some stats of their own.
    Unlock("Tree");
    Restart();
    Player().PlayerLevel = 100;
    for (const Currencies currency : EnumValues<Currencies>()) Give(currency, 1e6);
    InventoryManager::instance->CreateANewItemForInventory(Rarity::Normal);
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        // Each shiny is gained as often as its extra stat requires.
        for (int i = 0; i < shiny->ExtraStatUnlockCount; ++i) ShinyManager::instance->GainedAShiny(*shiny);
    }
    AddStat("Well_ShinyCanBeChosenToFarm", 100);
    AddStat("Well_ChosenShinyEffectMultiplier", 2);

    for (const auto& [system, taps] : visits) {
        Unlock(system);
        // Taken after the unlock, so that only the taps can account for a change.
        const StatTotals before;
        for (const std::string& handler : taps) Press(handler);
        EXPECT_THAT(before.Changed(), Not(IsEmpty())) << system;
    }
    // Taken before the restart, and compared with the stats that are loaded after it.
    const StatTotals bought;
    Restart();
    EXPECT_THAT(bought.Changed(), IsEmpty());
}

}  // namespace
