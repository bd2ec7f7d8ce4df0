/*
 * Checks the curves drawn between tree nodes, first as bare points and then as a link in a scene.
 * The curve tests call the generator directly with a line of length 100. The link tests build two
 * nodes and a link of three segments, then move, hide, lock or destroy things and look at the
 * segments, which are children of the link.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "progression/tree/link_curve.h"
#include "progression/tree/tree_link.h"
#include "progression/tree/ui_line_renderer.h"
#include "support/scene_test.h"

namespace {

TEST(LinkCurveTest, TheAmountChoosesTheSideAndTheKindOfCurve) {
    struct Case {
        float amount;
        Vec2 first, middle, last;
    };
    // The height at the middle is five times the amount: 2 gives 10, -10 gives -50 and 30 gives
    // 150. The Bezier case reaches half of its 0.02.
    const Case cases[] = {
        {0.0009f, {0, 0}, {50, 0}, {100, 0}},     // straight
        {0.004f, {0, 0}, {50, 0.01f}, {100, 0}},  // too flat for a circle: a Bezier curve, half as high
        {2, {100, 0}, {50, 10}, {0, 0}},          // arcs run backwards
        {-10, {100, 0}, {50, -50}, {0, 0}},       // a half circle
        {30, {100, 0}, {50, 150}, {0, 0}},        // more than that
    };
    for (const auto& [amount, first, middle, last] : cases) {
        SCOPED_TRACE(amount);
        // Four segments have five points, so index 2 is the exact middle.
        const std::vector<Vec2> points = LinkCurve::GenerateLinePoints({0, 0}, {100, 0}, amount, 4);
        ASSERT_EQ(points.size(), 5u);
        EXPECT_LT(Distance(points[0], first), 0.001f);
        EXPECT_LT(Distance(points[2], middle), 0.001f);
        EXPECT_LT(Distance(points[4], last), 0.001f);
    }
}

TEST(LinkCurveTest, DegenerateLinesStayFinite) {
    // Both ends in one place leave no direction to divide by; the points all stay there. Zero
    // segments give just the start.
    EXPECT_THAT(LinkCurve::GenerateLinePoints({4, 4}, {4, 4}, 3, 2), testing::Each(Vec2{4, 4}));
    EXPECT_THAT(LinkCurve::GenerateLinePoints({4, 4}, {9, 9}, 0, 0), testing::ElementsAre(Vec2{4, 4}));
}

class LinkTest : public SceneTest {
protected:
    // Runs after the members below are initialised, so the objects exist by now. Their order
    // counts: link is found in canvas, and line in link.
    LinkTest() { link.Require<TreeLink>().SetupLink(canvas.Find("A"), canvas.Find("B"), 10); }

    Vec2 MiddleSegment() const { return link.Children().at(1)->LocalPosition(); }

    Object& canvas = Make(R"({"Canvas": {}, "position": [30, 70], "scale": 2, "children": [
        {"name": "A"}, {"name": "B", "position": [100, 0]},
        {"name": "Link", "TreeLink": {}, "UILineRenderer": {"segmentCount": 3}}]})");
    Object& link = canvas.At("Link");
    UILineRenderer& line = link.Require<UILineRenderer>();
};

TEST_F(LinkTest, BulgesToTheRightAndMovesItsSegmentsWithItsEnds) {
    // An amount of 10 makes a half circle of radius 50, cut at 60 and 120 degrees. The middle
    // segment thus lies at -50 * sin(60°) = -43.3, and at -86.6 once the distance doubles.
    EXPECT_LT(Distance(MiddleSegment(), {50, -43.3f}), 0.01f);
    const std::vector<Object*> segments = link.Children();
    canvas.At("B").SetLocalPosition({200, 0});
    line.ForceSync();
    // The segments must be the same objects, moved and not replaced.
    EXPECT_EQ(link.Children(), segments);
    EXPECT_LT(Distance(MiddleSegment(), {100, -86.6f}), 0.01f);
}

TEST_F(LinkTest, AHiddenLinkHasNoSegmentsAndComesBackAsItShouldLook) {
    link.SetActive(false);
    EXPECT_TRUE(link.Children().empty());
    // Set while there are no segments to colour, so the lock has to be remembered until they are
    // made again.
    line.SetIsLocked(true);
    link.SetActive(true);
    EXPECT_LT(Distance(MiddleSegment(), {50, -43.3f}), 0.01f);
    EXPECT_EQ(link.Children()[0]->Require<Image>().color, line.LockedLinkColor());
}

TEST_F(LinkTest, KeepsItsSegmentsWhenAnEndIsGone) {
    const Log::Capture log;
    canvas.At("B").DestroyNow();
    // With one end destroyed there is nothing to draw towards: the sync logs this and leaves the
    // three segments alone.
    line.ForceSync();
    EXPECT_TRUE(log.Contains("no valid node references found (fromNode: A, toNode: null)"));
    EXPECT_EQ(link.Children().size(), 3u);
}

}  // namespace
