/*
 * Holds the settings and the two tweens of one object's scale animation. Pop, StartBreathing and
 * InversePop are offered by name as handlers, while OnEnable picks the first animation from
 * isPopOnStart and isBreath.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

// Pop-in, breathing and shrink-out for an object, to be bound to the events of a scene.
class CustomAnimator : public Component {
public:
    Handle<Object> Trans_NullForSelf;
    bool isBreath = false;
    float breathScaleFactor = 1.08f;
    // Seconds one way; Init replaces it with a slightly different value, so it does not stay as
    // configured.
    float breathDuration = 0.8f;
    bool isPopOnStart = false;
    // Relative to the resting scale: at 1.2 a resting 1 peaks at 1.2 and settles back on 1.
    float popScaleFactor = 1.2f;
    float popDuration = 0.5f;
    float inversePopDuration = 0.5f;

    void Fields(auto& field) {
        field("Trans_NullForSelf", Trans_NullForSelf);
        field("isBreath", isBreath);
        field("breathScaleFactor", breathScaleFactor);
        field("breathDuration", breathDuration);
        field("isPopOnStart", isPopOnStart);
        field("popScaleFactor", popScaleFactor);
        field("popDuration", popDuration);
        field("inversePopDuration", inversePopDuration);
    }

    static void Handlers(auto& handler) {
        handler("Pop", &CustomAnimator::Pop);
        handler("StartBreathing", &CustomAnimator::StartBreathing);
        handler("InversePop", &CustomAnimator::InversePop);
    }

    void Pop(bool isStartFromZeroScale);
    void StartBreathing();
    void InversePop(bool isDisableOnComplete, Object* toDisable);

    void OnEnable() override;

private:
    void Init();
    void FinishPoppingIn();

    Vec2 restingScale_{1, 1};
    Tween breathingTween_;
    Tween popTween_;  // in or out
    bool isInit_ = false;
    // OnEnable sets it at once when no pop is wanted; otherwise the end of a pop does.
    bool isFinishedPoppingIn_ = false;
};
