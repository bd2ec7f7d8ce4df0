#pragma once

#include "engine/core/color.h"
#include "engine/tween/tween.h"

class SpriteRenderer;

struct RingColors {
    Color fullSize;
    Color expander;
};

// One attack area: a ring that shows its reach, and a disc that grows to fill it as the strike charges.
class MouseAttack {
public:
    static constexpr float originalScale = 1;

    MouseAttack(Object& indicator, Object& fullSize, Object& expander);

    Handle<Object> MouseIndicator;
    Handle<Object> FullSizeTransform, ExpanderTransform;
    Handle<SpriteRenderer> FullSizeSpriteRenderer, ExpanderSpriteRenderer;
    float attackTimer = 0;  // seconds charged
    int TriggerCount = 0;   // strikes made by an idle area
    bool isRaged = false;   // for the next strike only

    void SetRaged(bool isNowRaged, const RingColors& colors);
    // What rage multiplies the radius by.
    float AreaFactor() const;
    void ResizeRing(float calmScale);
    void CleanupAnimation();

private:
    Tween ragedAnimation_;
    Tween resizing_;
};
