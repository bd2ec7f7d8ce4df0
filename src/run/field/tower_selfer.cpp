/*
 * Runs one tower from its placing to its last shot. TakeInfo resets the pooled object, and
 * BuildTower opens the gate that Update checks before it lets the attack timer run. When the timer
 * reaches AttackInterval, AttackFunction plays a tween sequence whose callback calls Shoot, and
 * Shoot picks the firing method by the functionName in myInfo. Two counters feed back into this
 * loop: ProjectilesFired retires a circle tower, and KillsByThisTower shortens the interval.
 * TakeInfo needs the children, colour and scale that Awake has stored.
 */
#include "run/field/tower_selfer.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "run/field/field_gold.h"
#include "run/field/tower_bursts.h"
#include "run/field/tower_names.h"
#include "run/field/towers_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/repeats.h"
#include "run/services/fx_manager.h"

REGISTER_COMPONENT(TowerSelfer);
REGISTER_COMPONENT(TowerCircleProjectileSelfer);

namespace {

constexpr float kFirstAttackDelay = 0.5f;
// Keeps the timer's start finite even when an attack rate of zero makes the interval infinite.
constexpr float kLongestHeadStart = 100;
constexpr float kGreatestKillSpeedUp = 5;
constexpr float kUnbuiltAlpha = 0.5f;

constexpr Color kWindUpColor{1, 1, 1.2f, 1};
constexpr Color kShotColor{1.3f, 1.1f, 0.9f, 1};
constexpr float kRecoilDegrees = 6;

constexpr float kShotPush = 25;
constexpr float kOrbitRadius = 200;
constexpr float kPierceReach = 1000;
constexpr float kQuickRange = 6000;

constexpr float kBuildEffectSeconds = 3;
constexpr float kDustSeconds = 3.5f;
constexpr float kDustScale = 27;

// Both the volley and the limit in IsSpent come from here, so they follow the same number.
int BladesOfARing() {
    return BoundedRepeats(PlayerStats().NumberOfProjectilesOfCircle.Value());
}

}  // namespace

// Colour and scale are read here before SetBuilt or an attack changes them; each later reset goes
// back to these values.
void TowerSelfer::Awake() {
    myGFXTrans_ = Owner().At("GFX");
    towerRenderer_ = myGFXTrans_->Require<SpriteRenderer>();
    firePoint_ = Owner().At("FirePoint");
    buildCanvas_ = firePoint_->At("BuildCanvas");
    highlightGO_ = buildCanvas_->At("BuildTowerPrefab/Highlight");
    originalColor_ = towerRenderer_->color;
    originalScale_ = myGFXTrans_->Scale();
}

// A shot that is still winding up must not go off once the run is over.
void TowerSelfer::OnDisable() {
    attack_.Kill();
}

void TowerSelfer::TakeInfo() {
    ProjectilesFired = 0;
    KillsByThisTower = 0;
    // The kill count must be zero by now, since AttackInterval reads it. With an interval of 2
    // seconds the timer starts at 1.5, so the first attack comes half a second after building; an
    // interval of 0.4 is clamped to a start of 0 and is waited out in full. Time spent unbuilt
    // does not count, because Update returns before it adds any.
    AttackTimer = std::clamp(AttackInterval() - kFirstAttackDelay, 0.0f, kLongestHeadStart);
    towerRenderer_->order = DrawOrderAt(Owner().Position().y);
    // An attack that OnDisable cut short can leave the picture scaled or tilted. SetBuilt below
    // puts the colour right.
    myGFXTrans_->SetScale(originalScale_);
    myGFXTrans_->SetAngle(0);
    highlightGO_->SetActive(false);
    SetBuilt(false);
    if (PlayerStats().TowersSpawnAutomatically.Value() > 0) BuildTower();
}

void TowerSelfer::BuildTower() {
    // Must come before the manager's check, which searches for towers whose isBuilt is still
    // false.
    SetBuilt(true);
    TowersManager::instance->CheckIfTowerIsBuilt_ForAutomatorBot();
    FXManager& effects = *FXManager::instance;
    effects.PlayUIClickSound();
    effects.SpawnGFX("BuildTowerFX", firePoint_->Position(), kBuildEffectSeconds, {1, 1}, 0, true);
    effects.PlaySound("BuildTowerSound", true);
}

