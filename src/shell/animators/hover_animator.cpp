/*
 * Has one tween for breathing and one for hovering, both on the scale of AnimatedTrans. Entering
 * pauses the breathing and grows the object; leaving scales it to 1 and resumes the breathing when
 * that tween completes.
 */
#include "shell/animators/hover_animator.h"

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "shell/animators/breathing.h"

REGISTER_COMPONENT(HoverAnimator);

void HoverAnimator::Awake() {
    if (!AnimatedTrans) AnimatedTrans = Owner();
    if (!AnimatedImage) AnimatedImage = Owner().Get<Image>();
}

void HoverAnimator::Start() {
    if (isBreathe) breathingTween_ = Breathe(*AnimatedTrans, AnimatedTrans->Scale(), scaleFactor, Detuned(duration));
}

void HoverAnimator::OnPointerEnter(const PointerEvent&) {
    breathingTween_.Pause();
    Show(scaleOnHover, hoverColor);
}

void HoverAnimator::OnPointerExit(const PointerEvent&) {
    Show(1, originalColor);
    scaleTween_.OnComplete([breathing = breathingTween_] { breathing.Play(); });
}

void HoverAnimator::Show(float scale, Color color) {
    // Entering again before the shrink has ended must not leave two tweens pulling at one scale.
    scaleTween_.Kill();
    scaleTween_ = Tween::Scale(*AnimatedTrans, scale, scaleTransition).SetEase(scaleEase);
    if (isChangeColor && AnimatedImage) AnimatedImage->color = color;
}
