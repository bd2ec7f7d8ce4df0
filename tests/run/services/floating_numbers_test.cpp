/*
 * Checks the numbers that float up from hits and gains, using the services as the shipped scene
 * sets them up. A request passes the player's switch and a gate that depends on how many numbers
 * are active, then takes a pooled copy, which rises, fades and goes back. Since copies are reused,
 * text, alpha, scale and size have to be set afresh at each showing.
 */
#include "engine/render/canvas.h"
#include "engine/ui/label.h"
#include "run/services/services_test.h"

namespace {

class FloatingNumbers : public ServicesTest {
protected:
    FloatingNumbers() { StartShippedServices(); }
};

TEST_F(FloatingNumbers, AFloaterRisesFadesAndStartsAfreshWhenReused) {
    Numbers().GenerateFloatingNumber(12345.0, {0, 0}, "NormalDamageFloater");
    Object& floater = *scene.Find("NormalDamageFloater");
    EXPECT_EQ(floater.Require<Label>().Text(), "12.3K");
    EXPECT_EQ(Numbers().HowManyActive_DamageNumbers, 1);
    Wait(2);
    EXPECT_GT(floater.Position().y, 50);
    EXPECT_EQ(floater.Require<CanvasGroup>().alpha, 0);
    EXPECT_EQ(Numbers().HowManyActive_DamageNumbers, 0);

    // The reference still points at the first copy, so reading the new text through it also proves
    // that the copy was reused. Rounding comes before the choice of suffix: 999.6 becomes 1000 and
    // not 1.0K.
    Numbers().GenerateFloatingNumber(999.6, {0, 0}, "NormalDamageFloater");
    EXPECT_EQ(floater.Require<Label>().Text(), "1000");
    EXPECT_EQ(floater.Require<CanvasGroup>().alpha, 1);
    EXPECT_EQ(floater.Scale(), Vec2(1, 1));
}

TEST_F(FloatingNumbers, TheSwitchHidesGoldButNotInterfaceFloatersWhichAreNeverCounted) {
    Player().isDamageFloatingShown = false;
    Numbers().GenerateFloatingNumber("5", {0, 0}, "GoldFloater");
    Numbers().GenerateUIFloatingNumber("-5", {0, 0}, false);
    EXPECT_FALSE(scene.Find("GoldFloater"));
    EXPECT_EQ(scene.Find("UIFloater")->Require<Label>().color, Numbers().NegativeColor);
    Wait(2);
    EXPECT_FALSE(scene.Find("UIFloater")->IsActive());
    // Had the interface floater lowered the count at its end without raising it at its start, this
    // would read -1.
    EXPECT_EQ(Numbers().HowManyActive_DamageNumbers, 0);
}

TEST_F(FloatingNumbers, NumbersAreSmallerInACrowdAndFullSizeAfterIt) {
    const auto showOne = [this](Vec2 position) -> Label& {
        Numbers().GenerateFloatingNumber(1.0, position, "NormalDamageFloater");
        // A number just shown is the last child here, which is how the helper finds it without
        // knowing which copy the pool gave out.
        return Numbers().Owner().Children().back()->Require<Label>();
    };
    const float fullSize = showOne({0, 0}).style.size;
    // With the first one this makes 61 numbers at once, well below the 100 at which the gate
    // starts to drop some, so the helper gets a number on each call.
    for (int i = 0; i < 60; ++i) showOne({0, 0});
    EXPECT_LT(showOne({0, 0}).style.size, fullSize);

    // 62 copies have been shown by now, and the pool gives out the longest rested first, so 63
    // turns bring shrunken copies round again; a size left over from the crowd would show.
    for (int i = 0; i < 63; ++i) {
        Wait(1);
        ASSERT_EQ(showOne({0, 0}).style.size, fullSize);
    }
}

TEST_F(FloatingNumbers, ASmallHitAmongLargeOnesStandsBackAndFadesFirst) {
    const auto showOne = [this](double value) -> Object& {
        Numbers().GenerateFloatingNumber(value, {0, 0}, "NormalDamageFloater");
        return *Numbers().Owner().Children().back();
    };
    Object& large = showOne(1000);
    Numbers().GenerateFloatingNumber(50.0, {0, 0}, "NormalDamageFloater");
    // The smaller hit goes to the front of the child list, which is drawn first and so lies behind
    // the larger one.
    Object& small = *Numbers().Owner().Children().front();
    EXPECT_EQ(small.Require<Label>().Text(), "50");
    EXPECT_TRUE(IsDrawnInFrontOf(large, small));
    Wait(0.55);
    EXPECT_LT(small.Require<CanvasGroup>().alpha, large.Require<CanvasGroup>().alpha);

    // A moment later the same hit is the largest, and comes to the front.
    Wait(1);
    EXPECT_EQ(showOne(50).Require<Label>().Text(), "50");
}

TEST_F(FloatingNumbers, TheGateShedsLoadInSteps) {
    // Pairs sit on both sides of a step, so the upper bounds are inclusive: 150 active numbers
    // still show 89 percent and 151 show 75.
    const std::pair<int, int> kCountsAndPercentShown[] = {{100, 100}, {101, 89}, {150, 89}, {151, 75},
                                                          {201, 40},  {251, 20}, {300, 20}, {301, 5}};
    for (const auto& [count, percent] : kCountsAndPercentShown) {
        Numbers().HowManyActive_DamageNumbers = count;
        int shown = 0;
        for (int i = 0; i < 10000; ++i) shown += Numbers().WouldShowDamageFloater();
        // Dividing 10000 draws by 100 gives percent. Chance spreads the result by about half a
        // point at most, so a tolerance of 2 is wide enough not to fail by luck.
        EXPECT_NEAR(shown / 100.0, percent, 2) << count;
    }
}

}  // namespace