void TowerSelfer::SetBuilt(bool isNowBuilt) {
    isBuilt = isNowBuilt;
    towerRenderer_->color = isBuilt ? originalColor_ : originalColor_.WithAlpha(kUnbuiltAlpha);
    buildCanvas_->SetActive(!isBuilt);
}

// Amounts of zero or less are ignored, so a kill report cannot lower the count and slow the tower.
void TowerSelfer::RegisterKill(int amount) {
    if (amount > 0) SaturatingAdd(KillsByThisTower, amount);
}

// Each kill adds a percentage to the speed. At 0.5 percent per kill, 100 kills give a factor of
// 1.5, so 0.8 attacks per second become 1.2 and the interval about 0.83 seconds. The factor stops
// at 5, here after 800 kills, and never falls below 1.
float TowerSelfer::AttackInterval() const {
    const float percent = PlayerStats().Tower_AttackSpeedPerKill.Value() * static_cast<float>(KillsByThisTower);
    const float speedUp = std::clamp(1 + percent / 100, 1.0f, kGreatestKillSpeedUp);
    return 1 / (myInfo->AttacksPerSecond * (PlayerStats().TowersAttackSpeedMultiplier.Value() * speedUp));
}

void TowerSelfer::Update() {
    if (!isBuilt || IsSpent()) return;
    AttackTimer += Time::deltaTime;
    if (AttackTimer < AttackInterval()) return;
    // Time beyond the interval is dropped, so a long frame gives one attack and not several.
    AttackTimer = 0;
    AttackFunction();
}

// A circle tower has one volley, which then stays in orbit.
bool TowerSelfer::IsSpent() const {
    return myInfo->functionName == TowerNames::kCircle && ProjectilesFired >= BladesOfARing();
}

void TowerSelfer::AttackFunction() {
    // The shot that this lets off may be the tower's last, or the run's.
    attack_.Kill(true);
    if (!IsActive() || IsSpent()) return;
    Object& graphics = *myGFXTrans_;
    const float recoil = Random::Looks().Range(-kRecoilDegrees, kRecoilDegrees);
    // The shot leaves 0.08 seconds after the timer fires, between wind-up and recoil; the whole
    // sequence lasts 0.35 seconds. A tower with a shorter interval finishes the running sequence
    // early through the Kill above. Scales are taken from originalScale_ and not from the current
    // scale, so repeated attacks do not make the picture drift.
    attack_ = Tween::Sequence(graphics)
                  .Append(Tween::Scale(graphics, originalScale_ * 0.93f, 0.08f).SetEase(Ease::InQuad))
                  .Join(Tween::Tint(*towerRenderer_, kWindUpColor, 0.08f))
                  .AppendCallback([this] { Shoot(); })
                  .Append(Tween::Scale(graphics, originalScale_ * 1.05f, 0.12f).SetEase(Ease::OutBack))
                  .Join(Tween::PunchRotation(graphics, recoil, 0.12f, 8, 0.5f))
                  .Join(Tween::Tint(*towerRenderer_, kShotColor, 0.06f))
                  .Append(Tween::Scale(graphics, originalScale_, 0.15f).SetEase(Ease::OutElastic))
                  .Join(Tween::Tint(*towerRenderer_, originalColor_, 0.15f));
}

void TowerSelfer::Shoot() {
    // Kinds are matched by name. A name that is not in this table fires nothing, though the count
    // below still grows.
    static constexpr std::pair<std::string_view, void (TowerSelfer::*)(Vec2)> kShots[] = {
        {TowerNames::kAoE, &TowerSelfer::ShootAoE},     {TowerNames::kCircle, &TowerSelfer::ShootCircle},
        {TowerNames::kGold, &TowerSelfer::ShootGold},   {TowerNames::kPierce, &TowerSelfer::ShootPierce},
        {TowerNames::kQuick, &TowerSelfer::ShootQuick},
    };
    for (const auto& [kind, shoot] : kShots) {
        if (kind == myInfo->functionName) (this->*shoot)(firePoint_->Position());
    }
    // Comes on top of the blades that ShootCircle has added: a ring of eight leaves the count at
    // 9.
    SaturatingAdd(ProjectilesFired);
}

