/*
 * Checks what a Label reports about its text, how it measures, shrinks and aligns it, and how many
 * quads it draws. MakeLabel puts a label on a new object, and the tests then change its text,
 * style or size directly. They query it at once, without running a frame, so each answer has to
 * follow the current state and not an earlier layout.
 */
#include "engine/ui/label.h"

#include <array>
#include <functional>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "support/scene_test.h"

namespace {

class LabelTest : public SceneTest {
protected:
    // The default size of zero sets no bounds: the alignment test shows such a label fitting its
    // text and aligning it on the object's position.
    Label& MakeLabel(std::string_view text, Vec2 size = {0, 0}) {
        Label& label = Object::Create("Label").Add<Label>();
        label.Owner().SetSize(size);
        label.SetText(text);
        return label;
    }
};

TEST_F(LabelTest, QueriesSeeTheCurrentTextWithoutItsMarkup) {
    Label& label = MakeLabel("old");
    EXPECT_EQ(label.CharacterCount(), 3);
    label.SetText("<b>Я</b><sprite name=Gold>5\n!");
    // The sprite and the newline count as characters, which puts the newline at index 3, but
    // PlainText leaves the sprite out.
    EXPECT_EQ(label.CharacterCount(), 5);
    EXPECT_EQ(label.CharacterAt(0), U'Я');
    EXPECT_EQ(label.CharacterAt(3), U'\n');
    EXPECT_EQ(label.PlainText(), "Я5\n!");
}

TEST_F(LabelTest, ARectangleOfThePreferredSizeHoldsTheTextAtFullSize) {
    Label& label = MakeLabel("Towers fire <size=120%>twice</size> as often while the archer rests");
    // Without this the label could shrink its text, and Fits would say nothing about the full
    // size.
    label.style.minSize = label.style.size;
    for (float width = 130; width < 700; width += 7.3f) {
        const Vec2 size = label.PreferredSize(width);
        EXPECT_LE(size.x, width + 0.1f);
        label.Owner().SetSize(size);
        EXPECT_TRUE(label.Fits()) << width;
        // One unit less in height must be too little, which shows that the preferred height is not
        // merely large enough.
        label.Owner().SetSize(size - Vec2{0, 1});
        EXPECT_FALSE(label.Fits()) << width;
    }
}

TEST_F(LabelTest, ShrinksRatherThanBreakAWordButOnlySoFar) {
    Label& label = MakeLabel("Geschwindigkeit");
    const Vec2 full = label.PreferredSize();
    label.Owner().SetSize({full.x * 0.7f, 200});
    EXPECT_TRUE(label.Fits());
    EXPECT_LT(label.WorldTextRect().Size().y, full.y);

    // Half the width needs letters smaller than the default minSize allows; lowering it to 8 makes
    // room for them.
    label.Owner().SetSize({full.x * 0.5f, 200});
    EXPECT_FALSE(label.Fits());
    label.style.minSize = 8;
    EXPECT_TRUE(label.Fits());
}

TEST_F(LabelTest, ItsLaidOutSizeIsThatOfItsSmallestLettersAfterShrinking) {
    Label& label = MakeLabel("Geschwindigkeit");
    label.style.size = 40;
    EXPECT_FLOAT_EQ(label.LaidOutSize(), 40);
    label.SetText("<sprite name=Gold><size=150%>Gold</size> <size=50%>x3");
    // The smallest scale counts: the icon has 1, the first word 1.5 and x3 has 0.5, so 40 * 0.5 =
    // 20.
    EXPECT_FLOAT_EQ(label.LaidOutSize(), 20);
    label.SetText("Geschwindigkeit");
    label.Owner().SetSize({label.PreferredSize().x * 0.8f, 200});
    // One word at 0.8 of its width has to shrink to about 40 * 0.8 = 32.
    EXPECT_NEAR(label.LaidOutSize(), 32, 1.5f);
}

TEST_F(LabelTest, AlignsInItsRectangleOrOnItsPosition) {
    Label& label = MakeLabel("12 345");
    EXPECT_TRUE(label.Fits());
    EXPECT_LT(Length(label.WorldTextRect().Center()), 0.01f);

    label.style.align = TextAlign::Right;
    label.style.verticalAlign = VerticalAlign::Top;
    EXPECT_LT(Length(label.WorldTextRect().max), 0.01f);
    label.Owner().SetSize({400, 100});
    // The rectangle of 400 by 100 is centred on the origin, so its top right corner is at (200,
    // 50).
    EXPECT_LT(Distance(label.WorldTextRect().max, {200, 50}), 0.01f);
}

TEST_F(LabelTest, DrawsItsVisibleCharactersWithTheirOutlines) {
    Label& label = MakeLabel("a <sprite name=Gold>bc");
    Renderer renderer;
    // Three letters with an outline and a fill each make 6 quads, the icon adds one and the blank
    // none.
    EXPECT_EQ(renderer.Build(scene).quads, 7);
    label.maxVisibleCharacters = 2;
    // The blank uses up the second visible character, so only the a is drawn, as outline and fill.
    EXPECT_EQ(renderer.Build(scene).quads, 2);
    label.outline = false;
    EXPECT_EQ(renderer.Build(scene).quads, 1);
    label.SetText("xyz");
    // The limit of two characters outlives the change of text: x and y are drawn, z is not.
    EXPECT_EQ(renderer.Build(scene).quads, 2);
}

TEST_F(LabelTest, BothFontsCoverEveryLanguage) {
    for (const Font font : EnumValues<Font>()) {
        Label& label = MakeLabel(
            "ÇĞİıÖŞÜçğöşü ČĎĚŇŘŠŤŮŽčďěňřšťůžý ĄĆĘŁŃÓŚŹŻąćęłńóśźż ҐЄІЇґєіїʼ’ЁёЪыэ\n"
            "ßäœÀâêîôûãõñ¿¡«»„“”…–—×∞€\u00a0\u202f\t伤害傷害，。（）：！ダメージの「」・피해량");
        label.style.font = font;
        EXPECT_EQ(label.MissingGlyphs(), 0);
        label.SetText("a😀b\U0010fffd");
        EXPECT_EQ(label.MissingGlyphs(), 2);
    }
}

// The preferred size is kept between frames: after any change that alters it, it must be what a new label measures.
TEST_F(LabelTest, APreferredSizeKeptFromBeforeFollowsEveryChange) {
    const std::vector<std::pair<std::string_view, std::function<void(Label&)>>> changes{
        {"text", [](Label& l) { l.SetText("Towers fire twice as often"); }},
        {"rich tags", [](Label& l) { l.SetText("Towers <size=150%>fire</size> as often"); }},
        {"sprite", [](Label& l) { l.SetText("Towers <sprite name=Gold> as often"); }},
        {"font", [](Label& l) { l.style.font = Font::Body; }},
        {"size", [](Label& l) { l.style.size = 31; }},
        {"wrap", [](Label& l) { l.style.wrap = false; }},
        {"lineSpacing", [](Label& l) { l.style.lineSpacing = 1.6f; }},
        {"own width",
         [](Label& l) {
             l.Owner().SetSize({60, 40});
         }},
    };
    // PreferredSize(120) is given its width, so a change of the label's own width can show only in
    // the measures that take no argument.
    const auto measures = [](const Label& label) {
        return std::array{label.PreferredSize(120), label.PreferredSize(), Vec2{label.PreferredHeight(), 0}};
    };
    for (const auto& [name, change] : changes) {
        Label& label = MakeLabel("Towers fire as often", {120, 40});
        // Measuring before the change is what gives the label a size to keep; without it there
        // would be nothing stale to find.
        const auto before = measures(label);
        change(label);
        Label& fresh = MakeLabel(label.Text(), label.Owner().Size());
        fresh.style = label.style;
        EXPECT_EQ(measures(label), measures(fresh)) << name;
        // A change that altered no measure would let a stale size pass the check above.
        EXPECT_NE(measures(label), before) << name;
    }
}

}  // namespace
