/*
 * Builds one stock control at a time from its JSON template, drives it with simulated pointer
 * input and checks what its handler reports. MakeControl puts the control on a canvas whose root
 * also carries a CallLog, so a handler string such as "CallLog.Note" ends up in a list that
 * Calls() reads back. A test must therefore call MakeControl before Calls(), which goes through
 * the screen pointer set there.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/canvas.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "support/pointer_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CallLog : public Component {
public:
    std::vector<std::string> calls;

    static void Handlers(auto& handler) { handler("Note", &CallLog::Note); }
    void Note(const std::string& text) { calls.push_back(text); }
};

REGISTER_COMPONENT(CallLog);

// The stock controls as the screens use them, through their templates.
class ControlsTest : public PointerTest {
protected:
    template <class T>
    T& MakeControl(std::string_view name, std::string_view parameters) {
        // Doubled braces come out as single ones. The two plain {} take the template's name and
        // the parameters, which must be a complete JSON value because they follow "with":
        // unquoted.
        const std::string json = fmt::format(R"({{"Canvas": {{}}, "CanvasGroup": {{}}, "CallLog": {{}}, "children": [
            {{"name": "Control", "include": "templates/ui/{}", "with": {}}}]}})",
                                             name, parameters);
        screen = &Make(json);
        return screen->At("Control").Require<T>();
    }

    const std::vector<std::string>& Calls() { return screen->Require<CallLog>().calls; }

    Object* screen = nullptr;
};

TEST_F(ControlsTest, AButtonTakesLeftClicksWhileItIsInteractable) {
    Button& button = MakeControl<Button>("button", R"j({"onClick": "CallLog.Note(go)"})j");
    Click({0, 0}, PointerButton::Right);
    screen->Require<CanvasGroup>().interactable = false;
    Click({0, 0});
    // The group on the parent was switched off, not the button: it is still listed as reachable,
    // but its call is disabled.
    EXPECT_FALSE(ReachableControls().at(0).call.isEnabled);
    EXPECT_THAT(Calls(), IsEmpty());

    screen->Require<CanvasGroup>().interactable = true;
    Press({0, 0});
    EXPECT_EQ(button.State(), ControlState::Pressed);
    Release();
    EXPECT_EQ(button.State(), ControlState::Hovered);
    button.interactable = false;
    Click({0, 0});
    // The one entry comes from the press and release; the right click and both clicks made while
    // something was switched off add none.
    EXPECT_THAT(Calls(), ElementsAre("go"));
}

TEST_F(ControlsTest, ALabelRisesAgainWhenItsButtonIsSwitchedOffWhileHeld) {
    Button& button = MakeControl<Button>("button", "{}");
    const Object& text = button.Owner().At("Text");
    const float resting = text.LocalPosition().y;
    Press({0, 0});
    EXPECT_LT(text.LocalPosition().y, resting);
    // The release comes after the button is switched off, so the label must rise without a
    // completed click.
    button.interactable = false;
    Release();
    EXPECT_EQ(text.LocalPosition().y, resting);
}

TEST_F(ControlsTest, AToggleReportsOnlyWhatThePlayerDoes) {
    Toggle& toggle = MakeControl<Toggle>("toggle", R"({"onValueChanged": "CallLog.Note"})");
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.checkmark->IsActive());
    Click({0, 0});
    EXPECT_FALSE(toggle.checkmark->IsActive());
    // The silent change to true leaves no entry, so only the click that turns it off is logged.
    EXPECT_THAT(Calls(), ElementsAre("false"));
}

TEST_F(ControlsTest, ASliderFollowsThePointerToItsEnds) {
    Slider& slider = MakeControl<Slider>("slider", R"({"onValueChanged": "CallLog.Note"})");
    slider.SetValueWithoutNotify(30);
    EXPECT_FLOAT_EQ(slider.fill->fillAmount, 0.3f);
    Drag({0, 0}, {900, 200});
    // The press in the middle reports 50 and the far end of the drag 100; the silent 30 is not
    // logged.
    EXPECT_THAT(Calls(), ElementsAre("50", "100"));
}

TEST_F(ControlsTest, ADropdownListsItsEntriesWhileOpen) {
    Dropdown& dropdown =
        MakeControl<Dropdown>("dropdown", R"({"onValueChanged": "CallLog.Note", "options": ["A", "B", "C"]})");
    Click({0, 0});
    Click({700, 400});
    EXPECT_EQ(ReachableControls().size(), 1u);

    Click({0, 0});
    const std::vector<ReachableControl> controls = ReachableControls();
    // Three options add three controls to the one that was reachable while closed. Index 3 is the
    // last option, whose zero-based number is 2.
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_THAT(controls[3].call.arguments, ElementsAre("2"));
    Click(controls[3].rect.Center());
    EXPECT_THAT(Calls(), ElementsAre("2"));
    EXPECT_FALSE(dropdown.popup->IsActive());
}

TEST_F(ControlsTest, ACoveredControlIsNotReachable) {
    MakeControl<Button>("button", R"j({"onClick": "CallLog.Note(go)"})j");
    EXPECT_EQ(ReachableControls().size(), 1u);
    // Made later under the same parent, the panel lies over the button and hides it from the
    // pointer.
    Make(R"({"include": "templates/ui/panel"})", screen);
    EXPECT_THAT(ReachableControls(), IsEmpty());
}

}  // namespace
