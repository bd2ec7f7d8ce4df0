/*
 * Decides what a projectile does to the monsters it reaches, by its ProjectileKind: direct damage,
 * strikes in a radius, procs and further skills. init caches what follows from the kind, and Arm
 * then works out the damage of a shot, so init comes before Arm and Arm before a hit. A hit runs
 * from TriggerSkillOnEnemy through GenericHitEnemy, which rolls procs and damage, to Strike. All
 * victims of one area strike share the same hit_.
 */
#include "run/projectiles/projectile_behavior.h"

#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "run/field/tower_selfer.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/projectiles/projectile_selfer.h"
#include "run/skills/skill_bars_manager.h"
#include "run/skills/skills_manager.h"

REGISTER_COMPONENT(ProjectileBehavior);

namespace {

using enum ProjectileKind;
using FunctionsNeeded::IsHappened;

constexpr float kLandingReach = 120;
constexpr float kSpearChainReach = 150;
constexpr double kFlatShardDamage = 10;

std::string_view DamageSourceOf(ProjectileKind kind, const ProjectileInfo& info) {
    if (IsOneOf(kind, Mouse, RagedMouse)) return "mouse";
    // A projectile that a skill triggers deals damage under the name of its Caller, which must
    // then be set.
    return info.isTriggeredBySkill ? info.Caller->functionName : info.functionName;
}

float RadiusOf(const ProjectileInfo& info) {
    return static_cast<float>(info.Parameters.at("Radius")) * Balance::OneGameUnitToWorldUnit;
}

}  // namespace

void ProjectileBehavior::init() {
    accPS_ = &Owner().Require<ProjectileSelfer>();
    const ProjectileKind kind = accPS_->Kind();
    const ProjectileInfo& info = *accPS_->myInfo;
    cachedDamageSource_ = DamageSourceOf(kind, info);
    cachedDamageMoreinfo_ = IsOneOf(kind, Bat, IceShard, Mouse, RagedMouse) ? "damage2" : "damage1";
    if (kind == ExplosiveArrow) radius_ = RadiusOf(info);
    if (kind == Toxin) {
        // A toxin takes its radius and tick time from its Caller, whose Parameters must hold both:
        // at() throws otherwise.
        radius_ = RadiusOf(*info.Caller);
        toxinTickTime_ = info.Caller->Parameters.at("TickTime");
    }
}

void ProjectileBehavior::Arm(float damageMultiplier) {
    const PlayerStatsData& stats = PlayerStats();
    const ProjectileKind kind = accPS_->Kind();
    if (kind == Toxin) {
        toxinCurrentTimer_ = 0;
        // The whole hit is fixed here, because a toxin never passes through RollHit; each tick
        // repeats it.
        hit_ = stats.DamageCalculation(cachedDamageSource_, cachedDamageMoreinfo_);
    } else if (!IsOneOf(kind, PoisonArrow, Bounty)) {
        // PoisonArrow and Bounty do not get here: the first deals no hit of its own, and the
        // second brings its damage with it.
        const bool isArchers = IsOneOf(kind, Arrow, ExplosiveArrow, IceArrow, IceShard);
        const float factor = (isArchers ? stats.Archer_DamageMultiplier.Value() : 1) * damageMultiplier;
        // Holds no chance yet, since RollHit rolls for each hit. An archer multiplier of 1.5 and a
        // damageMultiplier of 3 make a factor of 4.5.
        cachedStaticDamage_ = stats.DamageCalculationBase_NoRandom(cachedDamageSource_, cachedDamageMoreinfo_, factor);
    }
}

void ProjectileBehavior::TriggerSkillOnEnemy(EnemySelfer* TargetEnemy) {
    GenericHitEnemy(TargetEnemy);
    if (accPS_->Kind() == Spear) {
        StartSpearChain(TargetEnemy);
        // The spear's second blow on the same target, with rolls of its own. It does nothing if
        // the target is no longer alive.
        GenericHitEnemy(TargetEnemy);
    } else if (IsOneOf(accPS_->Kind(), PoisonArrow, IceArrow)) {
        // For PoisonArrow this is the whole effect, as GenericHitEnemy returns early for it;
        // IceArrow has also struck by now.
        SkillsManager::instance->CallSkill(accPS_->myInfo, TargetEnemy, Owner().Position(), true);
    }
}

