/*
 * Declares a component that scales its target in a pop, in endless breathing, or in one after the
 * other. The settings choose what happens on enabling; the public methods let other code start and
 * stop it.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

// Pops an object in and keeps it breathing, by itself or when code asks.
class Breather : public Component {
public:
    // When left empty, Init sets it to the component's own object.
    Handle<Object> Trans_NullForSelf;
    float scaleFactor = 1.2f;
    // Seconds for one way, so a full breath out and back takes twice this.
    float duration = 1;
    bool isPopOnStart = true;
    // Read only when isPopOnStart is false; it then leaves the object at rest until StartBreathing
    // is called.
    bool isBreathingOnCall = false;
    // The size at the peak of the pop, as a multiple of the resting scale.
    float popScaleFactor = 1.2f;
    float popDuration = 0.5f;
    bool isBreathAfterPop = true;

    void Fields(auto& field) {
        field("Trans_NullForSelf", Trans_NullForSelf);
        field("scaleFactor", scaleFactor);
        field("duration", duration);
        field("isPopOnStart", isPopOnStart);
        field("isBreathingOnCall", isBreathingOnCall);
        field("popScaleFactor", popScaleFactor);
        field("popDuration", popDuration);
        field("isBreathAfterPop", isBreathAfterPop);
    }

    static void Handlers(auto& handler) {
        handler("Pop", &Breather::Pop);
        handler("StartBreathing", &Breather::StartBreathing);
        handler("StopBreathing", &Breather::StopBreathing);
    }

    void Init();
    void Pop();
    void StartBreathing();
    void StopBreathing();
    void SetSizeToZero();
    Vec2 RestingScale() const { return restingScale_; }

    // If both this and Start run, the later one begins the animation afresh, since Begin kills the
    // one under way.
    void OnEnable() override { Begin(); }
    void Start() override { Begin(); }

private:
    void Begin();
    void StopAnimating();

    // Holds the real value only after Init; before that RestingScale gives this default.
    Vec2 restingScale_{1, 1};
    Tween animation_;  // the pop or the breathing
    bool isInit_ = false;
};
