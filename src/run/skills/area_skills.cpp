// The skills that strike a circle: the lightning strike, the vampire explosion with its bats, and the knight's slashes.

#include "engine/core/random.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/definitions/projectile_info.h"
#include "rules/projectile_names.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/repeats.h"
#include "run/services/fx_manager.h"
#include "run/skills/skill_rules.h"
#include "run/skills/skills_manager.h"

using namespace ProjectileNames;
using namespace SkillRules;

namespace {

constexpr float kBlastScatter = 35;
constexpr float kBlastEffectSeconds = 3.5f;
constexpr float kBlastDelay = 0.085f;
constexpr float kBlastAreaRadius = 100;  // as the effect's "Area" is drawn

constexpr float kBatDelay = 0.1f;
constexpr float kBatPush = 70;

constexpr float kSlashScatter = 50;
constexpr float kSlashEffectSeconds = 1.5f;
constexpr float kSlashEffectRadius = 135;  // as the effect is drawn
constexpr float kSlashDelay = 0.2f;
constexpr float kSlashInterval = 0.1f;

// The stat is in game units, while the circle searches and effect scales here work in world units.
float WorldRadiusOf(const ProjectileInfo& skill) {
    return PlayerStats().GetRadiusOfEffectArea(skill.functionName) * Balance::OneGameUnitToWorldUnit;
}

// Returns handles because the lists are kept across waits, during which a monster may disappear; a
// raw pointer would be left dangling.
std::vector<Handle<EnemySelfer>> EnemiesWithin(Vec2 center, float radius) {
    const std::vector<EnemySelfer*> enemies = EnemiesManager::instance->GetEnemiesInCircle(center, radius, -1);
    return {enemies.begin(), enemies.end()};
}

// A blast keeps its size, so that a bolt always reaches the sky; the part that marks the circle follows the radius.
void FitArea(Object& effect, float radius) {
    // A radius of 150 scales the part to 1.5. An effect without such a part is left as it is.
    if (Object* area = effect.Find("Area")) area->SetScale(radius / kBlastAreaRadius);
}

}  // namespace

Routine SkillsManager::GenericSingleSkill(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy) {
    if (!IsAlive(TargetEnemy)) co_return;
    // The key and the centre are taken before the wait, because the target may be gone when the
    // routine resumes.
    const int targetKey = TargetEnemy->EnemyHashcode;
    const Vec2 center = TargetEnemy->GroundPosition() + Random::InsideUnitCircle() * kBlastScatter;
    const float radius = WorldRadiusOf(*projInfo);
    // The effect may not be spawned, in which case the result is null; the strike below goes ahead
    // all the same.
    if (Object* effect = ShowAreaEffect(projInfo, center, kBlastEffectSeconds, 1)) FitArea(*effect, radius);
    co_await Seconds(kBlastDelay);

    // Gathered after the delay, so it counts who stands in the circle when the blast lands, not
    // when it was aimed.
    Enemies victims = EnemiesWithin(center, radius);
    // The scatter can move a small circle off its own target, and the skill should still hit
    // something.
    if (victims.empty()) victims.push_back(TargetEnemy);
    StrikeLiving(*projInfo, victims);
    if (projInfo->functionName == kVampireExplosion) {
        // Passes the target's key and not its handle, as the strike may just have killed it.
        StartRoutine(VampireExp_CallProjectiles(projInfo, targetKey, center));
    }
}

Routine SkillsManager::VampireExp_CallProjectiles(const ProjectileInfo* projInfo, int ExcludeEnemy, Vec2 Pos) {
    co_await Seconds(kBatDelay);
    const int bats = PlayerStats().GetCallCount(projInfo->functionName) + RollEmpowerment();
    // One bat flies for each monster returned, so a short list means fewer bats.
    for (const EnemySelfer* prey : EnemiesManager::instance->GetRandomEnemies(bats, ExcludeEnemy)) {
        ProjectilesManager::instance->FireProjectile(Pos, prey->GetPosition(true, false), VampireExpBat_Projectile,
                                                     MultipleProjectileFormation::GMP, 1, kBatPush);
    }
}

Routine SkillsManager::KnightAoESlash(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy) {
    if (!IsAlive(TargetEnemy)) co_return;
    const Vec2 center = TargetEnemy->GroundPosition() + Random::InsideUnitCircle() * kSlashScatter;
    const float radius = WorldRadiusOf(*projInfo);
    // Here the whole effect is scaled: a radius of 270 gives 270 / 135 = 2.
    ShowAreaEffect(projInfo, center, kSlashEffectSeconds, radius / kSlashEffectRadius);
    co_await Seconds(kSlashDelay);

    // Gathered once for all the slashes, so a monster that walks in later is not hit and one that
    // walks out still is.
    Enemies victims = EnemiesWithin(center, radius);
    // The bound covers the call count alone; what RollEmpowerment gives comes on top.
    const int slashes = BoundedRepeats(PlayerStats().GetCallCount(projInfo->functionName)) + RollEmpowerment();
    for (int slash = 0; slash < slashes; ++slash) {
        StrikeLiving(*projInfo, victims);
        // The loop goes on even when nobody is left, so the special is rolled once for each slash,
        // whether or not it hits.
        DropDead(victims);
        RollSpecialOf("KnightSlash", PlayerStats().Knight_ChanceForSpear.Value());
        co_await Seconds(kSlashInterval);
    }
}

// The sound follows the effect: if none is spawned, nothing is played and the caller gets null. A
// skill that is not in skills_ makes at() throw.
Object* SkillsManager::ShowAreaEffect(const ProjectileInfo* projInfo, Vec2 center, float seconds, float scale) const {
    const Skill& skill = skills_.at(projInfo);
    Object* effect = FXManager::instance->SpawnGFX(skill.effectKey, center, seconds, {scale, scale}, 0, false);
    if (effect) FXManager::instance->PlaySound(skill.soundKey, true);
    return effect;
}
