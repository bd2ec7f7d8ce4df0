/*
 * Carries a pooled monster through its lives: it pops in, walks, flinches, takes a debuff, shrinks
 * away when dead and goes back to the pool. TakeInfo begins a life and DeathAnimationFinished ends
 * it, and since the same object is used again, what one life changes has to be undone by one of
 * the two. Walking is left to the rigid body's velocity, with Update watching for the arrival.
 * Animations go through ChangeAnimation, which may refuse them, and the skeleton's completion
 * events lead from hurt back to idle and from death to shrinking.
 */
#include "run/monsters/enemy_selfer.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/stage_table.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(EnemySelfer);

namespace {

constexpr float kPopInSeconds = 0.25f;
constexpr float kShinySlimeScale = 1.25f;
constexpr float kAimSpread = 20;
constexpr float kArrivalDistance = 10;
constexpr float kShrinkSeconds = 0.18f;

constexpr float HURT_ANIM_COOLDOWN = 0.18f;
constexpr float kHurtSpeed = 1.5f;
constexpr float kIdleSpeed = 0.7f;
constexpr StageRow kDeathSpeeds[] = {{1, 1.76f}, {10, 2.5f}, {20, 4}, {30, 7}};

constexpr Color kOreFlashColor{1, 0.6f, 0.6f, 1};
constexpr float kOreFlashScale = 1.2f;

struct Debuff {
    std::string_view name;  // also the pool key of its effect
    bool EnemySelfer::*flag;
};

// A row's position is also its index in debuffEffects_, which holds 4, so a new row needs a larger
// array there.
constexpr Debuff kDebuffs[] = {
    {"DebuffFX_DamageTaken", &EnemySelfer::isDebuffed_DamageTaken},
    {"DebuffFX_GoldDropped", &EnemySelfer::isDebuffed_GoldDropped},
    {"DebuffFX_CallsSkill", &EnemySelfer::isDebuffed_CallsSkill},
    {"DebuffFX_SpawnShiny", &EnemySelfer::isDebuffed_SpawnShiny},
};
const Vec2 kDebuffEffectOffset{0, -15};

float SpeedOf(Animations animation) {
    if (animation == Animations::death) return AtCurrentStage(kDeathSpeeds);
    if (animation == Animations::hurt) return kHurtSpeed;
    return animation == Animations::idle ? kIdleSpeed : 1;
}

bool IsRepeating(Animations animation) {
    return animation == Animations::idle || animation == Animations::walk;
}

// Monsters are drawn facing left.
Vec2 Facing(Vec2 scale, bool isRight) {
    return {isRight ? -std::abs(scale.x) : std::abs(scale.x), scale.y};
}

}  // namespace

// Looks up the parts in the first life alone, which also keeps the animation events from being
// subscribed twice. A shrink left over from the last life is killed before the reset, or its end
// would send the new monster back to the pool.
void EnemySelfer::TakeInfo() {
    EnemyHashcode = Owner().Id();
    if (!MyGFXTrans) CacheParts();
    smallSizing_.Kill();
    ResetValues(true);
    RefreshDrawOrder();
}

void EnemySelfer::CacheParts() {
    MyRB = Owner().Require<RigidBody>();
    MyCol = Owner().Require<Collider>();
    MyGroundTrans = Owner();
    MyGFXTrans = Owner().At("GFX");
    MyCenterTrans = Owner().At("Center");
    // The drawing's full size, to be read before PopIn first sets the scale to 0.
    baseGFXScale_ = MyGFXTrans->Scale();
    drawing_ = MyGFXTrans->Require<Drawable>();
    oreRenderer_ = MyGFXTrans->Get<SpriteRenderer>();
    monsterAnimator_ = MyGFXTrans->Get<Skeleton>();
    walkSoundName_ = fmt::format("EnemyWalkSound_{}", EnumName(enemyType));
    deathSoundName_ = fmt::format("EnemyDeathSound_{}", EnumName(enemyType));
    if (!monsterAnimator_) return;
    monsterAnimator_->onEvent.Subscribe(this, &EnemySelfer::OnAnimationEvent);
    monsterAnimator_->onComplete.Subscribe(this, &EnemySelfer::OnAnimationComplete);
}

