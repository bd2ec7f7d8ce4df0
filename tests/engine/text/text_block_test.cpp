#include "engine/text/text_block.h"

#include <functional>
#include <limits>

#include <fmt/format.h>

#include "engine/platform/video.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_cache.h"
#include "support/scene_test.h"

namespace {

// A view of 2000 by 2000 units, a pixel each, around the origin.
class TextBlockTest : public SceneTest {
protected:
    // The vertices of the text as it is drawn.
    std::vector<DrawList::Vertex> Drawn(TextBlock& block, const std::string& markup, const TextStyle& style,
                                        const TextBlock::Paint& paint,
                                        const Affine& toWorld = Affine::From({-300, 100}, 0, {1, 1})) {
        list.Begin({{-1000, -1000}, {1000, 1000}}, 1);
        block.Set(markup, style, {{0, 0}, {0, 0}});
        block.Draw(list, toWorld, paint);
        const auto vertices = list.Vertices();
        return {vertices.begin(), vertices.end()};
    }

    const Video video{Video::Output::Offscreen};
    Atlas atlas;
    SpriteCache sprites{atlas, 1, SpriteCache::Backgrounds::Awaited};
    DrawList list{atlas, sprites};
};

// A text whose glyphs all look alike has its colour worked out once. It must come out as it would glyph by glyph, as it
// does for a text that ends in a glyph of another colour, which is kept out of sight here.
TEST_F(TextBlockTest, ATextOfOneLookIsDrawnAsOneGlyphByGlyph) {
    const std::vector<std::string> markups{
        "Damage 1234", "<color=#ff8800>+1.2K</color>",  "Урон 12 345",
        "ダメージ 99", "<alpha=40>fa<alpha=ff>ding in", "<b>two</b> <color=#00ff0080>looks</color>"};
    const Color halfGold{1, 0.8f, 0.2f, 0.35f};
    int cases = 0;
    for (const std::string& markup : markups) {
        for (const bool hasNumberColor : {false, true}) {
            TextStyle style;
            style.align = TextAlign::Left;
            if (hasNumberColor) style.numberColor = Color{0.3f, 0.9f, 1};
            for (const Color& color : {kTextColor, halfGold, kTextColor.WithAlpha(0)}) {
                for (const bool hasOutline : {true, false}) {
                    for (const int visible : {std::numeric_limits<int>::max(), 3, 0}) {
                        TextBlock alone, followed;
                        const int count = [&] {
                            alone.Set(markup, style, {{0, 0}, {0, 0}});
                            return alone.Shaped().Count();
                        }();
                        const auto expected = Drawn(followed, markup + "<color=#123456> x", style,
                                                    {color, hasOutline, std::min(visible, count)});
                        const auto drawn = Drawn(alone, markup, style, {color, hasOutline, visible});
                        const std::string what =
                            fmt::format("\"{}\", alpha {}, {} characters{}{}", markup, color.a, visible,
                                        hasOutline ? ", outlined" : "", hasNumberColor ? ", numbers coloured" : "");
                        ASSERT_EQ(drawn.size(), expected.size()) << what;
                        for (std::size_t i = 0; i < drawn.size(); ++i) {
                            EXPECT_TRUE(drawn[i].position == expected[i].position &&
                                        drawn[i].color == expected[i].color && drawn[i].uv == expected[i].uv)
                                << what << ", vertex " << i;
                        }
                        cases += !drawn.empty();
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 50);
}

// A text of many colours is drawn in runs of one colour. Glyph for glyph it must come out as the same text in one
// colour, each fill in the colour of its own character, however the visible characters end among the runs.
TEST_F(TextBlockTest, ATextOfManyColoursIsDrawnAsInOneColourGlyphByGlyph) {
    const std::string markup = "<color=#ff0000>ab</color>cd<color=#00ff00>e</color><color=#ff0000>fg</color>h";
    const std::vector<Color> colors{{1, 0, 0}, {1, 0, 0}, kTextColor, kTextColor,
                                    {0, 1, 0}, {1, 0, 0}, {1, 0, 0},  kTextColor};
    TextStyle style;
    style.align = TextAlign::Left;
    for (const int visible : {8, 7, 5, 3, 1, 0}) {
        TextBlock coloured, plain;
        const auto drawn = Drawn(coloured, markup, style, {kTextColor, true, visible});
        const auto expected = Drawn(plain, "abcdefgh", style, {kTextColor, true, visible});
        ASSERT_EQ(drawn.size(), expected.size()) << visible << " characters";
        ASSERT_EQ(drawn.size(), 2 * 4 * static_cast<std::size_t>(visible)) << visible << " characters";
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const bool isFill = i >= drawn.size() / 2;
            const Pixel color = isFill ? list.Tint(colors[(i - drawn.size() / 2) / 4]) : expected[i].color;
            EXPECT_TRUE(drawn[i].position == expected[i].position && drawn[i].uv == expected[i].uv &&
                        drawn[i].color == color)
                << visible << " characters, vertex " << i;
        }
    }
}

// A text keeps its glyphs' quads in its own space from frame to frame, as the floating numbers do while they rise and
// fade. Moved, turned, faded, resized or met after the atlas has moved or dropped its glyphs, it must come out as a
// text drawn there for the first time.
TEST_F(TextBlockTest, AKeptTextIsDrawnAsANewOneWhateverChanged) {
    const Affine still = Affine::From({-300, 100}, 0, {1, 1});
    constexpr int kAll = std::numeric_limits<int>::max();
    const struct {
        std::string what;
        Affine toWorld;
        Color color;
        float size;
        std::function<void(Atlas&)> change;
    } cases[] = {
        {"moved", Affine::From({120, -40.5f}, 0, {1, 1}), kTextColor, 36, {}},
        {"turned and grown", Affine::From({10, 20}, 30, {1.5f, 1.5f}), kTextColor, 36, {}},
        {"faded", still, kTextColor.WithAlpha(0.3f), 36, {}},
        {"set smaller", still, kTextColor, 22, {}},
        {"after the atlas grew", still, kTextColor, 36, [](Atlas& atlas) { ASSERT_TRUE(atlas.Grow()); }},
        {"after the atlas was emptied", still, kTextColor, 36, [](Atlas& atlas) { atlas.Clear(); }},
    };
    for (const auto& [what, toWorld, color, size, change] : cases) {
        TextStyle style;
        style.size = 36;
        TextBlock kept, fresh;
        Drawn(kept, "+12.5K", style, {kTextColor, true, kAll});
        if (change) change(atlas);
        style.size = size;
        const auto drawn = Drawn(kept, "+12.5K", style, {color, true, kAll}, toWorld);
        const auto expected = Drawn(fresh, "+12.5K", style, {color, true, kAll}, toWorld);
        ASSERT_FALSE(expected.empty()) << what;
        ASSERT_EQ(drawn.size(), expected.size()) << what;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_TRUE(drawn[i].position == expected[i].position && drawn[i].color == expected[i].color &&
                        drawn[i].uv == expected[i].uv)
                << what << ", vertex " << i;
        }
    }
}

}  // namespace
