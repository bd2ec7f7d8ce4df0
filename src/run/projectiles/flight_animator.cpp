/*
 * Sets an object's world angle and scale from the time since it was enabled, working from the
 * scale read in Awake so that beats never accumulate.
 */
#include "run/projectiles/flight_animator.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(FlightAnimator);

void FlightAnimator::Awake() {
    fullScale_ = Owner().Scale();
}

void FlightAnimator::LateUpdate() {
    age_ += Time::deltaTime;
    if (isUpright || spin != 0) Owner().SetWorldAngle(spin * age_);
    if (beat == Vec2{0, 0}) return;
    // Goes from 0 to 1 and back in each beat, so the part starts at full size.
    const float depth = (1 - std::cos(2 * kPi * beatsPerSecond * age_)) / 2;
    Owner().SetScale(fullScale_ * (1.0f - beat * depth));
}
