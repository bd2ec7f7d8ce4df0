#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class EnemySelfer;
class Skeleton;
struct Bone;
struct ProjectileInfo;

// The archer: he pins a random monster down, appears beside it in a puff of smoke and shoots until it is dead.
class CharacterSelfer : public Component {
public:
    // Of one kind of attack. Its animation and the pause after it together last one attack period.
    struct Rhythm {
        float BaseAttackAnimationDuration = 0;
        float AttackAnimationTimeScale = 0;
        float CooldownBetweenAttacks = 0;
    };

    float baseTimeScale = 1;
    Handle<Object> FirePoint;

    void Fields(auto& field) {
        field("baseTimeScale", baseTimeScale);
        field("FirePoint", FirePoint);
    }

    bool IsStartFight = false;
    bool IsTeleporting = false;
    bool IsAttacking = false;  // beside a living target
    bool IsSpecialAttack = false;
    bool IsAttackAnimationFinished = true;
    float AttackTimer = 0;  // seconds since the last attack animation ended
    Handle<EnemySelfer> CurrentTarget_ES;

    // These two do nothing while the archer is locked.
    void StartRun();
    void EndRun();
    void Update() override;

    void UpdateAttackAnimationTimeScale(float AttackPerSecond);
    void GetANewTarget();
    void StartAttacking();
    void StopAttacking();
    // False without a living target.
    bool Fire();

private:
    void Init();
    void StartIdleAnimation();
    void WeighArrows();
    Routine JoinFight();
    void Hide();

    Vec2 GetPositionNextToTarget() const;
    Routine TeleportToTarget();
    void Vanish();
    void AppearBesideTarget();

    void AttackFunction();
    void StartAttackAnimation();
    void OnEventAnimation(std::string_view eventName);
    void OnAnimationComplete(std::string_view animationName);
    void FireVolley(const ProjectileInfo* arrow, float push) const;
    void FireFan(const ProjectileInfo* arrow, float radians, float push) const;

    Handle<Object> gfx_;
    Handle<Skeleton> characterAnimator_;
    Bone* targetBone_ = nullptr;
    std::array<Rhythm, 2> rhythms_;        // the normal attack, then the special one
    std::vector<float> projectileChance_;  // the weights of the arrow kinds
    Vec2 posToTeleportTo_{};
    RoutineHandle teleportingCo_;
};
