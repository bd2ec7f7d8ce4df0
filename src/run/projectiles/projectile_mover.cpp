/*
 * Moves a projectile by one fixed step at a time along a line, an arc, a fall or a circle.
 * TakeInfo clears the last flight and picks the motion, and FixedUpdate then advances it while
 * isMove is set. A contact or landing is reported to the ProjectileSelfer, which answers from
 * within that call by a new ChangeDirection or by DestroyBullet, which clears isMove. A circle
 * reports nothing and goes on until the ProjectileSelfer ends it by age.
 */
#include "run/projectiles/projectile_mover.h"

#include <optional>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/registry.h"
#include "root/helpers/geometry.h"
#include "root/save/player_data.h"
#include "run/projectiles/projectile_selfer.h"

REGISTER_COMPONENT(ProjectileMover);

namespace {

constexpr float kRayLength = 3000;
constexpr float kColliderBlinkSeconds = 0.01f;
constexpr float kLookAhead = 0.01f;  // of a leap

constexpr float kArcScatter = 10;
constexpr float kArcHeightShare = 0.285f;
constexpr float kHopShare = 0.4f;  // of the last arc's length and speed
constexpr float kShortestHop = 120;
constexpr float kSlowestHopShare = 0.27f;  // of the definition's speed
constexpr float kHopLimit = 10000;         // of length and speed
constexpr float kTurnBackWithin = 15;
// More than kArcScatter, so the scatter added to a landing cannot carry a hop through a wall that
// it meets head on.
constexpr float kWallClearance = 12;

constexpr float kFallBounceSpeedShare = 0.2f;
constexpr float kFallBounceScatter = 50;
constexpr int kFirstHighBounce = 3;  // the earlier ones skid along the ground

std::optional<RayHit> FirstHit(Vec2 origin, Vec2 direction, LayerMask layers, const Collider* passedBy = nullptr) {
    return Physics::RaycastFirst(origin, direction, kRayLength, layers, passedBy);
}

// Stops short of a wall, and turns back from one that is right ahead.
Vec2 HopWithinWalls(Vec2 from, Vec2 direction, float length) {
    // For a length of 200: a wall at 100 cuts the hop to 88, and one at 15 or nearer sends it 200
    // the other way. Since shortening starts beyond 15, what is left after the clearance stays
    // positive.
    const std::optional<RayHit> wall = FirstHit(from, direction, PhysicsLayer::Wall);
    if (wall && wall->distance <= kTurnBackWithin) return -direction * length;
    if (wall && wall->distance < length) return direction * (wall->distance - kWallClearance);
    return direction * length;
}

}  // namespace

void ProjectileMover::TakeInfo(Vec2 Direction, Vec2 StartPosition, Vec2 TargetPosition) {
    if (!accPS_) accPS_ = &Owner().Require<ProjectileSelfer>();
    const bool isHastened = IsOneOf(accPS_->Kind(), ProjectileKind::TowerCircle, ProjectileKind::TowerAoE);
    mySpeed_ = accPS_->myInfo->speed * (isHastened ? PlayerStats().TowersAttackSpeedMultiplier.Value() : 1);
    aboveIndex_ = 0;
    line_ = {};
    // ChangeDirection_Above reads its stretch from here, so this must be set before the switch.
    leap_ = {.from = StartPosition, .to = TargetPosition};

    switch (accPS_->myInfo->MotionBehaviour) {
        case ProjectileMotionBehaviour::Normal: return ChangeDirection_Normal(Direction);
        case ProjectileMotionBehaviour::Arc: return ChangeDirection_Arc(StartPosition, TargetPosition);
        case ProjectileMotionBehaviour::Above: return ChangeDirection_Above(false);
        case ProjectileMotionBehaviour::Circular: return ChangeDirection_Circular(TargetPosition);
    }
}

void ProjectileMover::FixedUpdate() {
    if (!isMove) return;
    switch (accPS_->myInfo->MotionBehaviour) {
        case ProjectileMotionBehaviour::Normal: return FlyStraight();
        case ProjectileMotionBehaviour::Circular: return Circle();
        case ProjectileMotionBehaviour::Arc:
            if (AdvanceLeap()) accPS_->TriggerEffect_Arc_ReachedArea(leap_.to);
            return;
        case ProjectileMotionBehaviour::Above:
            if (AdvanceLeap()) accPS_->TriggerEffect_Above_ReachedArea(leap_.to);
            return;
    }
}

void ProjectileMover::ChangeDirection_Normal(Vec2 Direction, bool isSpecialNinjaGoingBackwards) {
    line_.MyVelocity = Direction * accPS_->myInfo->speed;
    isSpecialNinjaGoingBackwards ? ChangeRotationForSpecialNinja() : TurnTo(Direction);
    // Set before the ray is cast: when the ray finds nothing, DestroyBullet clears isMove, and
    // that must be the last word.
    isMove = true;
    ShootRaycast();
}

void ProjectileMover::ChangeDirection_Arc(Vec2 startPosition, Vec2 targetPosition) {
    const Vec2 landing = targetPosition + Random::InsideUnitCircle() * kArcScatter;
    const float length = Distance(startPosition, landing);
    leap_ = {startPosition, landing, length, kArcHeightShare * length};
    isMove = true;
}

