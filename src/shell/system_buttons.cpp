/*
 * Paints a row of system buttons from the player's unlock flags and the current choice.
 * ShowUnlocks sets icons and clickability, then calls Choose, which stores the choice and repaints
 * the row through Paint. A changed flag therefore needs ShowUnlocks, while a new choice needs only
 * Choose.
 */
#include "shell/system_buttons.h"

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "root/save/player_data.h"

bool SystemButtons::ShowUnlocks() {
    bool isAnyUnlocked = AutomatorButton && Player().isUnlockedAutomator;
    if (AutomatorButton) AutomatorButton->Owner().SetActive(isAnyUnlocked);
    for (const auto& [system, button] : MenuButtons) {
        const bool isUnlocked = Player().UnlockedSystems[system];
        button->interactable = isUnlocked;
        button->Owner().At("LockIcon").SetActive(!isUnlocked);
        button->Owner().At("MainIcon").SetActive(isUnlocked);
        isAnyUnlocked |= isUnlocked;
    }
    Choose(CurrentClickedSystem);
    ButtonsParent->SetActive(isAnyUnlocked);
    return isAnyUnlocked;
}

void SystemButtons::Choose(int chosen) {
    CurrentClickedSystem = chosen;
    for (const auto& [system, button] : MenuButtons) {
        Paint(*button, Player().UnlockedSystems[system], chosen == static_cast<int>(system));
    }
    if (AutomatorButton) Paint(*AutomatorButton, true, chosen == kAutomator);
}

void SystemButtons::Paint(Button& button, bool isUnlocked, bool isChosen) const {
    const Color resting = isUnlocked ? ButtonNormalColor : DisabledButtonColor;
    // The choice wins over the lock, so a chosen button that is still locked gets the highlighted
    // colour.
    button.Owner().Require<Image>().color = isChosen ? ButtonHighlightedColor : resting;
    button.Owner().At("Highlight").SetActive(isChosen);
}
