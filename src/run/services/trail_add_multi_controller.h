#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

// Flies a trail of light from a kill to the Well, along a curve that first swings away from it.
class TrailAddMultiController : public Component {
public:
    // `onArrival` runs after the arrival's effect and sound. Clears the trail renderers in and below the object.
    void TakeInfo(Vec2 startPos, Vec2 targetPos, std::function<void()> onArrival);

    void FixedUpdate() override;

private:
    void Arrive();

    Vec2 startPosition_;
    Vec2 controlPoint_;
    Vec2 targetPosition_;
    double startTime_ = 0;
    float targetTimeToReach_ = 0;
    bool isMoving_ = false;
    std::function<void()> onArrival_;
};
