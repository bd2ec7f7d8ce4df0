/*
 * Checks the scale animations of interface objects: popping, breathing, growing under the pointer
 * and zooming. They share one property, the object's scale, so the cases centre on one animation
 * interrupting another and on the scale that is left when it ends.
 */
#include "shell/animators/breather.h"
#include "shell/animators/custom_animator.h"
#include "support/pointer_test.h"

namespace {

using AnimatorsTest = PointerTest;

TEST_F(AnimatorsTest, ABreatherPopsOnceThenBreathesUntilStopped) {
    Object& object = Make(R"({"scale": 2, "Breather": {}})");
    // Hidden at scale 0 until it pops. Breathing then swings relative to the object's own scale: 2
    // * 1.2 = 2.4. One tween left means that the pop has ended and not piled up.
    EXPECT_EQ(object.Scale().x, 0);
    Wait(1.75f);
    EXPECT_NEAR(object.Scale().x, 2.4f, 0.01f);
    EXPECT_EQ(Tween::Count(), 1);
    object.Require<Breather>().StopBreathing();
    Wait(0.5f);
    EXPECT_EQ(object.Scale().x, 2);
}

TEST_F(AnimatorsTest, ACustomAnimatorShrinksOutOnlyOnceItHasPoppedIn) {
    Object& object = Make(R"({"CustomAnimator": {"isPopOnStart": true, "isBreath": true}})");
    CustomAnimator& animator = object.Require<CustomAnimator>();
    // No time has passed since the start, so there is no finished pop to reverse and the object is
    // switched off at once. After a full pop the shrinking takes between 0.3 and 0.6 s.
    animator.InversePop(true, &object);
    EXPECT_FALSE(object.IsActive());

    object.SetActive(true);
    Wait(1);
    animator.InversePop(true, &object);
    Wait(0.3f);
    EXPECT_TRUE(object.IsActive());
    Wait(0.3f);
    EXPECT_FALSE(object.IsActive());
}

TEST_F(AnimatorsTest, AHoverAnimatorThatIsReenteredQuicklyStaysGrown) {
    Object& object = Make(R"({"size": 100, "HoverAnimator": {"isBreathe": true}})");
    RunFrames(2);
    // Enters, leaves and enters again; the shrinking begun by leaving must not win over the last
    // growth.
    for (float x : {0, 300, 0}) Point({x, 0});
    Wait(0.7f);
    EXPECT_FLOAT_EQ(object.Scale().x, 1.15f);
}

TEST_F(AnimatorsTest, HoveringABreathingObjectLeavesItAtItsRestingScale) {
    Object& object = Make(R"({"size": 100, "Breather": {"isPopOnStart": false},
        "OnHoverUI": {"isScaleOnHover": true, "ThingToEnableDisable": "Detail"}, "children": [{"name": "Detail"}]})");
    // Lets the breathing get under way, so the hover must not take a scale from mid-breath as the
    // one to return to.
    Wait(0.9f);
    Point({0, 0});
    EXPECT_TRUE(object.At("Detail").IsActive());
    Point({300, 0});
    Wait(1.2f);
    EXPECT_FALSE(object.At("Detail").IsActive());
    EXPECT_FLOAT_EQ(object.Scale().x, 1);
}

TEST_F(AnimatorsTest, ZoomKeepsThePointUnderThePointerAndPanningStopsAtItsLimit) {
    Object& object = Make(R"({"size": 2000, "ZoomContent": {"maxOffsetX": 200}})");
    Point({100, 40});
    Scroll(500);
    EXPECT_EQ(object.Scale().x, 1.5f);
    // The content point under the pointer moves from (100, 40) to (150, 60) at scale 1.5, so a
    // shift of (-50, -20) puts it back under the pointer.
    EXPECT_EQ(object.Position(), Vec2(-50, -20));
    Drag({0, 0}, {400, 100});
    // Dragging would bring x to -50 + 400 = 350, which is cut to the limit of 200; y ends at -20 +
    // 100 = 80.
    EXPECT_EQ(object.Position(), Vec2(200, 80));
    Click({0, 0}, PointerButton::Middle);
    EXPECT_EQ(object.Scale().x, 1);
    EXPECT_EQ(object.Position(), Vec2(0, 0));
}

}  // namespace
