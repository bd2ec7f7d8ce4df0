/*
 * Moves its object along a quadratic curve from a start to a target and reports when it lands.
 * TakeInfo records the journey and raises the moving flag, and each FixedUpdate then places the
 * object by the time that has passed. The step that reaches full progress calls Arrive, which ends
 * the flight, shows the effect and runs the callback.
 */
#include "run/services/trail_add_multi_controller.h"

#include "engine/core/random.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/registry.h"
#include "engine/tween/ease.h"
#include "root/helpers/chance.h"
#include "run/services/fx_manager.h"

REGISTER_COMPONENT(TrailAddMultiController);

namespace {

constexpr float kHitSoundChance = 30;

// A journey of 100 takes 100 / 600 * 0.9 = 0.15 seconds; one of 200 or more takes 0.9.
float FlightTime(float journeyLength) {
    constexpr float kFullTime = 0.9f;
    return journeyLength < 200 ? journeyLength / 600 * kFullTime : kFullTime;
}

// Half the journey's length from the start, anywhere on the side that faces away from the target.
Vec2 RandomControlPoint(Vec2 start, Vec2 target) {
    const Vec2 journey = target - start;
    // For a target straight to the right the angle lies between 90 and 270 degrees, so the curve
    // first bends left.
    const float angle = std::atan2(journey.y, journey.x) + Random::Looks().Range(90.0f, 270.0f) * kDegToRad;
    return start + UnitVector(angle) * Length(journey) * 0.5f;
}

}  // namespace

void TrailAddMultiController::TakeInfo(Vec2 startPos, Vec2 targetPos, std::function<void()> onArrival) {
    startPosition_ = startPos;
    targetPosition_ = targetPos;
    controlPoint_ = RandomControlPoint(startPos, targetPos);
    startTime_ = Time::now;
    targetTimeToReach_ = FlightTime(Distance(startPos, targetPos));
    isMoving_ = true;
    onArrival_ = std::move(onArrival);
    for (TrailRenderer* trail : Owner().GetAllInChildren<TrailRenderer>()) trail->Clear();
}

void TrailAddMultiController::FixedUpdate() {
    if (!isMoving_) return;
    // A flight of no length arrives at once.
    const float progress = targetTimeToReach_ > 0 ? static_cast<float>(Time::now - startTime_) / targetTimeToReach_ : 1;
    // The last step mostly comes a little after the time is up, and without the clamp it would
    // overshoot the target.
    const float eased = Eased(Ease::InOutQuad, Clamp01(progress));
    Owner().StepTo(QuadraticBezier(startPosition_, controlPoint_, targetPosition_, eased));
    if (progress >= 1) Arrive();
}

void TrailAddMultiController::Arrive() {
    isMoving_ = false;
    FXManager& effects = *FXManager::instance;
    const bool isShown = effects.SpawnGFX("WellTrailEffect", targetPosition_, 1, {1, 1}, 0, false);
    // The chance is rolled only when the effect was spawned, so an arrival that is not seen is not
    // heard either.
    if (isShown && FunctionsNeeded::IsHappened(kHitSoundChance)) effects.PlaySound("Well_HitSound", false);
    // Calling an empty std::function throws, so a flight without a callback is tested for.
    if (onArrival_) onArrival_();
}
