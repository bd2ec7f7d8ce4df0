/*
 * Carries a pooled projectile through one shot after another. TakeInfo wipes the last shot's
 * state, arms the damage and starts the mover; SetBPCM must follow it, because TakeInfo zeroes the
 * counters that SetBPCM fills. Monsters are hurt by two ways: contacts and landings that the mover
 * reports, and entries into the trigger collider. Reported contacts use up the chains, pierces and
 * bounces, and when these run out, or the age reaches LifeTime, DestroyBullet ends the shot. The
 * object then goes back to the pool, at once or after its tail.
 */
#include "run/projectiles/projectile_selfer.h"

#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "run/field/tower_selfer.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/projectiles/projectile_behavior.h"
#include "run/projectiles/projectile_mover.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(ProjectileSelfer);

namespace {

using enum ProjectileKind;

constexpr int kAlmostUnlimited = 1000;
constexpr int kMostCountedInArea = 50;
constexpr float kToxinFadeSeconds = 1;
constexpr float kBlastEffectScale = 1.1f;  // for each world unit of the blast's radius

// The normal points into the field. A name that is none of these three counts as the floor.
Vec2 NormalOfWall(std::string_view name) {
    if (name == "TopWall") return {0, -1};
    if (name == "LeftWall") return {1, 0};
    if (name == "RightWall") return {-1, 0};
    return {0, 1};
}

TrailRenderer* FirstTrailIn(const Object& tail) {
    for (const Object* child : tail.Children()) {
        if (auto* trail = child->Get<TrailRenderer>()) return trail;
    }
    return nullptr;
}

}  // namespace

void ProjectileSelfer::TakeInfo(Vec2 Direction, Vec2 StartPosition, Vec2 TargetPosition, bool IsFiredFromTowerDirectly,
                                float damageMultiplier, TowerSelfer* tower) {
    // The parts and names are looked up once for an object, since it stays with one definition
    // across its shots.
    if (!accPM_) CacheParts();
    SourceTower = tower;
    isFiredFromTowerDirectly = IsFiredFromTowerDirectly;
    isDead = false;
    isCountNormalHits = !IsCallerTagged(SkillTags::Area);
    RemainingChain = RemainingPierce = RemainingBounce = 0;
    AlreadyHitEnemies.clear();
    if (collider_) collider_->SetEnabled(true);
    ShowOrThinOut();

    timerToDestroyMyself = 0;
    LifeTime = FirstLifeTime();
    if (IsCallerTagged(SkillTags::Area)) CoverArea(PlayerStats().GetRadiusOfEffectArea(myInfo->Caller->functionName));
    if (kind_ == Toxin) ReleaseToxin();
    accPB_->Arm(damageMultiplier);
    // Comes last, because a straight shot whose ray finds nothing is ended inside this call. A
    // reset after it would bring the finished shot back to life.
    accPM_->TakeInfo(Direction, StartPosition, TargetPosition);
}

// Later lines overrule earlier ones, so their order is part of the rules: an archer's projectile
// takes its counts from the archer stats even if its kind was granted nearly unlimited ones above.
void ProjectileSelfer::SetBPCM() {
    const PlayerStatsData& stats = PlayerStats();
    RemainingChain = RemainingPierce = RemainingBounce = 0;
    if (IsOneOf(kind_, Dragon, Toxin)) RemainingPierce = RemainingBounce = kAlmostUnlimited;
    if (myInfo->isArcherProjectile) {
        RemainingChain = FunctionsNeeded::IsHappened_Over100Things(stats.Archer_Chain.Value());
        RemainingPierce = FunctionsNeeded::IsHappened_Over100Things(stats.Archer_Pierce.Value());
        RemainingBounce = FunctionsNeeded::IsHappened_Over100Things(stats.Archer_Bounce.Value());
    }
    if (kind_ == Mouse) {
        RemainingChain = stats.MouseProjectile_Chain.Value();
        RemainingPierce = stats.MouseProjectile_Pierce.Value();
    }
    if (IsOneOf(kind_, Mouse, RagedMouse)) RemainingBounce = stats.MouseProjectile_Bounce.Value();
    if (IsOneOf(kind_, RagedMouse, TowerPierce)) RemainingPierce = kAlmostUnlimited;
    // Its monsters are hurt by the trigger collider alone. Counting the mover's contacts as well
    // would strike them twice.
    if (kind_ == TowerPierce) isCountNormalHits = false;
}

void ProjectileSelfer::Update() {
    if (isDead) return;
    timerToDestroyMyself += Time::deltaTime;
    if (timerToDestroyMyself >= LifeTime) Expire();
    if (kind_ == Toxin) accPB_->TickToxin();
}

