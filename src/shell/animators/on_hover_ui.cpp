/*
 * Toggles the detail object, calls the action and scales as the pointer enters and leaves. Both
 * handlers go through Init first, so the resting scale is on record before a tween of this
 * component changes it.
 */
#include "shell/animators/on_hover_ui.h"

#include "engine/scene/registry.h"
#include "shell/animators/breather.h"

REGISTER_COMPONENT(OnHoverUI);

void OnHoverUI::Init() {
    // Once only, or a later call could take an enlarged scale for the resting one.
    if (std::exchange(isInit_, true)) return;
    if (ThingToEnableDisable) ThingToEnableDisable->SetActive(false);
    if (!Trans_NullForSelf_Scale) Trans_NullForSelf_Scale = Owner();
    breather_ = Owner().Get<Breather>();
    // A breathing object is not at rest when the pointer first arrives.
    const bool isBreathing = breather_ && breather_->Trans_NullForSelf == &Owner();
    restingScale_ = isBreathing ? breather_->RestingScale() : Owner().Scale();
}

void OnHoverUI::OnPointerEnter(const PointerEvent&) {
    Init();
    if (ThingToEnableDisable) ThingToEnableDisable->SetActive(true);
    onHoverEnter();
    if (breather_) breather_->StopBreathing();
    if (!isScaleOnHover) return;
    ScaleTo(restingScale_ * scaleOnHover);
    // Swings between the scale at entry and the enlarged one, for example 1 and 1.05, until
    // ScaleTo kills the tween on exit.
    if (isBreatheOnHover) scaleTween_.SetLoops(kLoopForever, LoopType::Yoyo);
}

void OnHoverUI::OnPointerExit(const PointerEvent&) {
    Init();
    if (ThingToEnableDisable) ThingToEnableDisable->SetActive(false);
    onHoverExit();
    if (isScaleOnHover) ScaleTo(restingScale_);
}

void OnHoverUI::ScaleTo(Vec2 scale) {
    scaleTween_.Kill();
    scaleTween_ = Tween::Scale(*Trans_NullForSelf_Scale, scale, scaleDuration).SetEase(Ease::InOutSine);
}
