/*
 * Switches between the menu's screens by moving them: Open parks them all at HidePosition and puts
 * the chosen one at ShowPosition. CheckButtons refreshes what is unlocked, then goes through the
 * same methods as a click, so that badge, tutorial and screen contents stay in step.
 * CurrentClickedSystem holds a system's number, kAutomator or kNone.
 */
#include "shell/main_menus_manager.h"

#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "progression/archer/character_ui_manager.h"
#include "progression/well/well_manager.h"
#include "shell/tutorial_manager.h"

REGISTER_COMPONENT(MainMenusManager);

namespace {

// What a screen brings up to date, or to the player's notice, as it opens.
void PrepareScreen(UnlockableSystems system) {
    // Opening the Well while a boss run is on offer acts as if the boss slot had been clicked too.
    if (system == UnlockableSystems::Well && WellManager::IsBossRunOnOffer()) {
        WellManager::instance->ClickedOnWellPower(WellManager::kBossSlot);
    }
    if (system == UnlockableSystems::Heroes) CharacterUIManager::instance->UpdateDamageText();
}

}  // namespace

void MainMenusManager::AwakeMe() {
    // A copy that does not register must leave the badges and screens alone.
    if (!RegisterInstance()) return;
    for (const auto& [system, button] : MenuButtons) ShowHideNotificationInSystem(system, false);
    ShowHideNotificationInAutomator(false);
    CheckButtons();
}

void MainMenusManager::CheckButtons() {
    const bool isAnyUnlocked = ShowUnlocks();
    WelcomeScreen->SetActive(!isAnyUnlocked);
    TutorialManager::instance->CheckButtons();
    // A tab chosen earlier is opened again; with none chosen, Tree is the default once anything is
    // unlocked.
    if (CurrentClickedSystem == kAutomator) {
        ClickedOnAutomator();
    } else if (CurrentClickedSystem != kNone) {
        ClickedOnButton(static_cast<UnlockableSystems>(CurrentClickedSystem));
    } else if (isAnyUnlocked) {
        ClickedOnButton(UnlockableSystems::Tree);
    }
}

void MainMenusManager::ClickedOnButton(UnlockableSystems system) {
    // The system needs an entry in MenuTransforms, since at() throws on a missing key.
    Open(static_cast<int>(system), *MenuTransforms.at(system));
    ShowHideNotificationInSystem(system, false);
    TutorialManager::instance->ClickedOnButton(system);
    TutorialManager::instance->ForceShowHideTutorial(false);
    PrepareScreen(system);
}

void MainMenusManager::ClickedOnAutomator() {
    // Without a button there is no automator tab; with one, AutomatorTransform must be set too.
    if (!AutomatorButton) return;
    Open(kAutomator, *AutomatorTransform);
    ShowHideNotificationInAutomator(false);
}

void MainMenusManager::Open(int tab, Object& screen) {
    Choose(tab);
    // The chosen screen is parked along with the others, so this has to come before it is shown.
    for (const auto& [system, other] : MenuTransforms) other->SetLocalPosition(HidePosition);
    if (AutomatorTransform) AutomatorTransform->SetLocalPosition(HidePosition);
    screen.SetLocalPosition(ShowPosition);
    screen.SetActive(true);
}

void MainMenusManager::ShowHideNotificationInSystem(UnlockableSystems system, bool isShow) {
    ShowHideBadge(static_cast<int>(system), *MenuButtons.at(system), isShow);
}

void MainMenusManager::ShowHideNotificationInAutomator(bool isShow) {
    if (AutomatorButton) ShowHideBadge(kAutomator, *AutomatorButton, isShow);
}

void MainMenusManager::ShowHideBadge(int tab, Button& button, bool isShow) {
    // Only showing is refused for the open tab; hiding passes, so a click can clear the badge of
    // the tab it has just opened.
    if (isShow && tab == CurrentClickedSystem) return;
    button.Owner().At("Notification").SetActive(isShow);
}