// Every entry hurts: a second one too, and one while only the tail is left.
void ProjectileSelfer::OnTriggerEnter(Collider& collision) {
    if (collision.layer != PhysicsLayer::Enemy) return;
    accPB_->TriggerSkillOnEnemy(EnemiesManager::instance->EnemyOf(collision));
    if (kind_ == TowerCircle) SpawnDeathGFX(false);
}

void ProjectileSelfer::TriggerEffect_ReachedTarget(Collider& collision) {
    if (isDead) return;
    if (collision.layer == PhysicsLayer::Enemy) return MeetMonster(EnemiesManager::instance->EnemyOf(collision));
    if (collision.layer == PhysicsLayer::Wall) MeetWall(collision.Owner());
}

void ProjectileSelfer::TriggerEffect_Arc_ReachedArea(Vec2 Pos) {
    if (Land(Pos)) accPM_->ChangeDirection_Arc(Owner().Position());
}

void ProjectileSelfer::TriggerEffect_Above_ReachedArea(Vec2 Pos) {
    if (Land(Pos)) accPM_->ChangeDirection_Above(true);
}

void ProjectileSelfer::WallBounce(std::string_view WallName) {
    const Vec2 heading = accPM_->Heading();
    const Vec2 normal = NormalOfWall(WallName);
    // Mirrors the heading at the wall: {0.6, 0.8} against the top wall becomes {0.6, -0.8}.
    accPM_->ChangeDirection_Normal(heading - 2 * Dot(heading, normal) * normal);
}

// An immediate call still gets through while the tail is fading and cuts that wait short.
// isDestroy counts only for an immediate end; after a tail the object goes back to the pool.
void ProjectileSelfer::DestroyBullet(bool isImmediatly, bool isSpawnDeathGFX, bool isDestroy) {
    // Returned twice, the object would serve two shots at once.
    if (!Owner().IsActiveSelf() || (isDead && !isImmediatly)) return;
    accPM_->isMove = false;
    if (isSpawnDeathGFX) SpawnDeathGFX(true);
    isDead = true;
    body_->SetActive(false);
    if (isImmediatly) return LeaveField(isDestroy);
    StartRoutine(FullyDestroyWithTail());
}

void ProjectileSelfer::SpawnDeathGFX(bool isDeath) const {
    if ((!isDeath && myInfo->isSpawnDeathOnlyOnDeath) || !myInfo->deathTemplate || !isShowGFX) return;
    const Vec2 scale = kind_ == ExplosiveArrow ? Vec2(accPB_->Radius() * kBlastEffectScale) : kKeepScale;
    const bool isFalling = myInfo->MotionBehaviour == ProjectileMotionBehaviour::Above;
    // Takes off the quarter turn that the mover adds, so the effect points along the flight: an
    // object turned to 120 degrees flies at 30. The effect of a falling projectile stays upright.
    const float angle = isFalling ? 0 : Owner().Angle() - ProjectileMover::kNoseAngle;
    FXManager::instance->SpawnGFX(deathFXName_, Owner().Position(), myInfo->deafFXDuration, scale, angle, true);
    FXManager::instance->PlaySound(hitSoundName_, true);
}

int ProjectileSelfer::GetEnemiesInColliderArea() const {
    if (!collider_) return 0;
    std::vector<Collider*> monsters;
    Physics::OverlapCircle(collider_->WorldCenter(), collider_->WorldRadius(), PhysicsLayer::Enemy, monsters);
    // A crowd of 73 counts as 50.
    return std::min(static_cast<int>(monsters.size()), kMostCountedInArea);
}

void ProjectileSelfer::CacheParts() {
    const std::string& name = myInfo->functionName;
    kind_ = ProjectileKindOf(name);
    // Must be spelled as in ProjectilesManager::TakeFromPool, or the object would go back to a
    // different pool than it came from.
    poolKey_ = name + "main";
    deathFXName_ = name + "death";
    hitSoundName_ = name + "_HitSound";

    body_ = Owner().At("GFX_Main");
    tail_ = Owner().At("GFX_Tail");
    trailRen_ = FirstTrailIn(*tail_);
    collider_ = Owner().Get<Collider>();
    accPB_ = &Owner().Require<ProjectileBehavior>();
    accPB_->init();
    accPM_ = &Owner().Require<ProjectileMover>();
}

// A shot that the effects setting thins out flies and hits unseen.
void ProjectileSelfer::ShowOrThinOut() {
    // With EffectsAmount at 70, about 30 of 100 shots are hidden. SpawnDeathGFX checks the same
    // flag, so their effects and hit sounds are left out too.
    isShowGFX = !FunctionsNeeded::IsHappened(100 - Player().EffectsAmount);
    body_->SetActive(isShowGFX);
    tail_->SetActive(isShowGFX);
    // A reused object would otherwise draw a streak from where its last shot ended.
    if (trailRen_) trailRen_->Clear();
}

bool ProjectileSelfer::IsCallerTagged(SkillTags tag) const {
    return myInfo->isTriggeredBySkill && myInfo->Caller->HasTag(tag);
}

