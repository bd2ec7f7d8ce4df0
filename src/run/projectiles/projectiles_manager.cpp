/*
 * Turns a request to fire into pooled projectiles. FireProjectile takes one fire slot for the
 * whole burst, spreads the directions as a fan or a circle, and launches one projectile for each.
 * AllProjectiles remembers the ProjectileSelfer of each object handed out, in flight or back in
 * the pool, and DestroyAllProjectiles uses it to end those still active.
 */
#include "run/projectiles/projectiles_manager.h"

#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/helpers/geometry.h"
#include "rules/definitions/projectile_info.h"
#include "run/projectiles/projectile_selfer.h"
#include "run/repeats.h"
#include "run/run_manager.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(ProjectilesManager);

namespace {

constexpr float kBountyAimDistance = 200;

// The directions of a burst, in degrees from its aim.
struct Spread {
    float first;
    float step;
};

Spread CircleOf(int count) {
    // Four projectiles stand 90 degrees apart from a random start. The lower bound of 1 avoids
    // dividing by zero when there is nothing to fire.
    return {static_cast<float>(Random::Range(0, 360)), 360.0f / std::max(count, 1)};
}

// One projectile always follows the aim, so an even fan leans to a random side.
Spread FanOf(int count, float increment) {
    const float side = FunctionsNeeded::IsHappened(50) ? 1 : -1;
    // The halving is in whole numbers. Four at an increment of 10 fly at 20, 10, 0 and -10, or
    // mirrored; five fly from 20 to -20.
    return {count / 2 * increment * side, -increment * side};
}

}  // namespace

void ProjectilesManager::AwakeMe() {
    RegisterInstance();
}

void ProjectilesManager::FireProjectile(Vec2 StartPosition, Vec2 TargetPosition, const ProjectileInfo* ProjInfo,
                                        MultipleProjectileFormation formation, int howmany,
                                        float AdditionalPush_ForTwiceShot, bool isFiredFromTowerDirectly,
                                        TowerSelfer* SourceTower) {
    if (!IsRunStarted()) return;
    // UnitVector takes radians, hence the flag. Without it CalculateAngle answers in degrees, as
    // the other overload uses it.
    const Vec2 direction = UnitVector(FunctionsNeeded::CalculateAngle(TargetPosition - StartPosition, true));
    FireProjectile(StartPosition, TargetPosition, direction, ProjInfo, formation, howmany, AdditionalPush_ForTwiceShot,
                   isFiredFromTowerDirectly, SourceTower);
}

void ProjectilesManager::FireProjectile(Vec2 StartPosition, Vec2 TargetPosition, Vec2 Direction,
                                        const ProjectileInfo* ProjInfo, MultipleProjectileFormation formation,
                                        int howmany, float AdditionalPush_ForTwiceShot, bool isFiredFromTowerDirectly,
                                        TowerSelfer* SourceTower) {
    if (!ProjInfo) throw std::invalid_argument("There is no projectile definition to fire");
    float damageMultiplier = 0;
    // The slot is taken before the formation is looked at, so a Volley uses one up although it
    // launches nothing here. The multiplier filled in is shared by the whole burst.
    if (!TryConsumeFireSlot(ProjInfo, damageMultiplier) || formation == MultipleProjectileFormation::Volley) return;

    const bool isFan = formation == MultipleProjectileFormation::GMP;
    const int count = BoundedRepeats(howmany);
    const Spread spread = isFan ? FanOf(count, ProjInfo->angleIncrement) : CircleOf(count);
    float degrees = FunctionsNeeded::CalculateAngle(Direction) + spread.first;
    for (int i = 0; i < count; ++i, degrees += spread.step) {
        const Vec2 direction = UnitVector(degrees * kDegToRad);
        // The push moves each start along its own direction, not along the aim. The target stays
        // the same for all, so arcs and falls head for one spot however the burst is spread.
        FireSingleProjectile(StartPosition + direction * AdditionalPush_ForTwiceShot, TargetPosition, direction,
                             ProjInfo, isFiredFromTowerDirectly, damageMultiplier, SourceTower);
    }
}

void ProjectilesManager::FireSingleProjectile(Vec2 StartPosition, Vec2 TargetPosition, Vec2 Direction,
                                              const ProjectileInfo* ProjInfo, bool isFiredFromTowerDirectly,
                                              float damageMultiplier, TowerSelfer* SourceTower) {
    ProjectileSelfer& projectile = TakeFromPool(*ProjInfo, StartPosition);
    projectile.TakeInfo(Direction, StartPosition, TargetPosition, isFiredFromTowerDirectly, damageMultiplier,
                        SourceTower);
    // Has to follow TakeInfo, which resets these counts and, on an object's first shot, finds the
    // kind they depend on.
    projectile.SetBPCM();
}

// Takes no fire slot and skips SetBPCM, so the projectile has no chain, pierce or bounce, and the
// first living monster or wall it meets ends it.
void ProjectilesManager::FireSingleHitMultiEnemiesGroundClickable(Vec2 StartPosition, Vec2 Direction,
                                                                  const ProjectileInfo* ProjInfo,
                                                                  const DamageData& dd) {
    ProjectileSelfer& projectile = TakeFromPool(*ProjInfo, StartPosition);
    projectile.TakeInfo(Direction, StartPosition, StartPosition + Direction * kBountyAimDistance, false, 1, nullptr);
    // Written on every shot, because a pooled object still holds the data of its previous one.
    projectile.HitMultiEnemiesGroundClickable_DamageData = dd;
}

void ProjectilesManager::DestroyAllProjectiles(bool isDestroy) {
    for (const auto& [id, projectile] : AllProjectiles) {
        // Objects resting in the pool are inactive and are passed over. Ending a projectile leaves
        // the map itself alone, so the loop may go on; emptied handles are swept out after it.
        if (projectile && projectile->Owner().IsActiveSelf()) projectile->DestroyBullet(true, false, isDestroy);
    }
    std::erase_if(AllProjectiles, [](const auto& entry) { return !entry.second; });
    ForgetRates();
}

ProjectileSelfer& ProjectilesManager::TakeFromPool(const ProjectileInfo& info, Vec2 position) {
    // Refills one string to reuse its capacity. ProjectileSelfer::CacheParts builds the same key
    // for the way back.
    poolKey_.assign(info.functionName).append("main");
    Object& object = ObjectPooler::instance->GiveMeObject(poolKey_, ProjectilesParent, position, false);
    // An object seen for the first time gets an empty handle here, which the next line fills, so
    // later shots skip the component lookup.
    Handle<ProjectileSelfer>& projectile = AllProjectiles[object.Id()];
    if (!projectile) projectile = object.Require<ProjectileSelfer>();
    return *projectile;
}
