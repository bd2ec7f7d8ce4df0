/*
 * Checks tweens by moving their clock by hand with AdvanceAll, or by letting time pass with Wait,
 * and reading the target's position and scale. Tweens start on their own once created, so a test
 * only builds them and advances.
 */
#include "engine/tween/tween.h"

#include "support/scene_test.h"

namespace {

struct Tweens : SceneTest {
    Object& object = Object::Create("Target");
    float X() const { return object.Position().x; }
};

TEST_F(Tweens, ReadsItsStartWhenItBeginsAndEasesOutQuad) {
    Tween::Move(object, {200, 0}, 1).SetDelay(1);
    Tween::AdvanceAll(0.5f);
    object.SetPosition({100, 0});
    object.SetActive(false);
    Tween::AdvanceAll(1);
    // The first half second falls into the delay. The next second uses up the rest of it and runs
    // half of the move, which starts from the 100 set meanwhile: 100 + 100 * (1 - 0.5 * 0.5) =
    // 175. Being inactive does not stop it.
    EXPECT_FLOAT_EQ(X(), 175);
}

TEST_F(Tweens, EveryEaseRunsFromZeroToOneWithoutJumps) {
    for (const Ease ease : EnumValues<Ease>()) {
        for (int i = 0; i < 1000; ++i) {
            ASSERT_NEAR(Eased(ease, i / 1000.0f), Eased(ease, (i + 1) / 1000.0f), 0.05) << EnumName(ease);
        }
    }
}

TEST_F(Tweens, ASequenceAppendsJoinsAndCallsBackEvenInOneLongFrame) {
    std::vector<Vec2> seen;
    const auto look = [&] { seen.push_back({X(), object.Scale().x}); };
    Tween::Sequence(object)
        .Append(Tween::LocalMoveX(object, 10, 1))
        .Join(Tween::Scale(object, 3, 0.5f))
        .AppendCallback(look)
        .AppendInterval(1)
        .Append(Tween::LocalMoveX(object, 30, 1).SetEase(Ease::Linear))
        .OnComplete(look);
    // The move ends at 1, the interval at 2, and 2.5 is halfway from 10 to 30. The callback due at
    // 1 must still see 10, though this one step runs past it.
    Tween::AdvanceAll(2.5f);
    EXPECT_FLOAT_EQ(X(), 20);
    Tween::AdvanceAll(1);
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 3}, {30, 3}}));
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(Tweens, AnEndlessYoyoGoesBackAndForthAndCanPause) {
    const Tween step = Tween::LocalMoveX(object, 100, 1).SetEase(Ease::Linear);
    const Tween loop = Tween::Sequence(object).Append(step).SetLoops(kLoopForever, LoopType::Yoyo);
    // The times are 0.75, 1.5, 2.25 and 3: up to 75, back to 50, down to 25, and the end of the
    // third leg at 100.
    for (const float expected : {75, 50, 25, 100}) {
        Tween::AdvanceAll(0.75f);
        EXPECT_FLOAT_EQ(X(), expected);
    }
    loop.Pause();
    Tween::AdvanceAll(0.5f);
    EXPECT_FLOAT_EQ(X(), 100);
}

TEST_F(Tweens, KillingCompletesOnlyWhenAsked) {
    int completions = 0;
    Tween::LocalMoveX(object, 5, 1).SetId(this).OnComplete([&] { ++completions; });
    Tween::KillAllWithId(this);
    EXPECT_EQ(X() + completions, 0);

    Tween::LocalMoveX(object, 5, 1).OnComplete([&] { ++completions; });
    Tween::PunchScale(object, {1, 1}, 1);
    Tween::AdvanceAll(0.01f);
    EXPECT_GT(object.Scale().x, 1.5f);
    Tween::KillAllOf(object, true);
    EXPECT_EQ(X(), 5);
    // One, not two: the tween killed by its id above never called its callback.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object.Scale(), Vec2(1, 1));
}

TEST_F(Tweens, ACallbackMayKillItsOwnTweenOrDestroyItsTarget) {
    const Tween sequence = Tween::Sequence(object);
    sequence.AppendCallback([=] { sequence.Kill(); }).Append(Tween::LocalMoveX(object, 5, 0.1f));
    Wait(1);
    EXPECT_EQ(X(), 0);

    // This would run for 10 seconds, so within the one second waited only the loss of its target
    // can end it.
    const Tween bystander = Tween::Scale(object, 2, 10);
    Tween::Rotate(object, 90, 0.1f).OnComplete([this] { object.DestroyNow(); });
    Wait(1);
    EXPECT_FALSE(bystander.IsActive());
}

}  // namespace
