#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class CanvasGroup;
class Label;

// One floating text: it rises, drifts, grows and fades, then goes back to the pool.
class TextSelfFloating : public Component {
public:
    float WaitSecBeforeDestroy = 1.5f;
    std::string MyObjectPoolKey;
    float MaxScaleAfterMovement = 1;
    float ScaleDuration = 0;
    Vec2 StartOffset;                  // from the point asked for, so that kinds of numbers start apart
    bool isOffsetOnDriftSide = false;  // the offset's x is turned to the side that the drift takes
    float YFinal = 0;
    std::optional<float> ceiling;  // the local y at which the rise ends early, so that it stays on the screen
    Vec2 XFromTo;                  // range of the sideways drift
    float YMovingDuration = 0;
    float FadingDuration = 0;
    float WaitAfterMovingY = 0;
    float RandomFrom = 1;  // range of the random factors on the rise and on its time
    float RandomTo = 1;
    float crowdedSize = 0;  // of the label, among many others
    float crowdedRest = 0;  // in place of WaitAfterMovingY there, and for a small hit: it fades soon after its rise

    // The label's own colour at first.
    Color OriginalColor;
    // Whether this showing is part of the manager's live count.
    bool isCounted = false;
    // Drawn behind the others and faded soon after its rise, as a small hit among large ones is.
    bool isBehind = false;

    void Fields(auto& field) {
        field("WaitSecBeforeDestroy", WaitSecBeforeDestroy);
        field("MyObjectPoolKey", MyObjectPoolKey);
        field("MaxScaleAfterMovement", MaxScaleAfterMovement);
        field("ScaleDuration", ScaleDuration);
        field("StartOffset", StartOffset);
        field("isOffsetOnDriftSide", isOffsetOnDriftSide);
        field("YFinal", YFinal);
        field("ceiling", ceiling);
        field("XFromTo", XFromTo);
        field("YMovingDuration", YMovingDuration);
        field("FadingDuration", FadingDuration);
        field("WaitAfterMovingY", WaitAfterMovingY);
        field("RandomFrom", RandomFrom);
        field("RandomTo", RandomTo);
        field("crowdedSize", crowdedSize);
        field("crowdedRest", crowdedRest);
    }

    void Awake() override;
    void Animate() override;
    // Leaves the manager's sight.
    void OnDestroy() override;

    void SetCrowded(bool isCrowded);
    void TakeInfo(std::string_view Number);
    // Shows the text half a second later, in the label's current colour and without drift.
    Routine TakeInfo_HideThenShow(std::string Number);

    // Where its text will stand this many seconds from now, had its path been moved by `shift`; nothing once it is
    // gone or mostly faded.
    std::optional<Rect> FootprintAt(float later, Vec2 shift = {}) const;
    // What its footprints at one moment share whatever the shift, worked out once for the many places tried.
    struct Moment {
        bool isShown = false;
        float progress = 0;  // along the rise, eased
        float scale = 0;
    };
    Moment MomentAt(float later) const;
    // Asks memory for what its footprints read, for a caller that is about to read those of many numbers.
    void FetchFootprint() const {
        __builtin_prefetch(&isCounted);
        __builtin_prefetch(&WaitSecBeforeDestroy);
        __builtin_prefetch(&motion_);
        __builtin_prefetch(&textExtent_);
    }
    std::optional<Rect> FootprintAt(const Moment& moment, Vec2 shift) const;
    // Holds every footprint of the rest of its life; empty before it is shown.
    Rect PathBounds() const;
    // Whether its path may be moved so: it would start below the ceiling and inside the view's width.
    bool CanMove(Vec2 by) const;
    // Moves the whole path of a number that has only just been shown.
    void MovePath(Vec2 by);
    // 1 or -1, the side that the drift takes.
    float DriftSide() const;
    // Seconds, as drawn for this showing.
    float RiseTime() const { return motion_ ? motion_->riseTime : 0; }

private:
    // Played by Animate, because hundreds of sequences of tweens would be a fifth of a busy frame.
    struct Motion {
        Vec2 start;
        Vec2 rise;  // before the ceiling
        Vec2 top;
        float riseTime;
        float age = 0;
    };

    void Show(std::string_view text, Color color);
    void Float(float drift);
    Vec2 TopFrom(Vec2 start, Vec2 rise) const;
    float Rest() const;
    // Of the whole text, at this age of its motion.
    float ScaleAt(float age) const;
    float RandomDrift() const;
    float Varied(float nominal) const;
    void DestroyFloater();

    Label* label_ = nullptr;
    CanvasGroup* group_ = nullptr;
    float fullSize_ = 0;
    bool isCrowded_ = false;
    std::optional<Motion> motion_;
    Rect textExtent_;  // about its position at full scale, as laid out when shown, so that a look ahead needs no layout
};
