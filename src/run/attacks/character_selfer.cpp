/*
 * Sends one fighter round a loop: pick a random monster, hold it in place, vanish, reappear beside
 * it and shoot until it is dead. Update drives this once JoinFight has set IsStartFight, calling
 * GetANewTarget when the target is dead or gone and AttackFunction while IsAttacking is set. The
 * skeleton reports back through its two events: one releases the arrow in mid-animation, the other
 * sets IsAttackAnimationFinished, without which no further attack starts. StartRun has to come
 * first, because Init fills the handles that the other methods use.
 */
#include "run/attacks/character_selfer.h"

#include "engine/scene/registry.h"
#include "engine/skeleton/skeleton.h"
#include "root/helpers/chance.h"
#include "root/helpers/geometry.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"

REGISTER_COMPONENT(CharacterSelfer);

namespace {

// By IsSpecialAttack. Each has an event of the same name, at which the arrow leaves.
constexpr std::array<std::string_view, 2> kAttackAnimations{"attack", "attack_special"};
// In the order of their weights.
constexpr std::array kArrows{"Archer_Poison", "Archer_Explosive", "Archer_Ice", "Archer_Normal"};

const Vec2 kHidingPlace{3000, 3000};
const Vec2 kSmokeOffset{0, 20};
constexpr float kSmokeSeconds = 1;
constexpr float kJoinSeconds = 1;
constexpr float kTeleportSeconds = 0.2f;
constexpr int kNearestStand = 300;
constexpr int kFarthestStand = 450;
constexpr int kStandScatter = 70;

constexpr float kWellRested = 100;  // seconds: longer than any pause
constexpr float kSpecialAttackChance = 50;
constexpr float kAimDistance = 1000;
constexpr float kSecondVolleyPush = 150;

bool IsUnlocked() {
    return Player().UnlockedSystems[UnlockableSystems::Heroes];
}

bool IsAttack(std::string_view name) {
    return std::ranges::count(kAttackAnimations, name) > 0;
}

}  // namespace

void CharacterSelfer::StartRun() {
    if (!IsUnlocked()) return;
    // Only the first run with the archer unlocked gets here, so the skeleton's events are
    // subscribed once and not again for each run.
    if (!characterAnimator_) Init();
    IsStartFight = false;
    Hide();
    UpdateAttackAnimationTimeScale(PlayerStats().Archer_AttackSpeed.Value());
    WeighArrows();
    StartRoutine(JoinFight());
}

void CharacterSelfer::EndRun() {
    // Without an animator no run has got past the unlock check, so gfx_ is unset too and Hide
    // would have nothing to move.
    if (!characterAnimator_) return;
    StopAllRoutines();  // an arrival under way would put him back on the field
    Hide();
    IsStartFight = IsTeleporting = false;
    StopAttacking();
}

void CharacterSelfer::Update() {
    if (!IsStartFight || !IsRunStarted() || !IsUnlocked()) return;
    // This covers a target killed by anything, not just by his own arrows, and also one that dies
    // while he is still teleporting. With no monster on the field it repeats in each frame.
    if (!IsAlive(CurrentTarget_ES)) return GetANewTarget();
    if (IsAttacking) AttackFunction();
}

// A slow attack waits out the rest of its period; a fast one plays its animation faster.
void CharacterSelfer::UpdateAttackAnimationTimeScale(float AttackPerSecond) {
    const float period = 1 / AttackPerSecond;
    for (Rhythm& rhythm : rhythms_) {
        const float length = rhythm.BaseAttackAnimationDuration;
        // At 2 attacks per second the period is 0.5 s. An animation of 0.8 s then plays at 0.8 /
        // 0.5 = 1.6 times its speed with no pause, while one of 0.3 s plays at normal speed and is
        // followed by a pause of 0.2 s.
        rhythm.AttackAnimationTimeScale = period > length ? 1 : length / period;
        rhythm.CooldownBetweenAttacks = std::max(period - length, 0.0f);
    }
}