void TowerSelfer::ShootAoE(Vec2 origin) {
    RaiseFiringDust();
    if (const EnemySelfer* target = EnemiesManager::instance->GetFarthestEnemy(origin, {}, false)) {
        ProjectilesManager::instance->FireProjectile(
            origin, target->GroundPosition(), myInfo->projectileInfo, MultipleProjectileFormation::Circular,
            PlayerStats().TowerAoE_NumberOfProjectiles.Value(), kShotPush, true, this);
    }
    TowerBursts::ExpandingRing(*towerRenderer_, origin);
}

void TowerSelfer::ShootCircle(Vec2 origin) {
    RaiseFiringDust();
    // Read once, so that the ring and the tally agree.
    const int count = BladesOfARing();
    FireRing(origin, count);
    SaturatingAdd(ProjectilesFired, count);
    TowerBursts::CircularBurst(*towerRenderer_, origin);
}

// One request, like any other burst: taken one by one, a ring of eight would throttle itself and keep the gap.
void TowerSelfer::FireRing(Vec2 center, int count) {
    ProjectilesManager& projectiles = *ProjectilesManager::instance;
    float damageMultiplier = 0;
    // The call fills in the damage multiplier, which all blades then share. A refusal leaves out
    // the whole ring.
    if (!projectiles.TryConsumeFireSlot(myInfo->projectileInfo, damageMultiplier)) return;
    for (int i = 0; i < count; ++i) {
        // Spreads the blades evenly: eight of them stand 45 degrees apart, and the one with index
        // 2 stands at 90. A count of zero skips the loop, and with it the division.
        const Vec2 outward = UnitVector(360 / static_cast<float>(count) * static_cast<float>(i) * kDegToRad);
        projectiles.FireSingleProjectile(center + outward * kOrbitRadius, center, -outward, myInfo->projectileInfo,
                                         true, damageMultiplier, this);
    }
}

// Needs no enemy and fires no projectile: the attack itself pays the gold.
void TowerSelfer::ShootGold(Vec2 origin) {
    EarnFieldGold(PlayerStats().TowerGold_GoldMultiplier.Value(), origin);
    FXManager::instance->PlayGeneralSound(GeneralSounds::gold_gain_one);
    TowerBursts::GoldSparkle(*towerRenderer_, origin);
}

void TowerSelfer::ShootPierce(Vec2 origin) {
    RaiseFiringDust();
    TowerBursts::PiercingBeam(*towerRenderer_, origin);
    const EnemySelfer* target = EnemiesManager::instance->GetFarthestEnemy(origin, {}, false);
    if (!target) return;
    // The target gives only the direction; the aim point is 1000 units away however near the
    // target is. A target at (30, 40) from the tower gives (600, 800), and the shot behind goes
    // towards (-600, -800).
    const Vec2 reach = Normalized(target->GroundPosition() - origin) * kPierceReach;
    FireOne(origin, origin + reach);
    if (FunctionsNeeded::IsHappened(static_cast<float>(PlayerStats().TowerPierce_ChanceToFireBehind.Value())))
        FireOne(origin, origin - reach);
}

void TowerSelfer::ShootQuick(Vec2 origin) {
    RaiseFiringDust();
    const EnemySelfer* target = EnemiesManager::instance->GetNearestEnemy(origin, kQuickRange, {}, false);
    if (target) FireOne(origin, target->GroundPosition());
}

void TowerSelfer::RaiseFiringDust() const {
    FXManager& effects = *FXManager::instance;
    // The sound goes with the effect: when no dust is spawned, the shot makes no firing sound
    // either.
    if (effects.SpawnGFX("FiringDust", firePoint_->Position(), kDustSeconds, Vec2(kDustScale), 0, false))
        effects.PlaySound("TowerFireSound", true);
}

void TowerSelfer::FireOne(Vec2 from, Vec2 target) {
    ProjectilesManager::instance->FireProjectile(from, target, myInfo->projectileInfo, MultipleProjectileFormation::GMP,
                                                 1, kShotPush, true, this);
}
