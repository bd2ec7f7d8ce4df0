/*
 * Drives one scale animation at a time on the target object. Each public action first goes through
 * Init, which records the resting scale, and each new animation kills the one before it.
 */
#include "shell/animators/breather.h"

#include "engine/scene/registry.h"
#include "shell/animators/breathing.h"

REGISTER_COMPONENT(Breather);

void Breather::Init() {
    // The resting scale may be read only once, before anything here changes it. Read again after
    // SetSizeToZero, it would be 0 and the object would stay invisible.
    if (std::exchange(isInit_, true)) return;
    if (!Trans_NullForSelf) Trans_NullForSelf = Owner();
    restingScale_ = Trans_NullForSelf->Scale();
}

void Breather::Pop() {
    StopAnimating();
    SetSizeToZero();
    // Growing and settling each take three quarters of popDuration, so the default of 0.5 gives a
    // pop of 0.75 seconds.
    const float half = 0.75f * popDuration;
    animation_ = PopIn(*Trans_NullForSelf, restingScale_, popScaleFactor, half, half);
    // The handle lets the callback notice that the component is gone by the time the pop ends.
    animation_.OnComplete([self = Handle(this)] {
        if (self && self->isBreathAfterPop) self->StartBreathing();
    });
}

void Breather::StartBreathing() {
    StopAnimating();
    animation_ = Breathe(*Trans_NullForSelf, restingScale_, scaleFactor, duration);
}

void Breather::StopBreathing() {
    StopAnimating();
    // Killing the animation leaves the scale wherever it was, so it is put back by hand.
    Trans_NullForSelf->SetScale(restingScale_);
}

void Breather::SetSizeToZero() {
    Init();
    Trans_NullForSelf->SetScale(0);
}

void Breather::Begin() {
    Init();
    if (isPopOnStart) {
        Pop();
    } else if (!isBreathingOnCall) {
        StartBreathing();
    }
}

void Breather::StopAnimating() {
    Init();
    animation_.Kill();
}
