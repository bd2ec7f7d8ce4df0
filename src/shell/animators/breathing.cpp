/*
 * Builds the scale animations for popping and breathing; the caller keeps the returned tween in
 * order to stop it.
 */
#include "shell/animators/breathing.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"

Tween Breathe(Object& target, Vec2 restingScale, float factor, float seconds) {
    // The start is the given resting scale, not the current one, so breathing begun in the middle
    // of a pop does not take a wrong low end.
    const auto resting = [restingScale] { return restingScale; };
    const auto show = [&target](Vec2 scale) { target.SetScale(scale); };
    return Tween::Between(target, resting, show, restingScale * factor, seconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(kLoopForever, LoopType::Yoyo);
}

// The parts run one after the other: up to the enlarged size, then back to rest.
Tween PopIn(Object& target, Vec2 restingScale, float factor, float growSeconds, float settleSeconds) {
    return Tween::Sequence(target)
        .Append(Tween::Scale(target, restingScale * factor, growSeconds).SetEase(Ease::OutBack))
        .Append(Tween::Scale(target, restingScale, settleSeconds).SetEase(Ease::OutBack));
}

float Detuned(float seconds) {
    // Varies a time by up to 5 percent, so 2 seconds become 1.9 to 2.1, and objects started
    // together drift out of step.
    return seconds * Random::Looks().Range(0.95f, 1.05f);
}