float ProjectileSelfer::FirstLifeTime() const {
    // A toxin reads its Caller without asking isTriggeredBySkill, so its definition must name a
    // skill.
    if (kind_ == Toxin) return myInfo->Caller->Parameters.at("Duration");
    if (IsCallerTagged(SkillTags::Duration)) return PlayerStats().GetTime(myInfo->Caller->functionName);
    return myInfo->DestroyAfter * (kind_ == TowerAoE ? PlayerStats().TowersAttackSpeedMultiplier.Value() : 1);
}

// The radius is in game units.
void ProjectileSelfer::CoverArea(float radius) {
    // The scale is set, not multiplied, so reuse does not add up. If a game unit were 20 world
    // units, a radius of 6 over a base of 60 would give scale 2.
    Owner().SetScale(radius * Balance::OneGameUnitToWorldUnit / myInfo->Caller->BaseArea_ToDivideOn);
}

void ProjectileSelfer::ReleaseToxin() {
    // Replaces the scale that TakeInfo may have set for an area skill.
    CoverArea(myInfo->Caller->Parameters.at("Radius"));
    for (const std::string_view name : {"Special_Toxin", "Skulls"}) {
        auto& particles = body_->At(name).Require<ParticleSystem>();
        particles.Clear();
        // Emission stops a second before the cloud ends, so the last particles can fade: a life of
        // 5 seconds emits for 4. LifeTime must therefore be known by now.
        particles.duration = LifeTime - kToxinFadeSeconds;
        particles.Play();
    }
}

void ProjectileSelfer::Expire() {
    if (IsCallerTagged(SkillTags::Duration)) {
        const std::string& skill = myInfo->Caller->functionName;
        if (FunctionsNeeded::IsHappened(PlayerStats().GetChanceToResetAfterFinishing(skill))) {
            // The age runs on and the limit moves instead. The chance is rolled again when the new
            // limit is reached, so a lucky shot can be prolonged repeatedly.
            LifeTime += PlayerStats().GetTime(skill);
            return;
        }
    }
    DestroyBullet(true, true, false);
}

// Chains are spent before pierces.
void ProjectileSelfer::MeetMonster(EnemySelfer* monster) {
    // The monster died or vanished before the contact was due. The shot flies on and spends
    // nothing.
    if (!IsAlive(monster)) return accPM_->ChangeDirection_Normal(accPM_->Heading());
    // Noted before ChainOn looks for the next target, which must not be this one.
    AlreadyHitEnemies.push_back(monster->EnemyHashcode);
    SpawnDeathGFX(false);
    if (isCountNormalHits) accPB_->TriggerSkillOnEnemy(monster);
    if (isDead) return;  // the kill ended the run

    // Each counter is lowered before its test, so its value is the number of contacts survived.
    // One chain and one pierce make three strikes: the first chains, the second pierces, the third
    // ends the shot.
    if (--RemainingChain >= 0) return ChainOn();
    if (--RemainingPierce < 0) return DestroyBullet(false, false, false);
    accPM_->ChangeDirection_Normal(accPM_->Heading());
}

// With nobody to go to, the contact stays due: the next step strikes the same monster again.
void ProjectileSelfer::ChainOn() {
    const Vec2 position = Owner().Position();
    const EnemySelfer* next = EnemiesManager::instance->GetNearestEnemy(position, AlreadyHitEnemies, false);
    if (IsAlive(next)) {
        // This only aims. A different monster standing in the way is struck first, even one from
        // the list.
        accPM_->ChangeDirection_Normal(Normalized(next->GetPosition(true, false) - position));
    } else {
        // The repeated strike lowers this to -1 and so falls through to the pierces: with one left
        // the shot flies on, with none it ends.
        RemainingChain = 0;
    }
}

void ProjectileSelfer::MeetWall(const Object& wall) {
    if (--RemainingBounce < 0) return DestroyBullet(false, true, false);
    WallBounce(wall.name);
}

bool ProjectileSelfer::Land(Vec2 position) {
    if (isDead) return false;
    SpawnDeathGFX(false);
    accPB_->OnHitAreaBehavior(position);
    if (--RemainingBounce < 0) DestroyBullet(false, true, false);
    // False also when the landing's own hit ended the run. The callers must not start another leap
    // then.
    return !isDead;
}

Routine ProjectileSelfer::FullyDestroyWithTail() {
    const float seconds = myInfo->FullyDestroyWithTailAfter;
    co_await Seconds(seconds);
    LeaveField(false);
}

// Deactivation also ends the wait for the tail.
void ProjectileSelfer::LeaveField(bool isDestroy) {
    tail_->SetActive(false);
    if (isDestroy) return Owner().DestroyNow();
    ObjectPooler::instance->ReturnObjectToPool(Owner(), poolKey_);
}
