#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "rules/stats/damage_data.h"

class EnemySelfer;
class ProjectileSelfer;

// What a projectile does to monsters: its damage, its blast or toxin, and the skills that its hits set off.
// A target may be null or dead, and any hit may end the run.
class ProjectileBehavior : public Component {
public:
    void init();
    // Works out the damage of a new shot, so that a hit has only its doubling and tripling left to roll.
    void Arm(float damageMultiplier);

    // Of an explosive arrow's blast or a toxin cloud, in world units.
    float Radius() const { return radius_; }

    void TriggerSkillOnEnemy(EnemySelfer* TargetEnemy);
    void GenericHitEnemy(EnemySelfer* TargetEnemy);
    // A landing hits the nearest monster within reach.
    void OnHitAreaBehavior(Vec2 Position);
    // A frame of the toxin cloud.
    void TickToxin();

    // Flat forms of the ice hits, which no shipped kind uses: a shard deals a fixed amount, the arrow nothing.
    static void IceShard_HitEnemy(EnemySelfer* TargetEnemy);
    static void IceMain_HitEnemy(EnemySelfer*) {}

private:
    void StartSpearChain(EnemySelfer* target) const;
    void RollProcs() const;
    void RollHit();
    void Strike(EnemySelfer& monster) const;
    void StrikeAllInRadius();

    ProjectileSelfer* accPS_ = nullptr;
    std::string_view cachedDamageSource_;
    std::string_view cachedDamageMoreinfo_;
    double cachedStaticDamage_ = 0;
    DamageData hit_;
    float radius_ = 0;
    float toxinTickTime_ = 0;
    float toxinCurrentTimer_ = 0;
    std::vector<EnemySelfer*> victims_;  // kept for its capacity
};
