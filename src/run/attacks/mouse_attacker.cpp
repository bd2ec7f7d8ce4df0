/*
 * Charges each attack area, lets it strike when full and then prepares its next strike. Index 0 is
 * the pointer's own area, which lasts from run to run; the idle areas behind it are taken from a
 * pool on a timer and go back after their last strike or at the end of the run. Areas are passed
 * by index, since adding or erasing one can move the others in the vector. AwakeMe must come
 * before StartRun, which expects the pointer's area to exist.
 */
#include "run/attacks/mouse_attacker.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/helpers/interface_helpers.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/hooks.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/repeats.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"
#include "shell/animators/breather.h"

REGISTER_COMPONENT(MouseAttacker);

namespace {

constexpr std::string_view kIdleIndicator = "MouseIndicatorPrefab";
constexpr float kIdleCooldownFloor = 0.1f;  // no idle areas unless their cooldown is longer
constexpr int kLastForgivingStage = 2;
constexpr float kForgivenCharge = 0.7f;

float ChargePeriod() {
    // The seconds that one charge takes: an attack speed of 4 gives 0.25.
    return 1 / PlayerStats().MouseAttackSpeed.Value();
}

void SetBreathing(Object& indicator, bool isBreathing) {
    Breather& breather = indicator.Require<Breather>();
    breather.SetEnabled(isBreathing);
    if (!isBreathing) breather.StopBreathing();
}

}  // namespace

void MouseAttacker::AwakeMe() {
    if (!RegisterInstance()) return;
    MouseAttack& area = MouseAttacks.emplace_back(*MouseIndicator, *FullSizeTransform, *ExpanderTransform);
    // Taken before any rage has recoloured the area. The idle areas use these as their calm
    // colours too.
    defaultFullSizeColor_ = area.FullSizeSpriteRenderer->color;
    defaultExpanderColor_ = area.ExpanderSpriteRenderer->color;
    Hooks().ChangeMouseSize = [this] { ChangeMouseSize(kPointerArea); };
}

void MouseAttacker::StartRun() {
    idleLaunchTimer_ = 0;
    HowManyTimesHitSoundPlayed = 0;
    MouseAttack& area = MouseAttacks[kPointerArea];
    area.attackTimer = 0;
    area.MouseIndicator->SetActive(true);
    SetRaged(area, false);
    ChangeMouseSize(kPointerArea);
}

// Idle areas go from the back, so the pointer's area keeps index 0 and is only hidden.
void MouseAttacker::EndRun() {
    while (LastArea() > kPointerArea) RemoveAMouseAttack(LastArea());
    MouseAttacks[kPointerArea].CleanupAnimation();
    MouseIndicator->SetActive(false);
}

void MouseAttacker::Update() {
    if (!IsRunStarted()) return;
    FollowPointer();
    LaunchIdleAreasOnTimer();
    // Backwards, because an area may go in its own step. A strike that ends the run takes all idle areas with it.
    for (int index = LastArea(); index >= 0 && IsRunStarted(); --index) MouseAttackFunction(index);
}

bool MouseAttacker::IsForgiveTimer() const {
    // At one attack per second, the charge must have passed 0.7 s.
    return Player().MonstersLevel <= kLastForgivingStage &&
           MouseAttacks[kPointerArea].attackTimer / ChargePeriod() > kForgivenCharge;
}

void MouseAttacker::ChangeMouseSize(int index) {
    // A radius of 120 world units gives a scale of 120 / 60 = 2.
    FullSizeValue = PlayerStats().MouseRadius.Value() * Balance::OneGameUnitToWorldUnit / SizeToGameUnitRatio;
    MouseAttacks[index].ResizeRing(FullSizeValue);
}