void CharacterSelfer::GetANewTarget() {
    StopAttacking();
    CurrentTarget_ES = EnemiesManager::instance->GetRandomEnemy();
    if (CurrentTarget_ES) {
        // The place beside the monster is worked out now but used only after the teleport delay,
        // so the monster has to stay where it is.
        CurrentTarget_ES->isStopUntillNextRun = true;
        CurrentTarget_ES->ForceStop(-1);
        posToTeleportTo_ = GetPositionNextToTarget();
    }
    // A teleport still waiting for the previous target would otherwise also end in
    // AppearBesideTarget.
    teleportingCo_.Stop();
    teleportingCo_ = StartRoutine(TeleportToTarget());
}

void CharacterSelfer::StartAttacking() {
    // The finished flag must be up as well, because AttackFunction waits for it and no animation
    // is playing yet that could raise it.
    IsAttacking = IsAttackAnimationFinished = true;
    AttackTimer = kWellRested;
}

void CharacterSelfer::StopAttacking() {
    IsAttacking = IsAttackAnimationFinished = false;
}

bool CharacterSelfer::Fire() {
    // The event comes some time after the animation began, so the target may have died since.
    // FireVolley reads its position without a check of its own.
    if (!IsAlive(CurrentTarget_ES)) return false;
    const int kind = FunctionsNeeded::GetARandomFromList_Normal(projectileChance_);
    const ProjectileInfo* arrow = DatabaseManager::ProjectileDict[kArrows.at(kind)];
    const bool isDouble = FunctionsNeeded::IsHappened(PlayerStats().Well_ArcherChanceForDoubleArrows.Value());
    FireVolley(arrow, 0);
    // The second volley shares the kind of arrow but makes its own rolls for extra arrows and for
    // the shot from behind.
    if (isDouble) FireVolley(arrow, kSecondVolleyPush);
    return true;
}

void CharacterSelfer::Init() {
    gfx_ = Owner().At("GFX");
    characterAnimator_ = gfx_->Require<Skeleton>();
    characterAnimator_->onEvent.Subscribe(this, &CharacterSelfer::OnEventAnimation);
    characterAnimator_->onComplete.Subscribe(this, &CharacterSelfer::OnAnimationComplete);
    characterAnimator_->timeScale = baseTimeScale;
    targetBone_ = characterAnimator_->FindBone("target");
    for (std::size_t i = 0; i < rhythms_.size(); ++i) {
        // Read before StartRun calls UpdateAttackAnimationTimeScale, which divides these lengths
        // by the attack period.
        rhythms_[i].BaseAttackAnimationDuration = characterAnimator_->DurationOf(kAttackAnimations[i]);
    }
    StartIdleAnimation();
}

void CharacterSelfer::StartIdleAnimation() {
    if (IsAttacking) return;
    IsAttackAnimationFinished = true;
    characterAnimator_->timeScale = 1;
    characterAnimator_->SetAnimation("idle", true);
}

void CharacterSelfer::WeighArrows() {
    const float poison = PlayerStats().Archer_ChanceForPoison.Value();
    const float explosive = PlayerStats().Archer_ChanceForExplosive.Value();
    const float ice = PlayerStats().Archer_ChanceForIce.Value();
    // The order has to match kArrows, since Fire uses the drawn index there. Normal arrows take
    // what is left of 100: chances of 10, 5 and 5 leave them 80.
    projectileChance_ = {poison, explosive, ice, 100 - poison - explosive - ice};
}

Routine CharacterSelfer::JoinFight() {
    co_await Seconds(kJoinSeconds);
    IsStartFight = true;
    GetANewTarget();
}

void CharacterSelfer::Hide() {
    // Only the drawn child moves away. AppearBesideTarget brings it back by setting its local
    // position to zero.
    gfx_->SetPosition(kHidingPlace);
}

// On the side of the field's centre, or on the target itself where there is no room.
Vec2 CharacterSelfer::GetPositionNextToTarget() const {
    const PlayField& field = *EnemiesManager::instance;
    const Vec2 target = CurrentTarget_ES->GroundPosition();
    const int distance = Random::Range(kNearestStand, kFarthestStand);
    // He stands towards the centre, where there is more room. With the centre at x = 0 and a
    // distance of 350, a monster at 200 puts him at -150 and one at -200 puts him at 150.
    const float x = target.x + (target.x >= field.Trapezoid_Center.x ? -distance : distance);
    const float y = std::clamp(target.y + Random::Range(-kStandScatter, kStandScatter), field.Trapezoid_BottomLeft.y,
                               field.Trapezoid_TopLeft.y);
    // Clamping y is not enough, because the width of a trapezoid changes with its height, so x can
    // still lie outside.
    return field.IsPointInTrapezoid({x, y}) ? Vec2{x, y} : target;
}

