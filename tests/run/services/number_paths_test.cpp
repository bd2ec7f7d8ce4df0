/*
 * Checks the grid in which floating numbers file the paths they will cover, so that others can
 * find their neighbours. File puts a number's rectangle into the cells it meets, ForEachNear
 * visits the numbers in the cells of an area, and Unfile removes one. Lookups go by cell and not
 * by exact overlap, so a caller that needs a true overlap has to test for it.
 */
#include "run/services/number_paths.h"

#include <algorithm>
#include <vector>

#include "engine/ui/label.h"
#include "run/services/text_self_floating.h"
#include "support/scene_test.h"

namespace {

class NumberPathsTest : public SceneTest {
protected:
    TextSelfFloating& NewNumber() {
        Object& object = Object::Create("Number");
        object.Add<Label>();
        return object.Add<TextSelfFloating>();
    }

    // Whom a look at the area meets, with as many entries as meetings.
    std::vector<const TextSelfFloating*> Near(const Rect& area) {
        std::vector<const TextSelfFloating*> met;
        paths.ForEachNear(area, [&met](const NumberPaths::Entry& entry) { met.push_back(entry.number); });
        std::ranges::sort(met);
        return met;
    }

    static std::vector<const TextSelfFloating*> Sorted(std::vector<const TextSelfFloating*> numbers) {
        std::ranges::sort(numbers);
        return numbers;
    }

    NumberPaths paths;
};

// A path across many cells is met once; one beyond the view is met from the cells at its edge; a touch is a meeting.
TEST_F(NumberPathsTest, ALookMeetsOnceEachNumberFiledInTheCellsItsAreaMeets) {
    TextSelfFloating& wide = NewNumber();
    TextSelfFloating& corner = NewNumber();
    TextSelfFloating& beyond = NewNumber();
    // Lies far right of the view, so it is filed in the edge cells. The look from x = 900 to 960
    // finds it although the path itself starts at 5000.
    paths.File(wide, nullptr, {{-400, -100}, {400, 300}}, false);
    paths.File(corner, nullptr, {{-950, -530}, {-900, -500}}, false);
    paths.File(beyond, nullptr, {{5000, 0}, {5100, 50}}, false);

    const struct {
        Rect area;
        std::vector<const TextSelfFloating*> met;
    } cases[] = {
        {{{-1000, -600}, {1000, 600}}, Sorted({&wide, &corner, &beyond})},
        {{{0, 0}, {10, 10}}, {&wide}},
        {{{900, 0}, {960, 40}}, {&beyond}},
        {{{-960, -540}, {-940, -520}}, {&corner}},
        {{{300, 400}, {500, 500}}, {}},
    };
    // The last area shares the x range 300 to 400 with the wide path but starts at y = 400, past
    // its end at 300, in cells that the path does not reach, so nothing is met.
    for (const auto& [area, met] : cases) EXPECT_EQ(Near(area), met) << area.min.x << ", " << area.min.y;
}

TEST_F(NumberPathsTest, FilingANumberAgainMovesItsPathAndUnfilingLetsItGo) {
    TextSelfFloating& number = NewNumber();
    TextSelfFloating& other = NewNumber();
    const Rect left{{-800, 0}, {-700, 50}}, right{{700, 0}, {800, 50}};
    paths.File(number, nullptr, left, false);
    paths.File(other, nullptr, left, true);
    // Filing the same number again replaces its old path, so no Unfile is needed first and the
    // left side loses it.
    paths.File(number, nullptr, right, false);
    EXPECT_EQ(Near(left), std::vector<const TextSelfFloating*>{&other});
    EXPECT_EQ(Near(right), std::vector<const TextSelfFloating*>{&number});

    paths.Unfile(other);
    // Unfiling a number that is no longer filed has to be harmless and must not disturb the
    // others.
    paths.Unfile(other);
    // A number filed after a removal must appear under its own path alone, and not where the
    // removed one was.
    TextSelfFloating& third = NewNumber();
    paths.File(third, nullptr, right, false);
    EXPECT_TRUE(Near(left).empty());
    EXPECT_EQ(Near(right), Sorted({&number, &third}));
}

}  // namespace