// isDead and currentAnimation_ are cleared before the idle animation is asked for: CanPlay refuses
// it to a dead monster and to one already idling. Dropping the postponed kill keeps Update from
// killing the new life for a hit on the old one.
void EnemySelfer::ResetValues(bool IsResetStats) {
    isDead = isMoving = isStopUntillNextRun = isDoingHurtAnimation_ = false;
    postponedKillSource_.reset();
    currentAnimation_.reset();
    nextHurtAllowedAt_ = 0;
    if (IsResetStats) myStats.InitEnemyStats(isBoss && enemyType == EnemyType::Ghost);
    StopAllRoutines();
    CancelInvokes();
    MyHealthBar.Hide();
    MyCol->SetEnabled(true);
    ChangeAnimation(Animations::idle, true);
    PopIn();
}

void EnemySelfer::PopIn() {
    // Undoes the shrink to 0 and the larger size of a shiny slime. ChangeSkin therefore has to
    // follow TakeInfo, not come before it.
    Owner().SetScale(1);
    baseGFXScale_ = Facing(baseGFXScale_, Random::Range(0, 2) == 1);
    RestDrawing();
    MyGFXTrans->SetScale(0);
    swell_ = Tween::Scale(*MyGFXTrans, baseGFXScale_, kPopInSeconds).SetEase(Ease::OutBack);
}

// The tweens are killed first, or they would go on writing over the scale, place and colour set
// here.
void EnemySelfer::RestDrawing() {
    swell_.Kill();
    shake_.Kill();
    MyGFXTrans->SetScale(baseGFXScale_);
    MyGFXTrans->SetLocalPosition({0, 0});
    drawing_->color = kWhite;
}

void EnemySelfer::ChangeSkin(int id) {
    SkinID = id;
    if (oreRenderer_) oreRenderer_->sprite = id != 0 ? RichOreSprite : NormalOreSprite;
    if (monsterAnimator_) monsterAnimator_->SetSkin("Skin" + std::to_string(id));
    const bool isShinySlime = enemyType == EnemyType::Slime && id != 0 && !RunManager::instance->IsBossRun;
    if (isShinySlime) Owner().SetScale(kShinySlimeScale);
}

void EnemySelfer::Update() {
    // A kill put off by DieUnlessOverloaded is tried again here each frame until it goes through.
    if (postponedKillSource_ && !isDead) DieUnlessOverloaded(*postponedKillSource_);
    if (isDead) return;
    if (isMoving && HasArrived()) StopWalking();
    if (isMoving) RefreshDrawOrder();
    MyHealthBar.Flush(myStats);
}

void EnemySelfer::RefreshDrawOrder() {
    drawing_->order = DrawOrderAt(MyGFXTrans->Position().y);
}

Vec2 EnemySelfer::GetPosition(bool isRandomize, bool isGround) const {
    const Vec2 position = isGround ? GroundPosition() : MyCenterTrans->Position();
    return isRandomize ? position + Random::InsideUnitCircle() * kAimSpread : position;
}

float EnemySelfer::GetHealthPercentage() const {
    return static_cast<float>(myStats.CurrentHealth() / myStats.Health.Value());
}

// A stop takes effect at once, whereas a walk starts after WaitTime, so isDead is checked again
// after the wait. Ore and treasure chests take neither order.
Routine EnemySelfer::MoveStopEnemy(bool isMove, Vec2 PosToMove, float WaitTime) {
    const bool isRooted = enemyType == EnemyType::TreasureChest || enemyType == EnemyType::Ore;
    if (isRooted || (isMove && isStopUntillNextRun)) co_return;
    if (!isMove) co_return StopWalking();
    co_await Seconds(WaitTime);
    if (!isDead) StartWalking(PosToMove);
}

void EnemySelfer::StartWalking(Vec2 target) {
    const Vec2 direction = Normalized(target - GroundPosition());
    isMoving = true;
    PosToMoveToward = target;
    MyRB->velocity = direction * movementSpeed;
    // Turning changes the base scale, and RestDrawing then puts it on the drawing, cutting short a
    // pop-in that is still running.
    baseGFXScale_ = Facing(baseGFXScale_, direction.x >= 0);
    RestDrawing();
    ChangeAnimation(Animations::walk, true);
    RefreshDrawOrder();
}

void EnemySelfer::StopWalking() {
    isMoving = false;
    MyRB->velocity = {0, 0};
    ChangeAnimation(Animations::idle, true);
    RefreshDrawOrder();
}

// One long frame can carry it right past its target.
bool EnemySelfer::HasArrived() const {
    const Vec2 toTarget = PosToMoveToward - GroundPosition();
    // The product turns negative once the target lies behind: with a velocity of 50 to the right
    // and the monster 30 past the target, it is -30 * 50 = -1500.
    return Length(toTarget) <= kArrivalDistance || Dot(toTarget, MyRB->velocity) < 0;
}

void EnemySelfer::ForceStop(float) {
    if (isMoving) StopWalking();
}

