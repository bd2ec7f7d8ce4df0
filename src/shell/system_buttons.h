#pragma once

#include <map>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "root/save/enums.h"

class Button;
class Object;

// A row of buttons for the unlockable systems and the Automator, one of which is chosen: the tab bar, and the topics
// of the tutorial. Each button has an Image and the children "MainIcon", "LockIcon" and "Highlight".
class SystemButtons {
public:
    static constexpr int kNone = -1;
    static constexpr int kAutomator = -100;

    Handle<Object> ButtonsParent;
    std::map<UnlockableSystems, Handle<Button>> MenuButtons;
    Handle<Button> AutomatorButton;  // optional
    Color ButtonNormalColor;
    Color ButtonHighlightedColor;
    Color DisabledButtonColor;

    int CurrentClickedSystem = kNone;  // or kAutomator, or the number of an UnlockableSystems member

    void Fields(auto& field) {
        field("ButtonsParent", ButtonsParent);
        field("MenuButtons", MenuButtons);
        field("AutomatorButton", AutomatorButton);
        field("ButtonNormalColor", ButtonNormalColor);
        field("ButtonHighlightedColor", ButtonHighlightedColor);
        field("DisabledButtonColor", DisabledButtonColor);
    }

protected:
    // Follows the record's unlock flags. The row is shown once anything in it is unlocked; answers whether it is.
    bool ShowUnlocks();
    void Choose(int chosen);

private:
    void Paint(Button& button, bool isUnlocked, bool isChosen) const;
};
