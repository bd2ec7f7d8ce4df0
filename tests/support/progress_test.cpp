/*
 * Takes a player far into the game without playing there, and finds the way from one run to the
 * next. Progress is bought through the managers' own click handlers, after the currencies have
 * been handed out. Stats are then set directly, to make rare things frequent or the boss run
 * winnable. The search for a new run works through the pointer and judges success by the count of
 * runs played.
 */
#include "support/progress_test.h"

#include <cstdlib>

#include "progression/automator/automator_ui_manager.h"
#include "progression/gems/gems_manager.h"
#include "progression/items/inventory_manager.h"
#include "progression/well/well_manager.h"
#include "rules/database_manager.h"
#include "run/field/ground_clickable_manager.h"
#include "run/shinies/shiny_manager.h"
#include "support/late_game.h"

namespace {

constexpr double kPurse = 1e9;
constexpr double kFrequentChance = 10;
constexpr int kShiniesOfEachKind = 2;
constexpr int kWellPowerLevels = 3;
// Longer than a run and the ending together.
constexpr int kMostSecondsToNewRun = 180;

void EquipItems() {
    InventoryManager& items = *InventoryManager::instance;
    for (int slot = 0; slot < kNumberOfEquipmentSlots; ++slot) items.ClickedOnPurchaseSlot(slot);
    for (const Rarity rarity : EnumValues<Rarity>()) {
        items.CreateANewItemForInventory(rarity);
        // The Normal item is made but not put on here.
        if (rarity != Rarity::Normal) items.ClickedOnEquipUnEquipButton();
    }
}

void CutGems() {
    for (int slot = 0; slot < kNumberOfGemSlots; ++slot) {
        GemsManager::instance->ClickedOnUnlock(slot);
        for (int level = 0; level < Balance::MaxNumberOfStatsInGems; ++level)
            GemsManager::instance->ClickedOnLevel(slot);
    }
}

void FindShinies() {
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        for (int found = 0; found < kShiniesOfEachKind; ++found) ShinyManager::instance->GainedAShiny(*shiny);
    }
}

void BuyWellPowers() {
    for (const WellInfo* power : DatabaseManager::WellList) {
        WellManager::instance->ClickedOnWellPower(power->Order);
        for (int level = 0; level < kWellPowerLevels; ++level) WellManager::instance->ClickedOnUpgrade();
    }
}

void BuyAutomatorFunctions() {
    for (const AutomatorInfo* function : DatabaseManager::AutomatorList) {
        // One click a level, up to the function's own maximum.
        for (int level = 0; level < function->MaxLevel; ++level)
            AutomatorUIManager::instance->ClickedOnLevelAutomator(function->FunctionName);
    }
}

bool Contains(std::string_view name, std::string_view word) {
    return name.find(word) != name.npos;
}

}  // namespace

ProgressTest::ProgressTest() {
    // Set in the constructor because SetUp launches the game with these options. A value that does
    // not start with a number makes stoull throw.
    if (const char* seed = std::getenv("TOLVRIK_TEST_SEED")) options.seed = std::stoull(seed);
}

void ProgressTest::ReachLateGame() {
    LateGame::Advance(*game);
    for (const Currencies currency : EnumValues<Currencies>()) Give(currency, kPurse);
    // Gold gets this on top of the purse, so that it covers the dearest equipment slot twice over.
    // It has to come before EquipItems, which buys the slots.
    Give(Currencies::Gold, 2 * Balance::EquipmentUnlockCost.back());
    EquipItems();
    CutGems();
    FindShinies();
    BuyWellPowers();
    BuyAutomatorFunctions();
}

void ProgressTest::SwitchEverythingOn() {
    for (const auto& [name, stat] : PlayerStats().StatsDict) {
        if (Contains(name, "CanBeFoundInRun")) SetStat(name, 100);
        // A floor and not a fixed value: a chance of 3 is raised to 10, while one of 25 stays.
        if (Contains(name, "Chance") && PlayerStats().TotalOf(name) < kFrequentChance) SetStat(name, kFrequentChance);
    }
    GroundClickableManager::instance->CheckBountyUnlocks();
}

void ProgressTest::ReturnToBossRun() {
    playerData& player = Player();
    player.isFinishedTheGame = player.isUnlockedEndless = player.isUnlockedAutomator = false;
    player.WellFillCount = Balance::MaxWellFillCount;
    ReachStage(Balance::MaxMonstersLevelInGameBeforeBoss);
    // Needs the stage set just above, since the damage is the health of an enemy at that level.
    SetStat("Damage", Balance::EnemyHealth(player.MonstersLevel));
}

bool ProgressTest::FindWayToNewRun() {
    // The first that is within reach is pressed. The last three close what covers the others.
    constexpr std::string_view kWaysOn[] = {
        "ClickedOnStartRun", "ClickedOnPlayAgain",        "GoToMainMenu",
        "ShowHideSettings",  "ClickedOnShowHideTutorial", "ClickedOnShowHideStatsView"};
    for (int second = 0; second < kMostSecondsToNewRun; ++second) {
        // While a run is going on there is nothing to press, and the loop just waits for it to
        // end.
        if (!Battle().isRunStarted) {
            const int runsBefore = Player().TotalRunsPlayed_FullGame;
            // Stops at the first handler whose control could be pressed, so the order of the list
            // is the order of preference.
            const bool isPressed = std::ranges::any_of(kWaysOn, [&](auto handler) { return game->Press(handler); });
            // A press alone proves nothing, as it may only have closed a panel. The count rises
            // when a run has really started.
            if (Player().TotalRunsPlayed_FullGame > runsBefore) return true;
            // Nothing on the list was within reach, so click near the corner, where ClickBeside
            // also clicks to miss the dialogs.
            if (!isPressed) game->Click(kWorldView.min * 0.99f);
        }
        Wait(1);
    }
    return false;
}
