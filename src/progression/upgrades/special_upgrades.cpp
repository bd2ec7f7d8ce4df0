/*
 * Turns the name of a special upgrade into unlocked content. ApplySpecialUpgrade parses the name
 * as a system and passes it to OpenSystem, which marks the save and then runs the opener of that
 * system; the Automator takes its own path. Openers with starting stats grant them from Balance
 * before they show the new tab or tutorial topic, so the screens open with those stats in place.
 * They work through the manager singletons, which must exist before a call.
 */
#include "progression/upgrades/special_upgrades.h"

#include "progression/archer/character_ui_manager.h"
#include "progression/gems/gems_manager.h"
#include "progression/well/well_manager.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "shell/main_menus_manager.h"
#include "shell/platform/achievements_manager.h"
#include "shell/tutorial_manager.h"

namespace {

using enum UnlockableSystems;

void Grant(std::string_view stat, double value) {
    PlayerStats().ChangeAStat(stat, StatsProperties::Flat, value, true);
}

void IntroduceTab(UnlockableSystems system) {
    MainMenusManager::instance->ClickedOnButton(system);
    TutorialManager::instance->DelayedShowTutorial();
    MainMenusManager::instance->CheckButtons();
}

// For the systems that have no screen.
void IntroduceTopic(UnlockableSystems system) {
    // The tutorial receives the click that IntroduceTab gives to the main menu, since there is no
    // tab to open.
    TutorialManager& tutorial = *TutorialManager::instance;
    tutorial.CheckButtons();
    tutorial.DelayedShowTutorial();
    tutorial.ClickedOnButton(system);
}

void OpenTree() {
    IntroduceTab(Tree);
    AchievementsManager::instance->UnlockAchievement("Tree_Unlocked");
}

void OpenShinies() {
    Grant("ShinyChance", Balance::BaseShinyChance);
    IntroduceTab(Shiny);
}

void OpenItems() {
    Grant("ItemsChance", Balance::BaseItemsChance);
    IntroduceTab(Items);
}

void OpenArcher() {
    Grant("GhostChance", Balance::BaseGhostChance);
    Grant("CharacterCurrencyDrop", Balance::BaseGhostDrop_CharacterCurrency);
    IntroduceTab(Heroes);
    CharacterUIManager::instance->UpdateDamageText();
    AchievementsManager::instance->UnlockAchievement("UnlockArcher");
}

void OpenGems() {
    // Set before UnlockedTheSystem, so that the manager finds entry 0 open when it is told.
    Player().GemsIsUnlocked[0] = true;
    GemsManager::instance->UnlockedTheSystem();
    Grant("OreChance", Balance::BaseOreChance);
    Grant("OreChance_Rich", Balance::BaseOreChance_Rich);
    Grant("OreDrop_GemCurrency", Balance::BaseOreDrop_GemCurrency);
    Grant("RichOreMultiplier", Balance::RichOreMultiplier);
    IntroduceTab(Gems);
}

void OpenBounties() {
    Grant("ChanceToSpawnBounty", Balance::BaseChanceToSpawnBounty);
    IntroduceTopic(Bounties);
}

void OpenTreasureChests() {
    Grant("TreasureChance", Balance::BaseTreasureChance);
    Grant("TreasureGoldMultiplier", Balance::BaseTreasureGoldMultiplier);
    Grant("TreasureExpMultiplier", Balance::BaseTreasureExpMultiplier);
    IntroduceTopic(TreasureChest);
}

void OpenWell() {
    // UnlockedWellSystem draws the reset price, which ResetCost derives from this stage, so the
    // stage is stored first. If the highest stage reached is 12, the first reset is priced for
    // stage 12.
    Player().MonsterLevelWhenWellReset = Player().MonstersLevel_MaxReached;
    IntroduceTab(Well);
    WellManager::instance->UnlockedWellSystem();
}

void OpenSystem(UnlockableSystems system) {
    // Both flags are written before the opener runs, so its menu and tutorial calls already find
    // the system marked as open.
    Player().UnlockedSystems[system] = true;
    Player().IsJustUnlockedSystem[system] = true;
    switch (system) {
        case Tree: return OpenTree();
        case Skills: return IntroduceTab(Skills);
        case Shiny: return OpenShinies();
        case Items: return OpenItems();
        case Heroes: return OpenArcher();
        case Gems: return OpenGems();
        case Bounties: return OpenBounties();
        case TreasureChest: return OpenTreasureChests();
        case Well: return OpenWell();
        case Towers: return IntroduceTopic(Towers);
    }
}

void OpenAutomator() {
    Player().isUnlockedAutomator = true;
    Grant("ArmoredChance", Balance::BaseArmoredChance);
    Grant("ArmoredDrop_Currency", Balance::BaseArmoredDrop_Currency);
    MainMenusManager::instance->CheckButtons();
    MainMenusManager::instance->ClickedOnAutomator();
    TutorialManager& tutorial = *TutorialManager::instance;
    tutorial.CheckButtons();
    tutorial.DelayedShowTutorial();
    tutorial.ClickedOnAutomator();
}

}  // namespace

void ApplySpecialUpgrade(std::string_view functionName) {
    // OpenSystem has no case for the Automator, so that name is compared separately. A repeated
    // call would make the grants again: call this once for an unlock.
    if (const auto system = ParseEnum<UnlockableSystems>(functionName)) OpenSystem(*system);
    if (functionName == "Automator") OpenAutomator();
}
