/*
 * Checks the helpers behind bars, panels, icons and pointers on bare objects in an empty scene.
 * Panel animations take time, so those steps wait and then look at the state; the other helpers
 * are judged right after the call.
 */
#include "root/helpers/interface_helpers.h"

#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "root/helpers/bar_selfer.h"
#include "support/scene_test.h"

using InterfaceHelpers = SceneTest;

TEST_F(InterfaceHelpers, ABarShowsItsValueInEachFormat) {
    using enum BarTextFormat;
    Image& image = Object::Create("Fill").Add<Image>();
    Label& label = Object::Create("Text").Add<Label>();
    // The suffix "s" is passed in each case but appears in only one, the current value with a
    // pattern. An empty pattern shows the number in the game's short form.
    const std::tuple<BarTextFormat, const char*, double, double, const char*> cases[] = {
        {Current_Max, "", 12'345, 100'000, "12.3K / 100K"},
        {Current, "", 5, 10, "5"},
        {Current, "0.0", 2.35, 10, "2.4s"},
        {Percentage, "0", 1, 3, "33%"},
        {MaxMinusCurrent, "0", 7, 10, "3"},
    };
    for (const auto& [textFormat, pattern, current, max, text] : cases) {
        BarSelfer(image, label, textFormat, pattern, "s").ManageBar(current, max);
        EXPECT_EQ(label.Text(), text);
        EXPECT_FLOAT_EQ(image.fillAmount, current / max);
    }

    // A bar may have no label; then just the fill is managed.
    BarSelfer bar(image, nullptr, Current, "", "");
    bar.ManageBar(2.345, 10);
    // A change this small is passed over: the fill stays at 2.345 / 10.
    bar.ManageBar(2.3454, 10);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.2345f);
    // A maximum of 0 gives an empty bar instead of a division by zero.
    bar.ManageBar(5, 0);
    EXPECT_EQ(image.fillAmount, 0);
}

TEST_F(InterfaceHelpers, APanelReopenedWhileClosingStaysOpen) {
    Object& panel = Object::Create("Panel");
    const auto pop = [&](bool show, float seconds) {
        FunctionsNeeded::AnimateUIElement(show, panel, {10, 0}, {50, 20});
        Wait(seconds);
    };
    // The closing is cut off after 0.1 s. Its end must not switch the panel off later or leave it
    // at a half-way place or scale.
    pop(false, 0.1f);
    pop(true, 0.3f);
    EXPECT_TRUE(panel.IsActive());
    EXPECT_EQ(panel.LocalPosition(), Vec2(50, 20));
    EXPECT_EQ(panel.Scale(), Vec2(1, 1));
    pop(false, 0.3f);
    EXPECT_FALSE(panel.IsActive());
}

TEST_F(InterfaceHelpers, AnIconShrinksToFitButNeverGrows) {
    WriteData("art/wide.svg", R"(<svg width="200" height="100" viewBox="0 0 200 100"></svg>)");
    Image& image = Object::Create("Icon").Add<Image>();
    image.sprite = SpriteRef("wide");
    // The height limit comes first, then the width. Width decides here: 200 is halved to 100, and
    // 100 to 50, which is under 80.
    FunctionsNeeded::ConstrainImageSize(image.Owner(), image, 80, 100);
    EXPECT_EQ(image.Owner().Size(), Vec2(100, 50));
    // The size is worked out from the picture, not from the reduced size left by the first call.
    FunctionsNeeded::ConstrainImageSize(image.Owner(), image, 500, 500);
    EXPECT_EQ(image.Owner().Size(), Vec2(200, 100));
}

TEST_F(InterfaceHelpers, ATouchCountsOnlyWhilePressedAndDoesNotHideTheMouse) {
    Vec2 position;
    Input::SetTouch(true);
    Input::MoveTo({1, 2});
    Input::Press();
    EXPECT_TRUE(FunctionsNeeded::TryGetActivePointerWorldPosition(position));
    Input::Release();
    EXPECT_FALSE(FunctionsNeeded::TryGetActivePointerWorldPosition(position));
    // A mouse has a position without being pressed, unlike the touch above.
    Input::SetTouch(false);
    Input::MoveTo({3, 4});
    EXPECT_TRUE(FunctionsNeeded::TryGetActivePointerWorldPosition(position));
    EXPECT_EQ(position, Vec2(3, 4));
}