Routine CharacterSelfer::TeleportToTarget() {
    Vanish();
    co_await Seconds(kTeleportSeconds);
    AppearBesideTarget();
}

void CharacterSelfer::Vanish() {
    // On an empty field he starts over in every frame, which must not be heard each time.
    if (std::exchange(IsTeleporting, true) && !CurrentTarget_ES) return;
    FXManager::instance->PlaySound("ArcherSmokeSound", true);
    // The smoke must be placed before Hide, which changes the position it is taken from.
    FXManager::instance->SpawnGFX("ArcherSmoke", gfx_->Position() + kSmokeOffset, kSmokeSeconds, kKeepScale, 0, false);
    Hide();
}

void CharacterSelfer::AppearBesideTarget() {
    IsTeleporting = false;
    // The monster may have gone during the delay. He then stays hidden, and Update looks for
    // another.
    if (!CurrentTarget_ES) return;
    Owner().SetPosition(posToTeleportTo_);
    gfx_->SetLocalPosition({0, 0});
    const bool isFacingRight = CurrentTarget_ES->GroundPosition().x >= posToTeleportTo_.x;
    // A negative x scale mirrors him to face right. Taking the absolute value first keeps an
    // earlier flip from being undone or doubled: 0.5 and -0.5 both become -0.5 for a target on the
    // right.
    gfx_->SetScale({std::abs(gfx_->Scale().x) * (isFacingRight ? -1 : 1), gfx_->Scale().y});
    characterAnimator_->order = DrawOrderAt(posToTeleportTo_.y);
    StartAttacking();
}

void CharacterSelfer::AttackFunction() {
    if (!IsAttackAnimationFinished) return;
    AttackTimer += Time::deltaTime;
    // Time is added only between animations, so this measures the pause and not the whole period.
    // IsSpecialAttack still names the attack just played, whose pause this is; the next kind is
    // rolled afterwards.
    if (AttackTimer < rhythms_[IsSpecialAttack].CooldownBetweenAttacks) return;
    AttackTimer = 0;
    IsAttackAnimationFinished = false;
    StartAttackAnimation();
}

void CharacterSelfer::StartAttackAnimation() {
    if (targetBone_ && CurrentTarget_ES) targetBone_->position = gfx_->ToLocal(CurrentTarget_ES->GroundPosition());
    IsSpecialAttack = FunctionsNeeded::IsHappened(kSpecialAttackChance);
    characterAnimator_->timeScale = rhythms_[IsSpecialAttack].AttackAnimationTimeScale;
    characterAnimator_->SetAnimation(kAttackAnimations[IsSpecialAttack], false);
}

void CharacterSelfer::OnEventAnimation(std::string_view eventName) {
    if (IsAttack(eventName)) Fire();
}

void CharacterSelfer::OnAnimationComplete(std::string_view animationName) {
    // The idle animation also completes, but must not count as the end of an attack.
    if (IsAttack(animationName)) IsAttackAnimationFinished = true;
}

void CharacterSelfer::FireVolley(const ProjectileInfo* arrow, float push) const {
    const float aim = FunctionsNeeded::CalculateAngle(CurrentTarget_ES->GroundPosition() - FirePoint->Position(), true);
    FireFan(arrow, aim, push);
    const float behindChance = PlayerStats().Well_ArcherChanceForShootFromBehind.Value();
    // Half a turn from the aim sends this fan directly away from the target.
    if (FunctionsNeeded::IsHappened(behindChance)) FireFan(arrow, aim + kPi, push);
}

void CharacterSelfer::FireFan(const ProjectileInfo* arrow, float radians, float push) const {
    const Vec2 bow = FirePoint->Position();
    const int count = 1 + FunctionsNeeded::IsHappened_Over100Things(PlayerStats().Archer_AdditionalProjectiles.Value());
    // A fan is given as an angle, but the call takes a point to aim at, so one is set 1000 units
    // out along that angle.
    ProjectilesManager::instance->FireProjectile(bow, bow + UnitVector(radians) * kAimDistance, arrow,
                                                 MultipleProjectileFormation::GMP, count, push, true);
}
