#pragma once

#include <string_view>

#include "engine/scene/singleton.h"
#include "shell/system_buttons.h"

class Label;

// The help panel, with one topic for each unlockable system and one for the Automator.
class TutorialManager : public Singleton<TutorialManager>, public SystemButtons {
public:
    Handle<Object> TutorialPanel;
    Handle<Object> ShowHideTutorialButton;  // the panel grows out of it
    Vec2 ShowPosition{0, 0};
    Handle<Label> TitleText;
    Handle<Label> BodyText;

    bool isTutorialShown = false;

    void Fields(auto& field) {
        SystemButtons::Fields(field);
        field("TutorialPanel", TutorialPanel);
        field("ShowHideTutorialButton", ShowHideTutorialButton);
        field("ShowPosition", ShowPosition);
        field("TitleText", TitleText);
        field("BodyText", BodyText);
    }

    static void Handlers(auto& handler) {
        handler("ClickedOnButton", &TutorialManager::ClickedOnButton);
        handler("ClickedOnAutomator", &TutorialManager::ClickedOnAutomator);
        handler("ClickedOnShowHideTutorial", &TutorialManager::ClickedOnShowHideTutorial);
    }

    void AwakeMe();

    // Follows the unlock flags, and selects the current topic again.
    void CheckButtons();
    void ClickedOnButton(UnlockableSystems system);
    void ClickedOnAutomator();

    void ClickedOnShowHideTutorial() { ForceShowHideTutorial(!isTutorialShown); }
    void ForceShowHideTutorial(bool isShow);
    // Opens the panel in a moment, unless a run is in progress by then.
    void DelayedShowTutorial();

private:
    void ShowTopic(int topic, std::string_view name);
    void ShowTutorial();
};