void ProjectileBehavior::GenericHitEnemy(EnemySelfer* TargetEnemy) {
    const ProjectileKind kind = accPS_->Kind();
    if (!IsAlive(TargetEnemy) || IsOneOf(kind, PoisonArrow, Toxin)) return;
    // Once for each hit, not once for each monster that an explosion strikes.
    RollProcs();
    if (kind == Bounty) {
        return TargetEnemy->TakeDamage(accPS_->HitMultiEnemiesGroundClickable_DamageData, true, false, false);
    }
    RollHit();
    kind == ExplosiveArrow ? StrikeAllInRadius() : Strike(*TargetEnemy);
}

void ProjectileBehavior::OnHitAreaBehavior(Vec2 Position) {
    // Nothing happens when no monster is within reach of the landing point.
    EnemySelfer* nearest = EnemiesManager::instance->GetNearestEnemy(Position, kLandingReach, {}, false);
    if (nearest) TriggerSkillOnEnemy(nearest);
}

void ProjectileBehavior::TickToxin() {
    toxinCurrentTimer_ += Time::deltaTime;
    if (toxinCurrentTimer_ < toxinTickTime_) return;
    // Starts from 0 and drops the overshoot, so a frame brings one strike at most. With a tick of
    // 0.5 and frames of 0.2, strikes come every 0.6.
    toxinCurrentTimer_ = 0;
    StrikeAllInRadius();
}

void ProjectileBehavior::IceShard_HitEnemy(EnemySelfer* TargetEnemy) {
    // A flat 10, whatever Arm has worked out, and without any rolls.
    if (IsAlive(TargetEnemy)) TargetEnemy->TakeDamage({kFlatShardDamage, false, ""}, true, false, false);
}

void ProjectileBehavior::StartSpearChain(EnemySelfer* target) const {
    // The first blow may have killed the target, so the chain looks for another start near the
    // spear.
    if (!IsAlive(target)) {
        target = EnemiesManager::instance->GetNearestEnemy(Owner().Position(), kSpearChainReach, {}, false);
    }
    SkillsManager& skills = *SkillsManager::instance;
    // The routine runs on SkillsManager, not on the projectile that started it.
    skills.StartRoutine(skills.GenericChainSkill(accPS_->myInfo->Caller, target));
}

void ProjectileBehavior::RollProcs() const {
    const PlayerStatsData& stats = PlayerStats();
    const ProjectileKind kind = accPS_->Kind();
    SkillsManager& skills = *SkillsManager::instance;
    if (kind == Bat) skills.RollSpecialOf("VampireExplosion", stats.Vampire_ChanceForBloodDrain.Value());
    if (kind == RainArrow) skills.RollSpecialOf("RainOfArrows", stats.RoA_ChanceForDragon.Value());
    if (kind == RagedMouse && Player().UnlockedSystems[UnlockableSystems::Skills] &&
        IsHappened(stats.ChanceForRagedProjectileToCallSkill.Value())) {
        SkillBarsManager::instance->CallARandomUnlockedSkill();
    }
}

// One roll each: unlike with other attacks, a chance above 100 brings nothing more.
void ProjectileBehavior::RollHit() {
    int factor = 1;
    if (IsHappened(PlayerStats().ChanceForDoubleDamage.Value())) factor *= 2;
    if (IsHappened(PlayerStats().ChanceForTripleDamage.Value())) factor *= 3;
    // Both rolls together make a factor of 6. Rounding up comes after the factor: 10.3 doubled is
    // 20.6 and deals 21.
    hit_.Set(std::ceil(factor * cachedStaticDamage_), false, cachedDamageSource_);
}

void ProjectileBehavior::Strike(EnemySelfer& monster) const {
    if (monster.isDead) return;
    monster.TakeDamage(hit_, true, false, false);
    // The test above has ruled out monsters that were dead before, so a kill counts only for the
    // blow that caused it.
    if (monster.isDead && accPS_->SourceTower) accPS_->SourceTower->RegisterKill(1);
}

void ProjectileBehavior::StrikeAllInRadius() {
    // victims_ is a member so that its storage can serve one strike after another.
    EnemiesManager::instance->GetEnemiesInCircleNonAlloc(Owner().Position(), radius_, victims_, -1);
    for (EnemySelfer* victim : victims_) Strike(*victim);
}