// Length, direction and speed all come from the arc just flown, so they are read before the other
// overload replaces leap_. After an arc of 500 the hop is 200 long, and the next would be 80 but
// is raised to 120. With a defined speed of 1000 the hops go at 400, then at 270, where the speed
// stays.
void ProjectileMover::ChangeDirection_Arc(Vec2 startPosition) {
    const float length = std::clamp(kHopShare * leap_.DistanceToTarget, kShortestHop, kHopLimit);
    const Vec2 hop = HopWithinWalls(startPosition, Normalized(leap_.to - leap_.from), length);
    mySpeed_ = std::min(std::max(kHopShare * mySpeed_, kSlowestHopShare * accPS_->myInfo->speed), kHopLimit);
    ChangeDirection_Arc(startPosition, startPosition + hop);
}

void ProjectileMover::ChangeDirection_Above(bool isBounce) {
    if (isBounce) {
        mySpeed_ = kFallBounceSpeedShare * accPS_->myInfo->speed;
        const Vec2 landing = leap_.to + Random::InsideUnitCircle() * kFallBounceScatter;
        // The first two bounces get height 0, and from the third on they rise. The distance given
        // to the leap is the bounce height, not the way to the landing, so bounces take equally
        // long wherever the scatter puts them.
        const float height = ++aboveIndex_ >= kFirstHighBounce ? AboveBounceAdditionalYPos : 0;
        leap_ = {leap_.to, landing, AboveBounceAdditionalYPos, height};
    } else {
        leap_ = {leap_.from, leap_.to, Distance(leap_.from, leap_.to)};
        TurnTo(leap_.to - leap_.from);
    }
    isMove = true;
}

void ProjectileMover::ChangeDirection_Circular(Vec2 centerPosition) {
    const Vec2 arm = Owner().Position() - centerPosition;
    const float radius = Length(arm);
    // Speed along the circle becomes radians per second: 600 on a radius of 200 gives 3. A
    // projectile on the centre itself has no radius to divide by and stays there.
    orbit_ = {centerPosition, radius, std::atan2(arm.y, arm.x), radius > 0 ? mySpeed_ / radius : 0};
    isMove = true;
}

Vec2 ProjectileMover::Leap::PointAt(float share) const {
    // The added height is zero at both ends and reaches arcHeight halfway.
    return Lerp(from, to, share) + Vec2{0, 4 * share * (1 - share) * arcHeight};
}

// The ray starts in or at what was struck last, so it passes that by.
void ProjectileMover::ShootRaycast() {
    const std::optional<RayHit> hit = FirstHit(Owner().Position(), line_.MyVelocity,
                                               {PhysicsLayer::Enemy, PhysicsLayer::Wall}, line_.ThingToCollideWith);
    if (!hit) return accPS_->DestroyBullet(true, false, false);
    // Kept through later changes of direction, so that the next ray can pass it by. TakeInfo
    // clears it for a new shot.
    line_.ThingToCollideWith = hit->collider;
    line_.TimeToCollision = hit->distance / accPS_->myInfo->speed;
    line_.currentTimer = 0;
}

void ProjectileMover::ChangeRotationForSpecialNinja() {
    auto* collider = Owner().Get<Collider>();
    if (!collider) return;
    collider->SetEnabled(false);
    Invoke(kColliderBlinkSeconds, [collider] { collider->SetEnabled(true); });
}

void ProjectileMover::TurnTo(Vec2 heading) {
    Owner().SetAngle(FunctionsNeeded::CalculateAngle(heading) + kNoseAngle);
}

void ProjectileMover::FlyStraight() {
    Owner().StepTo(Owner().Position() + line_.MyVelocity * Time::kFixedStep);
    line_.currentTimer += Time::kFixedStep;
    if (line_.currentTimer < line_.TimeToCollision) return;
    if (!line_.ThingToCollideWith) return ShootRaycast();  // it has left the scene meanwhile
    // The contact stays due until ShootRaycast restarts the timer or isMove is cleared, so an
    // answer that does neither is asked again on the next step.
    accPS_->TriggerEffect_ReachedTarget(*line_.ThingToCollideWith);
}

// The last step is held at the landing, height and all: left to overshoot, the height of a short arc would carry it far
// below its landing, and one beside a wall through the wall.
bool ProjectileMover::AdvanceLeap() {
    // A leap of 500 at speed 1000 lasts half a second. One of no length lands at once instead of
    // dividing by zero.
    const float step = leap_.DistanceToTarget > 0 ? Time::kFixedStep / (leap_.DistanceToTarget / mySpeed_) : 1;
    leap_.motionProgress = std::min(leap_.motionProgress + step, 1.0f);
    const Vec2 position = leap_.PointAt(leap_.motionProgress);
    Owner().StepTo(position);
    if (leap_.motionProgress >= 1) return true;
    // Close to the landing the share looked at passes 1, where PointAt runs the curve on, so the
    // heading still holds. A flat leap keeps the angle it has.
    if (leap_.arcHeight > 0) TurnTo(leap_.PointAt(leap_.motionProgress + kLookAhead) - position);
    return false;
}

void ProjectileMover::Circle() {
    orbit_.CircularAngle += orbit_.CircularAngularSpeed * Time::kFixedStep;
    const Vec2 outwards = UnitVector(orbit_.CircularAngle);
    Owner().StepTo(orbit_.CircularCenter + outwards * orbit_.CircularRadius);
    // The tangent for a growing angle, which is the way the orbit runs.
    TurnTo({-outwards.y, outwards.x});
}
