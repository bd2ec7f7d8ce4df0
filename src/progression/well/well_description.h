/*
 * Declares the Well's description panel: the scene handles it writes to, two colour sets and the
 * positions for its layouts. WellManager owns it as a field and calls one of the three Show
 * methods whenever the selection or its state changes.
 */
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/scene/object.h"

class Image;
class Label;
struct WellInfo;

// One full set for the panel. Paint applies all five together, so switching between a power and
// the boss slot leaves no colour of the other behind.
struct WellDescriptionColors {
    Color DescBG, DescName, DescButton, Name, DescText;
};

// The panel of the Well's screen that describes the selected slot and offers its next step.
class WellDescription {
public:
    Handle<Image> DescBGImage, DescNameImage, DescButtonImage;
    Handle<Label> DescText, NameText, ButtonText;
    Handle<Object> NameGO, ButtonGO;
    WellDescriptionColors Level1Colors;  // for a power
    WellDescriptionColors RedColors;     // for the boss slot
    // Full local positions in spite of the X in their names: the y parts are used too. Centred
    // text takes its x from the first and its y from the caller.
    Vec2 CenterLocalXPosForDesc{0, 0};
    Vec2 LeftLocalXPosForDesc{-80, -3};
    Vec2 CenterLocalXPosForButton{0, -13};
    Vec2 RightLocalXPosForButton{287, -5};

    void Fields(auto& field) {
        field("DescBGImage", DescBGImage);
        field("DescNameImage", DescNameImage);
        field("DescButtonImage", DescButtonImage);
        field("DescText", DescText);
        field("NameText", NameText);
        field("ButtonText", ButtonText);
        field("NameGO", NameGO);
        field("ButtonGO", ButtonGO);
        // The two colour sets are stored flat, one key for each colour, so renaming a struct
        // member need not change the stored keys.
        field("DescBG_Level1Color", Level1Colors.DescBG);
        field("DescName_Level1Color", Level1Colors.DescName);
        field("DescButton_Level1Color", Level1Colors.DescButton);
        field("Name_Level1Color", Level1Colors.Name);
        field("DescText_Level1Color", Level1Colors.DescText);
        field("DescBG_RedColor", RedColors.DescBG);
        field("DescName_RedColor", RedColors.DescName);
        field("DescButton_RedColor", RedColors.DescButton);
        field("Name_RedColor", RedColors.Name);
        field("DescText_RedColor", RedColors.DescText);
        field("CenterLocalXPosForDesc", CenterLocalXPosForDesc);
        field("LeftLocalXPosForDesc", LeftLocalXPosForDesc);
        field("CenterLocalXPosForButton", CenterLocalXPosForButton);
        field("RightLocalXPosForButton", RightLocalXPosForButton);
    }

    void ShowHint();
    void ShowPower(const WellInfo& power);
    void ShowBossSlot();

private:
    void Paint(const WellDescriptionColors& colors);
    void ShowName(const std::string& name);
    // Also hides the button; call ShowButton afterwards if one is wanted.
    void ShowCentredText(const std::string& text, float y);
    void ShowButton(const std::string& caption, Vec2 position);
    void ShowTextBesideButton(const std::string& text, const std::string& caption);
};
