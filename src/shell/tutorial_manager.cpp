/*
 * Fills the help panel with the title and body of one topic, and opens or closes it. Selections go
 * through ShowTopic, which marks the button and looks up both texts by the topic's name.
 * CheckButtons brings the row up to date with the unlock flags and then selects the current topic
 * again.
 */
#include "shell/tutorial_manager.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/modal.h"
#include "root/build_settings.h"
#include "rules/localizer_manager.h"
#include "run/run_manager.h"
#include "shell/menu_panel.h"

REGISTER_COMPONENT(TutorialManager);

namespace {

constexpr float kOpeningDelay = 0.5f;

std::string BodyKey(std::string_view topic) {
    // A finger has no wheel to zoom the tree with, so a phone is not told about one.
    if (topic == "Tree" && BuildSettings::current.isMobile) return "Tree_Body_Tutorial_Mobile";
    // The topic "Tree" gives the key "Tree_Body_Tutorial".
    return fmt::format("{}_Body_Tutorial", topic);
}

}  // namespace

void TutorialManager::AwakeMe() {
    if (!RegisterInstance()) return;
    ShowHideTutorialButton->SetActive(false);
    CheckButtons();
}

void TutorialManager::CheckButtons() {
    // The button is only switched on here, never off, so once something is unlocked it stays.
    if (ShowUnlocks()) ShowHideTutorialButton->SetActive(true);
    if (CurrentClickedSystem == kAutomator) return ClickedOnAutomator();
    const bool hasTopic = CurrentClickedSystem != kNone;
    // While nothing has been chosen, CurrentClickedSystem is kNone, which is no system to cast to,
    // so Tree stands in for it.
    ClickedOnButton(hasTopic ? static_cast<UnlockableSystems>(CurrentClickedSystem) : UnlockableSystems::Tree);
}

void TutorialManager::ClickedOnButton(UnlockableSystems system) {
    ShowTopic(static_cast<int>(system), EnumName(system));
}

void TutorialManager::ClickedOnAutomator() {
    if (AutomatorButton) ShowTopic(kAutomator, "Automator");
}

void TutorialManager::ShowTopic(int topic, std::string_view name) {
    Choose(topic);
    TitleText->SetText(Translated(fmt::format("{}_Title_Tutorial", name)));
    BodyText->SetText(Translated(BodyKey(name)));
}

void TutorialManager::ForceShowHideTutorial(bool isShow) {
    isTutorialShown = isShow;
    PopMenuPanel(isShow, *TutorialPanel, *ShowHideTutorialButton, ShowPosition);
    TutorialPanel->Require<Modal>().SetOpen(isShow);
}

void TutorialManager::DelayedShowTutorial() {
    Invoke(kOpeningDelay, [this] { ShowTutorial(); });
}

void TutorialManager::ShowTutorial() {
    if (!isTutorialShown && !RunManager::instance->isRunStarted) ForceShowHideTutorial(true);
}
