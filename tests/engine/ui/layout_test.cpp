/*
 * Checks the grid, list and scroll layouts on objects built from JSON, running a frame after a
 * change so that the layouts can apply it.
 */
#include "engine/ui/layout.h"

#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "support/pointer_test.h"

namespace {

using LayoutTest = PointerTest;

TEST_F(LayoutTest, GridFillsRowsWithItsActiveChildren) {
    Object& grid = Make(R"({"size": [230, 0], "pivot": [0, 1],
        "GridLayout": {"cellSize": [100, 50], "spacing": 10, "padding": 10, "fitContent": true},
        "children": [{"repeat": 3, "name": "Cell${index}"}]})");
    RunFrames(1);
    // Two columns fit: 10 + 100 + 10 + 100 + 10 = 230. The third cell starts the second row, with
    // its centre at x = 10 + 50 and y = -(10 + 50 + 10 + 25).
    EXPECT_EQ(grid.At("Cell2").Position(), Vec2(60, -95));
    EXPECT_EQ(grid.Size().y, 130);

    grid.At("Cell0").SetActive(false);
    RunFrames(1);
    EXPECT_EQ(grid.At("Cell2").Position(), Vec2(170, -35));
    EXPECT_EQ(grid.Size().y, 70);
}

TEST_F(LayoutTest, AListMakesRoomForAGrowingTextInTheSameFrame) {
    Object& list = Make(R"({"size": [300, 0], "pivot": [0.5, 1], "ListLayout": {"spacing": 10, "fitContent": true},
        "children": [{"name": "Text", "size": [300, 0], "Label": {"text": "One"}, "LabelFitter": {}},
                     {"name": "Below", "size": 40}]})");
    RunFrames(1);
    Label& label = list.At("Text").Require<Label>();
    label.SetText("One\nTwo\nThree");
    RunFrames(1);
    // One frame has to do both: fit the text's height, then place what lies below it.
    EXPECT_NEAR(list.At("Below").WorldRect().max.y, -label.PreferredHeight() - 10, 0.02);
    EXPECT_NEAR(list.Size().y, label.PreferredHeight() + 50, 0.02);
}

TEST_F(LayoutTest, ScrollingStaysWithinTheContent) {
    Object& object = Make(R"({"include": "templates/ui/scroll-view", "size": [400, 300]})");
    const ScrollView& view = object.Require<ScrollView>();
    view.content->SetSize({400, 600});
    Drag({0, 0}, {0, 100});
    EXPECT_FLOAT_EQ(view.Offset(), 100);
    // x = 207 lies beyond the view's edge at 200, on the scroll bar. Content twice as high as the
    // view moves 100 for a thumb drag of 50.
    Drag({207, 0}, {207, -50});
    EXPECT_FLOAT_EQ(view.Offset(), 200);
    Scroll(-50);
    // The limit is 600 - 300 = 300, however far the wheel turns.
    EXPECT_FLOAT_EQ(view.Offset(), 300);
    EXPECT_FLOAT_EQ(view.thumb->WorldRect().min.y, -150);

    view.content->SetSize({400, 200});
    RunFrames(1);
    EXPECT_EQ(view.Offset(), 0);
    EXPECT_FALSE(view.thumb->IsActive());
}

}  // namespace
