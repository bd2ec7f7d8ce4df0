#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

// Brings a part of a projectile to life: wings that beat, a blade that whirls, a body that stays upright.
class FlightAnimator : public Component {
public:
    bool isUpright = false;  // however the projectile turns
    float spin = 0;          // degrees a second
    Vec2 beat{0, 0};         // the share of its width and height by which it shrinks in each beat
    float beatsPerSecond = 1;

    void Fields(auto& field) {
        field("isUpright", isUpright);
        field("spin", spin);
        field("beat", beat);
        field("beatsPerSecond", beatsPerSecond);
    }

    void Awake() override;
    void OnEnable() override { age_ = 0; }
    void LateUpdate() override;

private:
    Vec2 fullScale_{1, 1};
    float age_ = 0;
};