void MouseAttacker::LaunchNewMouseAttack(Vec2 Position) {
    Object& indicator = ObjectPooler::instance->GiveMeObject(kIdleIndicator, &Owner(), Position, false);
    MouseAttack& area = MouseAttacks.emplace_back(indicator, indicator.At("FullSize"), indicator.At("Expander"));
    // The ring then grows out of nothing, whatever size a pooled object had when it was returned.
    area.FullSizeTransform->SetScale(0);
    // Rage comes before the size, because the ring's target scale includes the rage multiplier.
    RollRage(LastArea());
    SetBreathing(indicator, !area.isRaged);
    ChangeMouseSize(LastArea());
}

void MouseAttacker::RemoveAMouseAttack(int index) {
    MouseAttack& area = MouseAttacks[index];
    area.CleanupAnimation();
    SetBreathing(*area.MouseIndicator, false);
    ObjectPooler::instance->ReturnObjectToPool(*area.MouseIndicator, kIdleIndicator);
    // Erased last, since the reference above ends with it. Later areas move down by one index,
    // which the backward loop in Update allows for.
    MouseAttacks.erase(MouseAttacks.begin() + index);
}

void MouseAttacker::FollowPointer() {
    Vec2 position;
    // Without an active pointer the area stays where it was.
    if (FunctionsNeeded::TryGetActivePointerWorldPosition(position)) MouseIndicator->SetPosition(position);
}

void MouseAttacker::LaunchIdleAreasOnTimer() {
    const float cooldown = PlayerStats().IdleMouseAttackCooldown.Value();
    if (cooldown <= kIdleCooldownFloor) return;
    idleLaunchTimer_ += Time::deltaTime;
    if (idleLaunchTimer_ < cooldown) return;
    idleLaunchTimer_ = 0;
    for (int i = 0; i < BoundedRepeats(PlayerStats().NumberOfIdleMouseAttacks.Value()); ++i) {
        const EnemySelfer* enemy = EnemiesManager::instance->GetRandomEnemy();
        if (enemy) LaunchNewMouseAttack(enemy->GroundPosition());
    }
}

void MouseAttacker::MouseAttackFunction(int index) {
    if (!Charge(MouseAttacks[index])) return;
    SaturatingAdd(Player().TotalMouseAttacks_FullGame);
    // BeginStrike copies all that the strike needs, so the routine can go on after this area has
    // been removed or has rolled new rage.
    StartRoutine(DealDamage(BeginStrike(index)));
    // If the strike ended the run, EndRun has already removed the idle areas, and the index may
    // point past the end.
    if (!IsRunStarted()) return;
    // With 3 triggers, an idle area goes right after its third strike.
    if (index != kPointerArea && ++MouseAttacks[index].TriggerCount >= PlayerStats().TriggersOfIdleMouseAttacks.Value())
        return RemoveAMouseAttack(index);
    RollRage(index);
    ChangeMouseSize(index);
}

bool MouseAttacker::Charge(MouseAttack& area) const {
    area.attackTimer += Time::deltaTime;
    const bool isCharged = area.attackTimer >= ChargePeriod();
    if (isCharged) area.attackTimer = 0;
    // Uses the same full scale as the ring, so the disc meets the ring at full charge: 0.1 s into
    // a period of 0.4 s it is a quarter of that size. On a strike the timer is already zero and
    // the disc vanishes.
    area.ExpanderTransform->SetScale(area.AreaFactor() * FullSizeValue * Clamp01(area.attackTimer / ChargePeriod()));
    return isCharged;
}

void MouseAttacker::RollRage(int index) {
    const bool isPointer = index == kPointerArea;
    const bool isRaged =
        FunctionsNeeded::IsHappened(isPointer ? PlayerStats().ChanceForMouseAttackToBeRaged.Value()
                                              : PlayerStats().ChanceForIdleMouseAttackToBeRaged.Value());
    if (isRaged && isPointer) FXManager::instance->PlaySound("RageFireSound", true);
    SetRaged(MouseAttacks[index], isRaged);
}

void MouseAttacker::SetRaged(MouseAttack& area, bool isRaged) const {
    area.SetRaged(isRaged, isRaged ? RingColors{RagedFullSizeColor, RagedExpanderColor}
                                   : RingColors{defaultFullSizeColor_, defaultExpanderColor_});
}
