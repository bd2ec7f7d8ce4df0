#include "engine/text/text_layout.h"

#include "engine/text/shaped_text.h"
#include "engine/text/utf8.h"
#include "support/scene_test.h"

namespace {

using TextLayoutTest = SceneTest;

// The text with a bar wherever a line begins.
std::string Wrapped(std::string_view markup, float widthInEms) {
    const TextStyle style{.size = 20, .minSize = 20};
    const ShapedText text(markup, style.font, style.size);
    const TextLayout layout(text, style, {{0, 0}, {widthInEms * style.size, 0}});
    std::string lines;
    for (int i = 0; i < text.Count(); ++i) {
        if (i > 0 && layout.pens[i].y != layout.pens[i - 1].y) lines += '|';
        AppendUtf8(lines, text.characters[i].sprite ? '$' : text.characters[i].code);
    }
    return lines;
}

TEST_F(TextLayoutTest, LinesBreakWhereEachScriptAllows) {
    EXPECT_EQ(Wrapped("one two three", 5), "one two |three");
    EXPECT_EQ(Wrapped("a\n\nb", 5), "a\n|\n|b");
    EXPECT_EQ(Wrapped("pay <sprite name=Gold>2500", 4.5f), "pay |$2500");
    EXPECT_EQ(Wrapped("获得金币。伤害", 4.2f), "获得金|币。伤害");
    EXPECT_EQ(Wrapped("金のタワーだ", 4.2f), "金のタ|ワーだ");
    EXPECT_EQ(Wrapped("金のショット", 3.2f), "金の|ショッ|ト");
    EXPECT_EQ(Wrapped("골드 획득량", 4.5f), "골드 |획득량");
    EXPECT_EQ(Wrapped("abc", 0.1f), "a|b|c");
    EXPECT_EQ(Wrapped("<sprite name=Gold>12 <sprite name=Gold>238 (2x)", 7), "$12 |$238 (2x)");
    EXPECT_EQ(Wrapped("pay 7 (rare)", 4), "pay 7 |(rare)");
    EXPECT_EQ(Wrapped("pay 7 (12x)", 4), "pay |7 (12x)");
    EXPECT_EQ(Wrapped("a + 1x Moon", 4.5f), "a + |1x Moon");
    EXPECT_EQ(Wrapped("a + 7ox Moon", 4.5f), "a + 7ox |Moon");
}

TEST_F(TextLayoutTest, AnIconKeepsANumberAtADistanceButNotAFullStop) {
    const auto iconAdvance = [](std::string after) {
        return ShapedText("<sprite name=Gold>" + after, TextStyle{}.font, 20).advances.front();
    };
    EXPECT_GT(iconAdvance("5"), iconAdvance("."));
    for (const char* mark : {",", ":", "!", "。", "，"}) EXPECT_EQ(iconAdvance(mark), iconAdvance(".")) << mark;
    EXPECT_EQ(iconAdvance(""), iconAdvance("5"));
}

TEST_F(TextLayoutTest, TheLineBreakersEndMarkIsOrdinaryText) {
    EXPECT_EQ(Wrapped("a\uffffb", 10), "a\uffffb");
}

}  // namespace
