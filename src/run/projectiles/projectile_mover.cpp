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
constexpr float kWallClearance = 12;

constexpr float kFallBounceSpeedShare = 0.2f;
constexpr float kFallBounceScatter = 50;
constexpr int kFirstHighBounce = 3;  // the earlier ones skid along the ground

std::optional<RayHit> FirstHit(Vec2 origin, Vec2 direction, LayerMask layers, const Collider* passedBy = nullptr) {
    static std::vector<RayHit> hits;  // kept for its capacity
    Physics::Raycast(origin, direction, kRayLength, layers, hits);
    for (const RayHit& hit : hits) {
        if (hit.collider != passedBy) return hit;
    }
    return std::nullopt;
}

// Stops short of a wall, and turns back from one that is right ahead.
Vec2 HopWithinWalls(Vec2 from, Vec2 direction, float length) {
    const std::optional<RayHit> wall = FirstHit(from, direction, PhysicsLayer::Wall);
    if (wall && wall->distance <= kTurnBackWithin) return -direction * length;
    if (wall && wall->distance < length) return direction * (wall->distance - kWallClearance);
    return direction * length;
}

}  // namespace

void ProjectileMover::TakeInfo(Vec2 Direction, Vec2 StartPosition, Vec2 TargetPosition) {
    if (!projectile_) projectile_ = &Owner().Require<ProjectileSelfer>();
    const bool isHastened = IsOneOf(projectile_->Kind(), ProjectileKind::TowerCircle, ProjectileKind::TowerAoE);
    speed_ = projectile_->myInfo->speed * (isHastened ? PlayerStats().TowersAttackSpeedMultiplier.Value() : 1);
    fallBounces_ = 0;
    line_ = {};
    leap_ = {.from = StartPosition, .to = TargetPosition};

    switch (projectile_->myInfo->MotionBehaviour) {
        case ProjectileMotionBehaviour::Normal: return ChangeDirection_Normal(Direction);
        case ProjectileMotionBehaviour::Arc: return ChangeDirection_Arc(StartPosition, TargetPosition);
        case ProjectileMotionBehaviour::Above: return ChangeDirection_Above(false);
        case ProjectileMotionBehaviour::Circular: return ChangeDirection_Circular(TargetPosition);
    }
}

void ProjectileMover::FixedUpdate() {
    if (!isMove) return;
    switch (projectile_->myInfo->MotionBehaviour) {
        case ProjectileMotionBehaviour::Normal: return FlyStraight();
        case ProjectileMotionBehaviour::Circular: return Circle();
        case ProjectileMotionBehaviour::Arc:
            if (AdvanceLeap()) projectile_->TriggerEffect_Arc_ReachedArea(leap_.to);
            return;
        case ProjectileMotionBehaviour::Above:
            if (AdvanceLeap()) projectile_->TriggerEffect_Above_ReachedArea(leap_.to);
            return;
    }
}

void ProjectileMover::ChangeDirection_Normal(Vec2 Direction, bool isSpecialNinjaGoingBackwards) {
    line_.velocity = Direction * projectile_->myInfo->speed;
    isSpecialNinjaGoingBackwards ? ChangeRotationForSpecialNinja() : TurnTo(Direction);
    isMove = true;
    ShootRaycast();
}

void ProjectileMover::ChangeDirection_Arc(Vec2 startPosition, Vec2 targetPosition) {
    const Vec2 landing = targetPosition + Random::InsideUnitCircle() * kArcScatter;
    const float length = Distance(startPosition, landing);
    leap_ = {startPosition, landing, length, kArcHeightShare * length};
    isMove = true;
}

void ProjectileMover::ChangeDirection_Arc(Vec2 startPosition) {
    const float length = std::clamp(kHopShare * leap_.length, kShortestHop, kHopLimit);
    const Vec2 hop = HopWithinWalls(startPosition, Normalized(leap_.to - leap_.from), length);
    speed_ = std::min(std::max(kHopShare * speed_, kSlowestHopShare * projectile_->myInfo->speed), kHopLimit);
    ChangeDirection_Arc(startPosition, startPosition + hop);
}

void ProjectileMover::ChangeDirection_Above(bool isBounce) {
    if (isBounce) {
        speed_ = kFallBounceSpeedShare * projectile_->myInfo->speed;
        const Vec2 landing = leap_.to + Random::InsideUnitCircle() * kFallBounceScatter;
        const float height = ++fallBounces_ >= kFirstHighBounce ? AboveBounceAdditionalYPos : 0;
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
    orbit_ = {centerPosition, radius, std::atan2(arm.y, arm.x), radius > 0 ? speed_ / radius : 0};
    isMove = true;
}

Vec2 ProjectileMover::Leap::PointAt(float share) const {
    return Lerp(from, to, share) + Vec2{0, 4 * share * (1 - share) * height};
}

// The ray starts in or at what was struck last, so it passes that by.
void ProjectileMover::ShootRaycast() {
    const std::optional<RayHit> hit = FirstHit(Owner().Position(), line_.velocity,
                                               {PhysicsLayer::Enemy, PhysicsLayer::Wall}, line_.ThingToCollideWith);
    if (!hit) return projectile_->DestroyBullet(true, false, false);
    line_.ThingToCollideWith = hit->collider;
    line_.TimeToCollision = hit->distance / projectile_->myInfo->speed;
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
    Owner().StepTo(Owner().Position() + line_.velocity * Time::kFixedStep);
    line_.currentTimer += Time::kFixedStep;
    if (line_.currentTimer < line_.TimeToCollision) return;
    if (!line_.ThingToCollideWith) return ShootRaycast();  // it has left the scene meanwhile
    projectile_->TriggerEffect_ReachedTarget(*line_.ThingToCollideWith);
}

bool ProjectileMover::AdvanceLeap() {
    const float step = leap_.length > 0 ? Time::kFixedStep / (leap_.length / speed_) : 1;
    leap_.progress = std::min(leap_.progress + step, 1.0f);
    const Vec2 position = leap_.PointAt(leap_.progress);
    Owner().StepTo(position);
    if (leap_.progress >= 1) return true;
    if (leap_.height > 0) TurnTo(leap_.PointAt(leap_.progress + kLookAhead) - position);
    return false;
}

void ProjectileMover::Circle() {
    orbit_.angle += orbit_.angularSpeed * Time::kFixedStep;
    const Vec2 outwards = UnitVector(orbit_.angle);
    Owner().StepTo(orbit_.center + outwards * orbit_.radius);
    TurnTo({-outwards.y, outwards.x});
}
