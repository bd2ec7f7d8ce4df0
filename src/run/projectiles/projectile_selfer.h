#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "rules/definitions/projectile_info.h"
#include "rules/stats/damage_data.h"
#include "run/projectiles/projectile_kind.h"

class EnemySelfer;
class ProjectileBehavior;
class ProjectileMover;
class TowerSelfer;
class TrailRenderer;

// One pooled projectile, from its shot to its return: its age, and what becomes of it at each contact. The
// ProjectileMover beside it flies it and the ProjectileBehavior deals its damage.
// Its object has the children "GFX_Main", the body, and "GFX_Tail", which outlasts the body for a moment.
class ProjectileSelfer : public Component {
public:
    Ref<ProjectileInfo> myInfo;  // the definition whose mainTemplate this is

    void Fields(auto& field) { field("myInfo", myInfo); }

    bool isDead = false;  // its tail may still show
    bool isShowGFX = true;
    bool isCountNormalHits = true;  // otherwise only its trigger collider hurts
    bool isFiredFromTowerDirectly = false;
    int RemainingChain = 0;
    int RemainingPierce = 0;
    int RemainingBounce = 0;
    std::vector<int> AlreadyHitEnemies;  // in the order they were struck
    float timerToDestroyMyself = 0;      // its age
    float LifeTime = 0;
    Handle<TowerSelfer> SourceTower;
    DamageData HitMultiEnemiesGroundClickable_DamageData;

    ProjectileKind Kind() const { return kind_; }

    // Begins a shot. Its damage is fixed now, from the stats of this moment.
    void TakeInfo(Vec2 Direction, Vec2 StartPosition, Vec2 TargetPosition, bool IsFiredFromTowerDirectly,
                  float damageMultiplier, TowerSelfer* tower);
    // Grants the shot its bounces, pierces and chains.
    void SetBPCM();

    void Update() override;
    void OnTriggerEnter(Collider& collision) override;

    void TriggerEffect_ReachedTarget(Collider& collision);
    void TriggerEffect_Arc_ReachedArea(Vec2 Pos);
    void TriggerEffect_Above_ReachedArea(Vec2 Pos);
    void WallBounce(std::string_view WallName);

    // Unless it is immediate, the object stays where it is until its tail has faded.
    void DestroyBullet(bool isImmediatly, bool isSpawnDeathGFX, bool isDestroy);
    void DestroyAfterTime_UsedForSafety() { DestroyBullet(true, true, false); }
    void SpawnDeathGFX(bool isDeath) const;
    static void SpawnAlchemistDeathGFX(Vec2) {}  // has no effect to show

    int GetEnemiesInColliderArea() const;

private:
    void CacheParts();
    void ShowOrThinOut();
    bool IsCallerTagged(SkillTags tag) const;
    float FirstLifeTime() const;
    void CoverArea(float radius);
    void ReleaseToxin();
    void Expire();

    void MeetMonster(EnemySelfer* monster);
    void ChainOn();
    void MeetWall(const Object& wall);
    // True when the projectile bounces on.
    bool Land(Vec2 position);

    Routine FullyDestroyWithTail();
    void LeaveField(bool isDestroy);

    ProjectileKind kind_ = ProjectileKind::Plain;
    ProjectileBehavior* accPB_ = nullptr;
    ProjectileMover* accPM_ = nullptr;
    Collider* collider_ = nullptr;
    Handle<Object> body_, tail_;
    Handle<TrailRenderer> trailRen_;
    std::string poolKey_, deathFXName_, hitSoundName_;
};
