#include <vector>

#include "engine/core/random.h"
#include "engine/render/canvas.h"
#include "engine/ui/label.h"
#include "run/services/services_test.h"

namespace {

class FloatingNumbers : public ServicesTest {
protected:
    FloatingNumbers() { StartShippedServices(); }

    // Hits of about one size in one frame, while `others` more are counted alive.
    std::vector<const Label*> ShowAtOnce(int count, Vec2 point, std::string_view key, int others = 0) {
        std::vector<const Label*> shown;
        Numbers().HowManyActive_DamageNumbers += others;
        for (int i = 0; i < count; ++i) {
            Numbers().GenerateFloatingNumber(1000.0 + 111 * i, point, key);
            shown.push_back(&Numbers().Owner().Children().back()->Require<Label>());
        }
        Numbers().HowManyActive_DamageNumbers -= others;
        return shown;
    }

    static bool AnyTwoOverlap(const std::vector<const Label*>& shown) {
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (shown[i]->WorldTextRect().Overlaps(shown[j]->WorldTextRect())) return true;
            }
        }
        return false;
    }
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
    EXPECT_EQ(Numbers().HowManyActive_DamageNumbers, 0);
}

TEST_F(FloatingNumbers, NumbersAreSmallerInACrowdAndFullSizeAfterIt) {
    const auto showOne = [this](Vec2 position) -> Label& {
        Numbers().GenerateFloatingNumber(1.0, position, "NormalDamageFloater");
        return Numbers().Owner().Children().back()->Require<Label>();
    };
    const float fullSize = showOne({0, 0}).style.size;
    for (int i = 0; i < 60; ++i) showOne({0, 0});
    EXPECT_LT(showOne({0, 0}).style.size, fullSize);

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
    Object& small = *Numbers().Owner().Children().front();
    EXPECT_EQ(small.Require<Label>().Text(), "50");
    EXPECT_TRUE(IsDrawnInFrontOf(large, small));
    Wait(0.55);
    EXPECT_LT(small.Require<CanvasGroup>().alpha, large.Require<CanvasGroup>().alpha);

    // A moment later the same hit is the largest, and comes to the front.
    Wait(1);
    EXPECT_EQ(showOne(50).Require<Label>().Text(), "50");
}

// Of each kind, at full size and at the smaller one of a crowd, through their rise and rest until they fade.
TEST_F(FloatingNumbers, NumbersShownAtOnePointInOneFrameStandApart) {
    for (const std::string_view key : {"NormalDamageFloater", "GoldFloater"}) {
        for (const int others : {0, 60}) {
            const std::vector<const Label*> shown = ShowAtOnce(6, {-200, -100}, key, others);
            for (int frame = 0; shown.front()->Owner().Require<CanvasGroup>().alpha == 1; ++frame) {
                ASSERT_FALSE(AnyTwoOverlap(shown)) << key << ", " << others << " others, frame " << frame;
                RunFrames(1);
            }
            Wait(2);
        }
    }
}

// The objective line above keeps its place: there they make room aside or below.
TEST_F(FloatingNumbers, NumbersUnderTheCeilingMakeRoomWithoutClimbingOverIt) {
    const std::vector<const Label*> shown = ShowAtOnce(4, {0, 330}, "NormalDamageFloater");
    EXPECT_FALSE(AnyTwoOverlap(shown));
    constexpr float kHighestStart = 330 + 20 + 8;  // the point, the start offset and the scatter
    for (int frame = 0; frame < 30; ++frame) {
        for (const Label* label : shown) ASSERT_LE(label->Owner().Position().y, kHighestStart) << frame;
        RunFrames(1);
    }
}

// Making room draws no chance: a showing draws five numbers, the offset's two, the drift and the rise's time and
// height, however many others stand where it is shown.
TEST_F(FloatingNumbers, MakingRoomDrawsNothingFromTheLooksGenerator) {
    Random::Seed(5);
    ShowAtOnce(6, {0, 0}, "NormalDamageFloater");
    const float next = Random::Looks().Value();
    Random::Seed(5);
    for (int draw = 0; draw < 6 * 5; ++draw) Random::Looks().Value();
    EXPECT_EQ(next, Random::Looks().Value());
}

TEST_F(FloatingNumbers, TheGateShedsLoadInSteps) {
    const std::pair<int, int> kCountsAndPercentShown[] = {{100, 100}, {101, 89}, {150, 89}, {151, 75},
                                                          {201, 40},  {251, 20}, {300, 20}, {301, 5}};
    for (const auto& [count, percent] : kCountsAndPercentShown) {
        Numbers().HowManyActive_DamageNumbers = count;
        int shown = 0;
        for (int i = 0; i < 10000; ++i) shown += Numbers().WouldShowDamageFloater();
        EXPECT_NEAR(shown / 100.0, percent, 2) << count;
    }
}

}  // namespace
