/*
 * Runs a breathing tween and a pop tween over one object's scale; both pops pause the breathing
 * first. OnEnable starts from the resting scale and either pops in or breathes, and the end of a
 * pop resumes or starts the breathing if it is wanted.
 */
#include "shell/animators/custom_animator.h"

#include "engine/scene/registry.h"
#include "shell/animators/breathing.h"

REGISTER_COMPONENT(CustomAnimator);

void CustomAnimator::Pop(bool isStartFromZeroScale) {
    Init();
    breathingTween_.Pause();
    popTween_.Kill();
    if (isStartFromZeroScale) Trans_NullForSelf->SetScale(0);
    // With popDuration 0.5 it grows for 0.375 seconds and settles for 0.25, so 0.625 in all.
    popTween_ = PopIn(*Trans_NullForSelf, restingScale_, popScaleFactor, 0.75f * popDuration, 0.5f * popDuration);
    popTween_.OnComplete([self = Handle(this)] {
        if (self) self->FinishPoppingIn();
    });
}

void CustomAnimator::StartBreathing() {
    Init();
    breathingTween_.Kill();
    breathingTween_ = Breathe(*Trans_NullForSelf, restingScale_, breathScaleFactor, breathDuration);
}

void CustomAnimator::InversePop(bool isDisableOnComplete, Object* toDisable) {
    const auto hide = [hidden = Handle(toDisable)] {
        if (hidden) hidden->SetActive(false);
    };
    // An object that has not finished popping in is hidden at once, without a shrink.
    if (!isFinishedPoppingIn_) return hide();
    breathingTween_.Pause();
    popTween_.Kill();
    popTween_ = Tween::Scale(*Trans_NullForSelf, 0, inversePopDuration).SetEase(Ease::OutBack);
    if (isDisableOnComplete) popTween_.OnComplete(hide);
}

void CustomAnimator::OnEnable() {
    Init();
    popTween_.Kill();
    Trans_NullForSelf->SetScale(restingScale_);
    isFinishedPoppingIn_ = !isPopOnStart;
    if (isPopOnStart) {
        Pop(true);
    } else if (isBreath) {
        StartBreathing();
    }
}

void CustomAnimator::Init() {
    // Once only: a later call could take a scale in mid-tween for the resting one, and would
    // detune the duration again.
    if (std::exchange(isInit_, true)) return;
    if (!Trans_NullForSelf) Trans_NullForSelf = Owner();
    restingScale_ = Trans_NullForSelf->Scale();
    breathDuration = Detuned(breathDuration);
}

void CustomAnimator::FinishPoppingIn() {
    isFinishedPoppingIn_ = true;
    if (!isBreath) return;
    if (breathingTween_.IsActive()) {
        breathingTween_.Play();
    } else {
        StartBreathing();
    }
}
