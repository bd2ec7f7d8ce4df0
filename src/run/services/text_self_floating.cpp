#include "run/services/text_self_floating.h"

#include <limits>
#include <utility>

#include "engine/core/random.h"
#include "engine/render/canvas.h"
#include "engine/scene/registry.h"
#include "engine/ui/label.h"
#include "run/services/floating_numbers_manager.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(TextSelfFloating);

namespace {

constexpr float kHiddenTime = 0.5f;
constexpr float kLeastDriftRange = 0.1f;

}  // namespace

void TextSelfFloating::Awake() {
    label_ = &Owner().Require<Label>();
    group_ = &Owner().GetOrAdd<CanvasGroup>();
    group_->blocksRaycasts = false;
    group_->interactable = false;
    OriginalColor = label_->color;
    fullSize_ = label_->style.size;
}

void TextSelfFloating::FitIn(bool isCrowded, bool hasRoom) {
    label_->style.size = isCrowded ? crowdedSize : fullSize_;
    label_->SetEnabled(hasRoom);
}

void TextSelfFloating::TakeInfo(std::string_view Number) {
    Show(Number, OriginalColor);
    Float(RandomDrift());
}

Routine TextSelfFloating::TakeInfo_HideThenShow(std::string Number) {
    motion_.Kill();
    Owner().SetScale(0);
    co_await Seconds(kHiddenTime);
    Show(Number, label_->color);
    Float(0);
}

void TextSelfFloating::Show(std::string_view text, Color color) {
    // The newest number is drawn in front.
    Owner().SetSiblingIndex(std::numeric_limits<int>::max());
    Owner().SetScale(1);
    label_->SetText(text);
    label_->color = color.WithAlpha(1);
    group_->alpha = 1;
    Invoke(WaitSecBeforeDestroy, [this] { DestroyFloater(); });
}

void TextSelfFloating::Float(float drift) {
    const float riseTime = Varied(YMovingDuration);
    const Vec2 top = Owner().LocalPosition() + Vec2{drift, Varied(YFinal)};
    // The last showing's motion may outlast its lifetime.
    motion_.Kill();
    motion_ = Tween::Sequence(Owner())
                  .Append(Tween::LocalMove(Owner(), top, riseTime).SetEase(Ease::OutCubic))
                  .AppendInterval(WaitAfterMovingY)
                  .Append(Tween::To(*group_, group_->alpha, 0.0f, FadingDuration))
                  .Join(Tween::Scale(Owner(), MaxScaleAfterMovement, ScaleDuration));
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
