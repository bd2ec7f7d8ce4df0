/*
 * Holds what to show, call and scale on hover, and the state that Init gathers: the resting scale
 * and an optional Breather on the owner. Init may be called repeatedly, since isInit_ lets only
 * the first call act.
 */
#pragma once

#include "engine/scene/action.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Breather;

// Shows a detail object, calls actions and grows while the pointer is over its object.
class OnHoverUI : public Component {
public:
    Handle<Object> ThingToEnableDisable;
    Action onHoverEnter;
    Action onHoverExit;
    bool isScaleOnHover = false;
    Handle<Object> Trans_NullForSelf_Scale;
    // A factor on the resting scale: 1.05 takes 2 to 2.1.
    float scaleOnHover = 1.05f;
    float scaleDuration = 1;
    // Has an effect only together with isScaleOnHover.
    bool isBreatheOnHover = false;

    void Fields(auto& field) {
        field("ThingToEnableDisable", ThingToEnableDisable);
        field("onHoverEnter", onHoverEnter);
        field("onHoverExit", onHoverExit);
        field("isScaleOnHover", isScaleOnHover);
        field("Trans_NullForSelf_Scale", Trans_NullForSelf_Scale);
        field("scaleOnHover", scaleOnHover);
        field("scaleDuration", scaleDuration);
        field("isBreatheOnHover", isBreatheOnHover);
    }

    void Init();

    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

private:
    void ScaleTo(Vec2 scale);

    Tween scaleTween_;
    Vec2 restingScale_{1, 1};
    // Empty when the owner has no Breather; otherwise its breathing is stopped on entry.
    Handle<Breather> breather_;
    bool isInit_ = false;
};
