/*
 * Keeps the look of one attack area in step with its rage: colours, pulse and ring size. SetRaged
 * has to run before ResizeRing, which reads the new state through AreaFactor.
 */
#include "run/attacks/mouse_attack.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "root/save/player_data.h"

namespace {

constexpr float kResizeSeconds = 0.25f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kPulseHigh = 1.025f;
constexpr float kPulseLow = 0.975f;

}  // namespace

MouseAttack::MouseAttack(Object& indicator, Object& fullSize, Object& expander)
    : MouseIndicator(indicator),
      FullSizeTransform(fullSize),
      ExpanderTransform(expander),
      FullSizeSpriteRenderer(fullSize.Require<SpriteRenderer>()),
      ExpanderSpriteRenderer(expander.Require<SpriteRenderer>()) {}

void MouseAttack::SetRaged(bool isNowRaged, const RingColors& colors) {
    isRaged = isNowRaged;
    // Ends an earlier pulse and restores the plain scale, so a calm area is not left at some point
    // of the swing.
    CleanupAnimation();
    FullSizeSpriteRenderer->color = colors.fullSize;
    ExpanderSpriteRenderer->color = colors.expander;
    if (!isRaged) return;
    // The scale swings between 1.025 and 0.975, back and forth, until CleanupAnimation kills it.
    ragedAnimation_ = Tween::Sequence(*MouseIndicator)
                          .Append(Tween::Scale(*MouseIndicator, originalScale * kPulseHigh, kPulseSeconds))
                          .Append(Tween::Scale(*MouseIndicator, originalScale * kPulseLow, kPulseSeconds))
                          .SetLoops(kLoopForever, LoopType::Yoyo);
}

float MouseAttack::AreaFactor() const {
    return isRaged ? PlayerStats().RagedMouseAreaMultiplier.Value() : 1;
}

void MouseAttack::ResizeRing(float calmScale) {
    const float scale = AreaFactor() * calmScale;
    resizing_.Kill();
    // A raged ring grows from nothing for each strike, even if its size is unchanged. A calm ring
    // that already has its size gets no tween.
    if (isRaged) FullSizeTransform->SetScale(0);
    if (FullSizeTransform->Scale().x != scale) resizing_ = Tween::Scale(*FullSizeTransform, scale, kResizeSeconds);
}

void MouseAttack::CleanupAnimation() {
    ragedAnimation_.Kill();
    MouseIndicator->SetScale(originalScale);
}
