/*
 * Plays one floating text from its showing to its return to the pool. Show lays out the text and
 * starts the removal timer, Float fixes the motion, and Animate advances its age and sets place,
 * alpha and scale. Because these follow from the motion and the age alone, the footprint methods
 * can tell where the text will stand later. They share Progress, Rest and ScaleAt with Animate, so
 * that what is foreseen matches what is drawn.
 */
#include "run/services/text_self_floating.h"

#include <glm/common.hpp>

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
    // A duration of 0 ends here with 1, so there is no division by zero.
    return elapsed >= duration ? 1 : Eased(ease, elapsed / duration);
}

}  // namespace

void TextSelfFloating::Awake() {
    label_ = &Owner().Require<Label>();
    group_ = &Owner().GetOrAdd<CanvasGroup>();
    group_->blocksRaycasts = false;
    group_->interactable = false;
    OriginalColor = label_->color;
    // Kept because SetCrowded overwrites the label's size, and a pooled copy must be able to get
    // it back.
    fullSize_ = label_->style.size;
}

void TextSelfFloating::SetCrowded(bool isCrowded) {
    isCrowded_ = isCrowded;
    // Show measures the text at this size, so a later change would leave textExtent_ out of step.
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
    // Without a motion, Animate does nothing and the footprints are empty while the text is
    // hidden.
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
    // Measured at scale 1, set above, since the footprints multiply this extent by the scale of
    // their moment.
    const Rect drawn = label_->WorldTextRect();
    textExtent_ = {drawn.min - Owner().Position(), drawn.max - Owner().Position()};
    label_->color = color.WithAlpha(1);
    group_->alpha = 1;
    Invoke(WaitSecBeforeDestroy, [this] { DestroyFloater(); });
}

void TextSelfFloating::Float(float drift) {
    const float riseTime = Varied(YMovingDuration);
    const Vec2 start = Owner().LocalPosition();
    const Vec2 rise{drift, Varied(YFinal)};
    motion_ = {start, rise, TopFrom(start, rise), riseTime};
}

// One that starts above the ceiling stays where it is rather than sink.
Vec2 TextSelfFloating::TopFrom(Vec2 start, Vec2 rise) const {
    Vec2 top = start + rise;
    // With a ceiling of 150 and a rise of 80, a start at 100 tops out at 150 instead of 180, and a
    // start at 170 stays at 170.
    if (ceiling) top.y = std::min(top.y, std::max(*ceiling, start.y));
    return top;
}

float TextSelfFloating::Rest() const {
    return isCrowded_ || isBehind ? crowdedRest : WaitAfterMovingY;
}

void TextSelfFloating::OnDestroy() {
    if (isCounted && FloatingNumbersManager::instance) FloatingNumbersManager::instance->Forget(*this);
}

void TextSelfFloating::Animate() {
    if (!motion_) return;
    auto& [start, rise, top, riseTime, age] = *motion_;
    // Read before the age advances, so the frame that passes the rise time still places the text,
    // exactly at its top. With a rise of 0.5 s, a step from 0.49 to 0.51 does this.
    const bool isRising = age <= riseTime;
    age += Time::deltaTime;
    if (isRising) Owner().SetLocalPosition(Lerp(start, top, Progress(Ease::OutCubic, age, riseTime)));

    const float sinceRest = age - riseTime - Rest();
    if (sinceRest < 0) return;
    group_->alpha = 1 - Progress(Ease::OutQuad, sinceRest, FadingDuration);
    Owner().SetScale(ScaleAt(age));
}

// Carried along the path and grown as it will have grown by then.
std::optional<Rect> TextSelfFloating::FootprintAt(float later, Vec2 shift) const {
    return FootprintAt(MomentAt(later), shift);
}

TextSelfFloating::Moment TextSelfFloating::MomentAt(float later) const {
    if (!motion_) return {};
    const Motion& motion = *motion_;
    const float at = motion.age + later;
    // Gone at its removal or halfway through the fade, whichever is earlier. A rise of 0.5 s, a
    // rest of 0.2 and a fade of 0.4 end it at 0.9 s, when the eased alpha is down to a quarter.
    if (at >= std::min(WaitSecBeforeDestroy, motion.riseTime + Rest() + FadingDuration / 2)) return {};
    return {true, Progress(Ease::OutCubic, at, motion.riseTime), ScaleAt(at)};
}

