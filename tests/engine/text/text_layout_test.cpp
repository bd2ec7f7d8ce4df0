/*
 * Checks where TextLayout breaks lines in several scripts, how much room ShapedText leaves after
 * an icon, and that the shape a TextBlock holds equals one shaped afresh. The line tests go
 * through Wrapped, which shapes the markup, lays it out in a width given in ems and finds the line
 * starts from the pens' heights.
 */
#include "engine/text/text_layout.h"

#include "engine/text/shaped_text.h"
#include "engine/text/text_block.h"
#include "engine/text/utf8.h"
#include "support/scene_test.h"

namespace {

using TextLayoutTest = SceneTest;

// The text with a bar wherever a line begins.
std::string Wrapped(std::string_view markup, float widthInEms) {
    // With minSize equal to size the text cannot shrink, so a narrow width has to show as line
    // breaks.
    const TextStyle style{.size = 20, .minSize = 20};
    const ShapedText text(markup, style.font, style.size);
    const TextLayout layout(text, style, {{0, 0}, {widthInEms * style.size, 0}});
    std::string lines;
    for (int i = 0; i < text.Count(); ++i) {
        // The bar goes before the first character of the new line, so a blank or newline at a
        // break stays at the end of the old one.
        if (i > 0 && layout.pens[i].y != layout.pens[i - 1].y) lines += '|';
        AppendUtf8(lines, text.characters[i].sprite ? '$' : text.characters[i].code);
    }
    return lines;
}

TEST_F(TextLayoutTest, LinesBreakWhereEachScriptAllows) {
    EXPECT_EQ(Wrapped("one two three", 5), "one two |three");
    EXPECT_EQ(Wrapped("a\n\nb", 5), "a\n|\n|b");
    EXPECT_EQ(Wrapped("pay <sprite name=Gold>2500", 4.5f), "pay |$2500");
    // Four characters would fit, but the full stop may not begin a line, so it takes the character
    // before it along. The long vowel mark and the small kana in the next two cases do the same.
    EXPECT_EQ(Wrapped("获得金币。伤害", 4.2f), "获得金|币。伤害");
    EXPECT_EQ(Wrapped("金のタワーだ", 4.2f), "金のタ|ワーだ");
    EXPECT_EQ(Wrapped("金のショット", 3.2f), "金の|ショッ|ト");
    EXPECT_EQ(Wrapped("골드 획득량", 4.5f), "골드 |획득량");
    // Even a width below one letter leaves a character on each line, so the layout always gets on.
    EXPECT_EQ(Wrapped("abc", 0.1f), "a|b|c");
    EXPECT_EQ(Wrapped("<sprite name=Gold>12 <sprite name=Gold>238 (2x)", 7), "$12 |$238 (2x)");
    EXPECT_EQ(Wrapped("pay 7 (rare)", 4), "pay 7 |(rare)");
    // A multiplier in brackets stays with the number before it, unlike the word in brackets above,
    // so the break moves ahead of the 7.
    EXPECT_EQ(Wrapped("pay 7 (12x)", 4), "pay |7 (12x)");
    EXPECT_EQ(Wrapped("a + 1x Moon", 4.5f), "a + |1x Moon");
    // 7ox is no multiplier, so unlike 1x it does not hold on to the word that follows.
    EXPECT_EQ(Wrapped("a + 7ox Moon", 4.5f), "a + 7ox |Moon");
}

TEST_F(TextLayoutTest, AnIconKeepsANumberAtADistanceButNotAFullStopOrABlank) {
    const auto iconAdvance = [](std::string after) {
        return ShapedText("<sprite name=Gold>" + after, TextStyle{}.font, 20).advances.front();
    };
    EXPECT_GT(iconAdvance("5"), iconAdvance("."));
    for (const char* mark : {",", ":", "!", "。", "，", " they", "\n2", "\u00a0"})
        EXPECT_EQ(iconAdvance(mark), iconAdvance(".")) << mark;
    // With nothing after it, an icon gets the same advance as before a number.
    EXPECT_EQ(iconAdvance(""), iconAdvance("5"));
}

TEST_F(TextLayoutTest, TheLineBreakersEndMarkIsOrdinaryText) {
    EXPECT_EQ(Wrapped("a\uffffb", 10), "a\uffffb");
}

}  // namespace

// Shaped texts are kept for the next text like them: each font and size still has its own.
TEST_F(TextLayoutTest, AKeptShapeIsTheOneThatShapingWouldGive) {
    const auto glyphsOf = [](const ShapedText& text) {
        std::vector<std::tuple<const Typeface*, std::uint32_t, int, float, float>> glyphs;
        for (const ShapedText::Glyph& glyph : text.glyphs)
            glyphs.emplace_back(glyph.face, glyph.id, glyph.character, glyph.offset.x, glyph.offset.y);
        return glyphs;
    };
    // The cases share markup but differ in font or size, so a shape kept under too loose a key
    // would show. The scale of x depends on the size as well: 30 / 20 = 1.5, but 30 / 40 = 0.75.
    // -0.0f and 0 compare equal although their bits differ.
    const struct {
        std::string_view markup;
        Font font;
        float size;
    } cases[] = {{"12.5K <size=30>x</size>y", Font::Title, 20}, {"12.5K <size=30>x</size>y", Font::Title, 40},
                 {"12.5K <size=30>x</size>y", Font::Body, 20},  {"12.5K <size=30>x</size>y", Font::Title, -0.0f},
                 {"12.5K <size=30>x</size>y", Font::Title, 0},  {"<sprite name=Gold>3", Font::Title, 20}};
    // In the second round each case comes up after all the others have been shaped, and in a new
    // block, so only a shape kept outside the block can be reused.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [markup, font, size] : cases) {
            TextBlock block;
            block.Set(std::string(markup), {.font = font, .size = size}, {});
            const ShapedText fresh(markup, font, size);
            EXPECT_EQ(glyphsOf(block.Shaped()), glyphsOf(fresh)) << markup << ' ' << size;
            EXPECT_EQ(block.Shaped().advances, fresh.advances) << markup << ' ' << size;
            ASSERT_EQ(block.Shaped().Count(), fresh.Count());
            for (int i = 0; i < fresh.Count(); ++i)
                EXPECT_EQ(block.Shaped().characters[i].scale, fresh.characters[i].scale);
        }
    }
}
