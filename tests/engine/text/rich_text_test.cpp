/*
 * Checks how markup becomes characters that each carry their own colour, scale, alpha, boldness or
 * sprite. ParseRichText does the parsing, and ColorNumbers then recolours its result in place.
 * What counts as a tag is tested through Shown, which turns the parsed characters back into UTF-8:
 * a tag that was understood vanishes, and anything else stays.
 */
#include "engine/text/rich_text.h"

#include "engine/text/utf8.h"
#include "support/scene_test.h"

namespace {

using RichTextTest = SceneTest;

std::string Shown(std::string_view markup) {
    std::string shown;
    for (const RichCharacter& character : ParseRichText(markup, 20)) AppendUtf8(shown, character.code);
    return shown;
}

TEST_F(RichTextTest, TagsNestAndCloseBackToTheOuterStyle) {
    const auto text = ParseRichText(
        "<color=#ff0000>a<b><size=50%><color=#00FF00>b<size=30>c</size></color>d"
        "</size></b></color></color></b></size>e",
        20);
    ASSERT_EQ(text.size(), 5u);
    const Color red{1, 0, 0}, green{0, 1, 0};
    // With a base size of 20, size=30 gives 30 / 20 = 1.5 even inside size=50%. The last three
    // closing tags have nothing left to close and are ignored.
    const std::tuple<std::optional<Color>, float, bool> expected[] = {
        {red, 1, false}, {green, 0.5f, true}, {green, 1.5f, true}, {red, 0.5f, true}, {std::nullopt, 1, false}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(std::tuple(text[i].color, text[i].scale, text[i].isBold), expected[i]) << i;
}

TEST_F(RichTextTest, AlphaReachesIntoLaterColoursAndEndsWithItsOwn) {
    const auto text = ParseRichText("<color=#e3cc94><alpha=44f>a</color>b<alpha=88f><color=#ffffff>c</color>d", 20);
    // Only the first two digits of 44f count. That alpha was set inside a colour and ends with it,
    // so b is opaque; 88f was set outside, so it outlasts the colour of c and still holds for d.
    const float expected[] = {0x44, 0xff, 0x88, 0x88};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(text.at(i).alpha * 255, expected[i]) << i;
}

TEST_F(RichTextTest, SpritesAreOneCharacterEach) {
    const auto text = ParseRichText("<sprite name=Gold><sprite=11>", 20);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].sprite.Name(), "inline/Gold");
    EXPECT_EQ(text[1].sprite.Name(), "inline/Damage");
}

TEST_F(RichTextTest, NumbersAreColouredWithTheirSignsAndUnitsUnlessATagHasDoneSo) {
    const Color green{0, 1, 0};
    const std::pair<const char*, const char*> kTextsAndMarks[] = {{"+12.5% gold", "######....."},
                                                                  {"up 1.2K, 3x.", "...####..##."},
                                                                  {"+%5 re-roll", "###........"},
                                                                  {"5\u00a0% 3個", "###.#."},
                                                                  {"<color=#ff0000>4</color> 2", "..#"}};
    for (const auto& [markup, expected] : kTextsAndMarks) {
        auto text = ParseRichText(markup, 20);
        ColorNumbers(text, green);
        std::string marks;
        for (const RichCharacter& character : text) marks += character.color == green ? '#' : '.';
        EXPECT_EQ(marks, expected) << markup;
    }
}

TEST_F(RichTextTest, WhatIsNoTagShowsAsItStands) {
    for (const char* text : {"1 < 2 > 0", "<", "<>", "<b", "<i>x</i>", "<color=red>", "<color=#12345>", "<size=>",
                             "<size=-5>", "<size=nan>", "<size=1e30%>", "<alpha=8>", "<alpha=zz>", "<sprite=3>",
                             "<sprite name=>", "<sprite name=Nothing>", "<sprite name=../ui/panel>", "é世😀"}) {
        EXPECT_EQ(Shown(text), text);
    }
    // The first bracket opens no tag, so it is shown and parsing resumes right behind it, where
    // the b tag is found.
    EXPECT_EQ(Shown("<<b>>"), "<>");
}

TEST_F(RichTextTest, EachInvalidByteBecomesAReplacementCharacter) {
    EXPECT_EQ(Shown("\x80z\xff"), "\ufffdz\ufffd");
    EXPECT_EQ(Shown("\xe4<b>z\xe4\xb8"), "\ufffdz\ufffd\ufffd");
    // An overlong encoding of 0x3C, the less-than sign, which must not be decoded to it.
    EXPECT_EQ(Shown("\xc0\xbc"), "\ufffd\ufffd");
    // U+D800, a surrogate, which UTF-8 does not allow.
    EXPECT_EQ(Shown("\xed\xa0\x80"), "\ufffd\ufffd\ufffd");
    // U+110000, one past the last code point.
    EXPECT_EQ(Shown("\xf4\x90\x80\x80"), "\ufffd\ufffd\ufffd\ufffd");
}

}  // namespace
