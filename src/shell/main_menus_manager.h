#pragma once

#include "engine/scene/singleton.h"
#include "shell/system_buttons.h"

// The main menu's tab bar: opens one system's screen at a time, and carries each tab's badge, its child "Notification".
// A closed screen is parked out of sight, not deactivated.
class MainMenusManager : public Singleton<MainMenusManager>, public SystemButtons {
public:
    std::map<UnlockableSystems, Handle<Object>> MenuTransforms;
    Handle<Object> AutomatorTransform;
    Handle<Object> WelcomeScreen;  // stands in for the screens until there is a tab
    // In the menu's own space, because a tab may be opened while the menu is slid aside.
    Vec2 ShowPosition{0, 0};
    Vec2 HidePosition{0, 0};

    void Fields(auto& field) {
        SystemButtons::Fields(field);
        field("MenuTransforms", MenuTransforms);
        field("AutomatorTransform", AutomatorTransform);
        field("WelcomeScreen", WelcomeScreen);
        field("ShowPosition", ShowPosition);
        field("HidePosition", HidePosition);
    }

    static void Handlers(auto& handler) {
        handler("ClickedOnButton", &MainMenusManager::ClickedOnButton);
        handler("ClickedOnAutomator", &MainMenusManager::ClickedOnAutomator);
    }

    void AwakeMe();

    // Follows the unlock flags, and opens the current tab again.
    void CheckButtons();
    void ClickedOnButton(UnlockableSystems system);
    void ClickedOnAutomator();

    // The open tab takes no badge.
    void ShowHideNotificationInSystem(UnlockableSystems system, bool isShow);
    void ShowHideNotificationInAutomator(bool isShow);

private:
    void Open(int tab, Object& screen);
    void ShowHideBadge(int tab, Button& button, bool isShow);
};
