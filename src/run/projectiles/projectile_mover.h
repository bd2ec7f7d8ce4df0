#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

class ProjectileSelfer;

// Flies a projectile in one of the four motions, and tells its ProjectileSelfer when it has met something or landed.
class ProjectileMover : public Component {
public:
    // A projectile's object is turned this far past its heading, so templates point down.
    static constexpr float kNoseAngle = 90;

    float AboveBounceAdditionalYPos = 300;  // the height of a fallen projectile's bounce

    void Fields(auto& field) { field("AboveBounceAdditionalYPos", AboveBounceAdditionalYPos); }

    bool isMove = false;

    void TakeInfo(Vec2 Direction, Vec2 StartPosition, Vec2 TargetPosition);
    void FixedUpdate() override;

    // Of a straight flight.
    Vec2 Heading() const { return Normalized(line_.MyVelocity); }

    // Going backwards, the projectile is not turned, and its collider meets anew whatever it overlaps.
    void ChangeDirection_Normal(Vec2 Direction, bool isSpecialNinjaGoingBackwards = false);
    void ChangeDirection_Arc(Vec2 startPosition, Vec2 targetPosition);
    // A shorter and slower hop onwards from a landing.
    void ChangeDirection_Arc(Vec2 startPosition);
    void ChangeDirection_Above(bool isBounce);
    void ChangeDirection_Circular(Vec2 centerPosition);

private:
    // A straight flight tests for nothing on its way. One ray picks what it will meet, and it meets that when the time
    // has come, wherever the thing is by then.
    struct Line {
        Vec2 MyVelocity{};
        Handle<Collider> ThingToCollideWith{};
        float TimeToCollision = 0;
        float currentTimer = 0;
    };

    // An arc, or one stretch of a fall.
    struct Leap {
        Vec2 from{};
        Vec2 to{};
        float DistanceToTarget = 0;  // what its time is taken from
        float arcHeight = 0;
        float motionProgress = 0;

        Vec2 PointAt(float share) const;
    };

    struct Orbit {
        Vec2 CircularCenter{};
        float CircularRadius = 0;
        float CircularAngle = 0;  // radians
        float CircularAngularSpeed = 0;
    };

    void ShootRaycast();
    void ChangeRotationForSpecialNinja();
    void TurnTo(Vec2 heading);

    void FlyStraight();
    // True on landing.
    bool AdvanceLeap();
    void Circle();

    ProjectileSelfer* accPS_ = nullptr;
    float mySpeed_ = 0;   // of all but the straight flight
    int aboveIndex_ = 0;  // how often a fall has bounced
    Line line_;
    Leap leap_;
    Orbit orbit_;
};
