#pragma once

#include <map>

#include "engine/core/named_enum.h"
#include "engine/scene/singleton.h"
#include "run/projectiles/fire_throttle.h"

class ProjectileSelfer;
class TowerSelfer;
struct DamageData;

// GMP is a fan and Circular a full circle. A Volley fires nothing.
NAMED_ENUM(MultipleProjectileFormation, Volley, GMP, Circular);

// Fires every projectile of the game, and clears the field of them when a run ends.
class ProjectilesManager : public Singleton<ProjectilesManager>, public FireThrottle {
public:
    Handle<Object> ProjectilesParent;
    // Every pooled projectile that has ever been fired, by its object's id.
    std::map<int, Handle<ProjectileSelfer>> AllProjectiles;

    void Fields(auto& field) {
        field("ProjectilesParent", ProjectilesParent);
        FireThrottle::Fields(field);
    }

    void AwakeMe();
    void Update() override { LogWhenDue(); }

    // A burst towards the target; nothing outside a run. Each projectile starts the push further along its own
    // direction, and its kills are credited to `SourceTower`, if there is one.
    void FireProjectile(Vec2 StartPosition, Vec2 TargetPosition, const ProjectileInfo* ProjInfo,
                        MultipleProjectileFormation formation, int howmany, float AdditionalPush_ForTwiceShot = 0,
                        bool isFiredFromTowerDirectly = false, TowerSelfer* SourceTower = nullptr);
    // The same in a given direction, whether or not a run is going.
    void FireProjectile(Vec2 StartPosition, Vec2 TargetPosition, Vec2 Direction, const ProjectileInfo* ProjInfo,
                        MultipleProjectileFormation formation, int howmany, float AdditionalPush_ForTwiceShot = 0,
                        bool isFiredFromTowerDirectly = false, TowerSelfer* SourceTower = nullptr);

    // These two pass the throttle by.
    void FireSingleProjectile(Vec2 StartPosition, Vec2 TargetPosition, Vec2 Direction, const ProjectileInfo* ProjInfo,
                              bool isFiredFromTowerDirectly, float damageMultiplier, TowerSelfer* SourceTower);
    // Deals exactly the hit `dd`, and neither chains, pierces nor bounces.
    void FireSingleHitMultiEnemiesGroundClickable(Vec2 StartPosition, Vec2 Direction, const ProjectileInfo* ProjInfo,
                                                  const DamageData& dd);

    // Back to the pool, or with `isDestroy` out of the scene. Every kind starts unthrottled again.
    void DestroyAllProjectiles(bool isDestroy);

private:
    ProjectileSelfer& TakeFromPool(const ProjectileInfo& info, Vec2 position);

    std::string poolKey_;  // kept for its capacity
};