// Without a skeleton nothing plays. A new hurt waits for the running one to end and for the
// cooldown, so fast hits do not restart it over and over; idle and walk are not restarted while
// they already play.
bool EnemySelfer::CanPlay(Animations animation) const {
    if (!monsterAnimator_ || (isDead && animation != Animations::death)) return false;
    if (animation == Animations::hurt) return !isDoingHurtAnimation_ && Time::now >= nextHurtAllowedAt_;
    return !IsRepeating(animation) || animation != currentAnimation_;
}

void EnemySelfer::ChangeAnimation(Animations AnimationName, bool IsLoop) {
    if (!CanPlay(AnimationName)) return;
    currentAnimation_ = AnimationName;
    isDoingHurtAnimation_ = AnimationName == Animations::hurt;
    if (isDoingHurtAnimation_) nextHurtAllowedAt_ = Time::now + HURT_ANIM_COOLDOWN;
    monsterAnimator_->timeScale = SpeedOf(AnimationName);
    // Death and hurt play once even when the caller passes true for IsLoop.
    monsterAnimator_->SetAnimation(EnumName(AnimationName), IsLoop && IsRepeating(AnimationName));
}

void EnemySelfer::OnAnimationEvent(std::string_view eventName) {
    if (eventName == "Footstep") FXManager::instance->PlaySound(walkSoundName_, false);
}

void EnemySelfer::OnAnimationComplete(std::string_view) {
    if (currentAnimation_ == Animations::death) StartSmallSizing();
    if (currentAnimation_ == Animations::hurt && !isMoving) ChangeAnimation(Animations::idle, true);
    isDoingHurtAnimation_ = false;
}

void EnemySelfer::Flinch() {
    if (!oreRenderer_) return ChangeAnimation(Animations::hurt, true);
    RestDrawing();
    // Tint and swelling run together, 0.1 seconds up and 0.2 down, as long as the shake below.
    swell_ = Tween::Sequence(*MyGFXTrans)
                 .Append(Tween::Tint(*oreRenderer_, kOreFlashColor, 0.1f))
                 .Join(Tween::Scale(*MyGFXTrans, baseGFXScale_ * kOreFlashScale, 0.1f))
                 .Append(Tween::Tint(*oreRenderer_, kWhite, 0.2f))
                 .Join(Tween::Scale(*MyGFXTrans, baseGFXScale_, 0.2f))
                 .SetEase(Ease::OutQuad);
    shake_ = Tween::ShakePosition(*MyGFXTrans, 0.3f, 0.3f);
}

void EnemySelfer::StartSmallSizing() {
    if (monsterAnimator_) monsterAnimator_->SetEnabled(false);
    smallSizing_.Kill();
    smallSizing_ = Tween::Scale(Owner(), 0, kShrinkSeconds).SetEase(Ease::OutQuint).OnComplete([this] {
        DeathAnimationFinished(false, false);
    });
}

void EnemySelfer::DeathAnimationFinished(bool, bool isDestroy) {
    RemoveAllDebuffs();
    smallSizing_.Kill();
    if (monsterAnimator_) monsterAnimator_->SetEnabled(true);
    ObjectPooler::instance->ReturnObjectToPool(Owner(), MonsterKind{enemyType, SkinID, isBoss}.PoolKey(), isDestroy);
}

void EnemySelfer::AddDebuff(std::string_view debuffName) {
    if (isDead || isCountedAsDebuffed) return;
    const auto debuff = std::ranges::find(kDebuffs, debuffName, &Debuff::name);
    if (debuff != std::end(kDebuffs)) {
        this->*debuff->flag = true;
        Handle<Object>& effect = debuffEffects_[debuff - kDebuffs];
        // Taken from the pool once, then kept on this monster and just switched on and off in
        // later lives.
        if (!effect) effect = ObjectPooler::instance->GiveMeObject(debuffName, &Owner(), kDebuffEffectOffset, true);
        effect->SetActive(true);
    }
    isCountedAsDebuffed = true;
    EnemiesManager::instance->NotifyEnemyFirstDebuffed();
}

void EnemySelfer::RemoveAllDebuffs() {
    // The exchange lets the manager's count fall once for each time this monster raised it, even
    // if this runs twice.
    if (std::exchange(isCountedAsDebuffed, false)) EnemiesManager::instance->NotifyEnemyDebuffsCleared();
    for (const Debuff& debuff : kDebuffs) this->*debuff.flag = false;
    for (Object* effect : debuffEffects_) {
        if (effect) effect->SetActive(false);
    }
}
