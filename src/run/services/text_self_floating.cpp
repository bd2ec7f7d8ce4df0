#include "run/services/text_self_floating.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/random.h"
#include "engine/render/canvas.h"
#include "engine/scene/registry.h"
#include "engine/tween/ease.h"
#include "engine/ui/label.h"
#include "run/services/floating_numbers_manager.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(TextSelfFloating);

namespace {

constexpr float kHiddenTime = 0.5f;
constexpr float kLeastDriftRange = 0.1f;

float Progress(Ease ease, float elapsed, float duration) {
    return elapsed >= duration ? 1 : Eased(ease, elapsed / duration);
}

}  // namespace

void TextSelfFloating::Awake() {
    label_ = &Owner().Require<Label>();
    group_ = &Owner().GetOrAdd<CanvasGroup>();
    group_->blocksRaycasts = false;
    group_->interactable = false;
    OriginalColor = label_->color;
    fullSize_ = label_->style.size;
}

void TextSelfFloating::SetCrowded(bool isCrowded) {
    isCrowded_ = isCrowded;
    label_->style.size = isCrowded ? crowdedSize : fullSize_;
}

// The side comes from the drift's own draw: the looks generator is drawn as often as ever, so that no effect that
// draws from it later looks, or lands, any differently.
void TextSelfFloating::TakeInfo(std::string_view Number) {
    const float drift = RandomDrift();
    const float side = isOffsetOnDriftSide && drift < 0 ? -1.0f : 1.0f;
    Owner().SetLocalPosition(Owner().LocalPosition() + Vec2{side * StartOffset.x, StartOffset.y});
    Show(Number, OriginalColor);
    Float(drift);
}

Routine TextSelfFloating::TakeInfo_HideThenShow(std::string Number) {
    motion_.reset();
    Owner().SetScale(0);
    co_await Seconds(kHiddenTime);
    Show(Number, label_->color);
    Float(0);
}

void TextSelfFloating::Show(std::string_view text, Color color) {
    // The newest number is drawn in front, unless it is to stand back.
    Owner().SetSiblingIndex(isBehind ? 0 : std::numeric_limits<int>::max());
    Owner().SetScale(1);
    label_->SetText(text);
    label_->color = color.WithAlpha(1);
    group_->alpha = 1;
    Invoke(WaitSecBeforeDestroy, [this] { DestroyFloater(); });
}

void TextSelfFloating::Float(float drift) {
    const float riseTime = Varied(YMovingDuration);
    const Vec2 start = Owner().LocalPosition();
    Vec2 top = start + Vec2{drift, Varied(YFinal)};
    // One that starts above the ceiling stays where it is rather than sink.
    if (ceiling) top.y = std::min(top.y, std::max(*ceiling, start.y));
    motion_ = {start, top, riseTime};
}

void TextSelfFloating::Animate() {
    if (!motion_) return;
    auto& [start, top, riseTime, age] = *motion_;
    const bool isRising = age <= riseTime;
    age += Time::deltaTime;
    if (isRising) Owner().SetLocalPosition(Lerp(start, top, Progress(Ease::OutCubic, age, riseTime)));

    const float sinceRest = age - riseTime - (isCrowded_ || isBehind ? crowdedRest : WaitAfterMovingY);
    if (sinceRest < 0) return;
    group_->alpha = 1 - Progress(Ease::OutQuad, sinceRest, FadingDuration);
    Owner().SetScale(Lerp(1.0f, MaxScaleAfterMovement, Progress(Ease::OutQuad, sinceRest, ScaleDuration)));
}

float TextSelfFloating::RandomDrift() const {
    return std::abs(XFromTo.x - XFromTo.y) > kLeastDriftRange ? Random::Looks().Range(XFromTo.x, XFromTo.y) : 0;
}

float TextSelfFloating::Varied(float nominal) const {
    return Random::Looks().Range(RandomFrom * nominal, RandomTo * nominal);
}

void TextSelfFloating::DestroyFloater() {
    if (std::exchange(isCounted, false)) --FloatingNumbersManager::instance->HowManyActive_DamageNumbers;
    label_->SetText("");
    CancelInvokes();
    ObjectPooler::instance->ReturnObjectToPool(Owner(), MyObjectPoolKey);
}