std::optional<Rect> TextSelfFloating::FootprintAt(const Moment& moment, Vec2 shift) const {
    if (!moment.isShown) return std::nullopt;
    const Vec2 start = motion_->start + shift;
    // The top is worked out again from the shifted start, because the ceiling does not shift with
    // the path.
    const Vec2 place = Lerp(start, TopFrom(start, motion_->rise), moment.progress);
    const Vec2 pivot = Owner().Parent()->ToWorld().Point(place);
    return Rect{pivot + textExtent_.min * moment.scale, pivot + textExtent_.max * moment.scale};
}

// Its place moves along the straight way from its start to its top, and its scale between 1 and the last, each without
// going beyond its ends.
Rect TextSelfFloating::PathBounds() const {
    if (!motion_) return {};
    const Affine& toWorld = Owner().Parent()->ToWorld();
    const Vec2 start = toWorld.Point(motion_->start), top = toWorld.Point(motion_->top);
    // Both scales are compared, since the last may be below or above 1: a left extent of -20
    // reaches -30 at 1.5, but stays -20 at 0.5.
    const Vec2 least = glm::min(textExtent_.min, textExtent_.min * MaxScaleAfterMovement);
    const Vec2 most = glm::max(textExtent_.max, textExtent_.max * MaxScaleAfterMovement);
    return {glm::min(start, top) + least, glm::max(start, top) + most};
}

float TextSelfFloating::ScaleAt(float age) const {
    // Needs a motion, which the callers check. Growth begins with the fade, after the rise and the
    // rest.
    const float sinceRest = age - motion_->riseTime - Rest();
    return Lerp(1.0f, MaxScaleAfterMovement, sinceRest < 0 ? 0 : Progress(Ease::OutQuad, sinceRest, ScaleDuration));
}

bool TextSelfFloating::CanMove(Vec2 by) const {
    if (!motion_) return false;
    const std::optional<Rect> first = FootprintAt(0, by);
    // A move down or level is allowed even for a number that starts above its ceiling.
    const bool isUnderCeiling = !ceiling || by.y <= 0 || motion_->start.y + by.y <= *ceiling;
    return first && isUnderCeiling && first->min.x >= kWorldView.min.x && first->max.x <= kWorldView.max.x;
}

void TextSelfFloating::MovePath(Vec2 by) {
    if (!motion_) return;
    Motion& motion = *motion_;
    motion.start += by;
    motion.top = TopFrom(motion.start, motion.rise);
    // Placed at once for its present age, as Animate no longer sets the position after the rise.
    Owner().SetLocalPosition(Lerp(motion.start, motion.top, Progress(Ease::OutCubic, motion.age, motion.riseTime)));
}

float TextSelfFloating::DriftSide() const {
    return motion_ && motion_->rise.x < 0 ? -1.0f : 1.0f;
}

float TextSelfFloating::RandomDrift() const {
    return std::abs(XFromTo.x - XFromTo.y) > kLeastDriftRange ? Random::Looks().Range(XFromTo.x, XFromTo.y) : 0;
}

float TextSelfFloating::Varied(float nominal) const {
    // A nominal 50 with factors 0.8 and 1.2 gives a value from 40 to 60.
    return Random::Looks().Range(RandomFrom * nominal, RandomTo * nominal);
}

void TextSelfFloating::DestroyFloater() {
    // Cleared as it is read, so that a later OnDestroy does not report a number that has already
    // left the count.
    if (std::exchange(isCounted, false)) FloatingNumbersManager::instance->Uncount(*this);
    label_->SetText("");
    // Drops any removal still pending, which would otherwise strike the copy's next showing.
    CancelInvokes();
    ObjectPooler::instance->ReturnObjectToPool(Owner(), MyObjectPoolKey);
}
