/*
 * Drives a simulated pointer over a small scene and checks which callbacks arrive and in what
 * order. The fixture builds a 400 unit panel with a 100 unit probe at its centre. The probe notes
 * each callback as a word, and the tests compare the collected words after a gesture or a change
 * to the scene.
 */
#include "engine/ui/pointer.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/scene/registry.h"
#include "support/pointer_test.h"

namespace {

class PointerProbe : public Component {
public:
    // Hands over the words and empties the record, so each check sees just the events since the
    // last one.
    std::string Heard() { return std::exchange(heard_, ""); }

    std::function<void()> onClick = [] {};

    void OnPointerEnter(const PointerEvent&) override { heard_ += "enter "; }
    void OnPointerExit(const PointerEvent&) override { heard_ += "exit "; }
    void OnPointerDown(const PointerEvent&) override { heard_ += "down "; }
    void OnPointerUp(const PointerEvent&) override { heard_ += "up "; }
    void OnPointerClick(const PointerEvent& event) override {
        heard_ += fmt::format("click{} ", event.clickCount);
        onClick();
    }

private:
    std::string heard_;
};

class DragProbe : public Component {
public:
    Vec2 moved{0, 0};

    void OnDrag(const PointerEvent& event) override { moved += event.delta; }
};

REGISTER_COMPONENT(PointerProbe);
REGISTER_COMPONENT(DragProbe);

class PointerDispatchTest : public PointerTest {
protected:
    Object& panel = Make(R"({"size": 400, "Canvas": {}, "CanvasGroup": {}, "DragProbe": {}, "children": [
        {"name": "Probe", "size": 100, "PointerProbe": {}}]})");
    // Looked up through panel, so it has to be declared after it.
    PointerProbe& probe = panel.At("Probe").Require<PointerProbe>();
};

TEST_F(PointerDispatchTest, CountsQuickClicksAndIgnoresAReleaseElsewhere) {
    Click({0, 0});
    Click({0, 0});
    Wait(1);
    Click({0, 0});
    EXPECT_EQ(probe.Heard(), "enter down up click1 down up click2 down up click1 ");
    // The probe reaches 50 units from its centre: the press at 48 lands on it and the release at
    // 53 does not, so up still arrives but no click.
    Press({48, 0});
    Point({53, 0});
    Release();
    EXPECT_EQ(probe.Heard(), "down exit up ");
}

TEST_F(PointerDispatchTest, ADragCancelsTheClickButAWobbleDoesNot) {
    Drag({0, 0}, {4, 0});
    EXPECT_EQ(probe.Heard(), "enter down up click1 ");
    Drag({0, 0}, {20, 0});
    EXPECT_EQ(probe.Heard(), "down up ");
    // The press lands on the probe, yet its parent gets the drag. The sum of 20 shows that the 4
    // unit wobble reported nothing and that the real drag lost none of its start.
    EXPECT_EQ(panel.Require<DragProbe>().moved, Vec2(20, 0));
}

TEST_F(PointerDispatchTest, HoverFollowsTheSceneUnderAStillPointer) {
    Point({0, 0});
    const std::function<void(bool)> ways[] = {
        [&](bool isAway) {
            panel.SetPosition({isAway ? 500 : 0, 0});
        },
        [&](bool isAway) { panel.SetScale(isAway ? 0 : 1); },
        [&](bool isAway) { panel.SetActive(!isAway); },
        [&](bool isAway) { panel.Require<CanvasGroup>().blocksRaycasts = !isAway; },
    };
    EXPECT_EQ(probe.Heard(), "enter ");
    for (const auto& takeAway : ways) {
        // Away first, then back, so each way begins with the probe hovered.
        for (bool isAway : {true, false}) {
            takeAway(isAway);
            RunFrames(1);
            EXPECT_EQ(probe.Heard(), isAway ? "exit " : "enter ");
        }
    }
}

TEST_F(PointerDispatchTest, AFingerHoversOnlyWhileItTouches) {
    Input::SetTouch(true);
    Click({0, 0});
    EXPECT_EQ(probe.Heard(), "enter down up click1 exit ");
}

TEST_F(PointerDispatchTest, RaycastSeesPanelsInDrawingOrderAndLooksThroughDecoration) {
    Make(R"({"size": 400, "Image": {}})", &panel);
    EXPECT_EQ(Pointer::Raycast({0, 0}), &probe.Owner());

    Object& window = Make(R"({"size": 20, "ClipRect": {}, "children": [
        {"name": "Cover", "size": 400, "Image": {"raycastTarget": true}}]})",
                          &panel);
    EXPECT_EQ(Pointer::Raycast({0, 0}), &window.At("Cover"));
    // The cover is 400 wide, but its clip ends 10 units from the centre, so at 30 the ray goes on
    // to the probe.
    EXPECT_EQ(Pointer::Raycast({30, 0}), &probe.Owner());

    probe.Owner().Add<Canvas>().order = 1;
    EXPECT_EQ(Pointer::Raycast({0, 0}), &probe.Owner());
}

TEST_F(PointerDispatchTest, AHandlerMayDestroyItsPanelAndFail) {
    const Log::Capture log;
    // After the first click panel and probe refer to destroyed objects, so nothing below may read
    // them.
    probe.onClick = [this] {
        panel.DestroyNow();
        throw std::runtime_error("broken handler");
    };
    Click({0, 0});
    Click({0, 0});
    EXPECT_TRUE(log.Contains("broken handler"));
    EXPECT_EQ(Pointer::Raycast({0, 0}), nullptr);
}

}  // namespace
