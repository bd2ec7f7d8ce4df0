// The part of MouseAttacker that lands a strike.

#include <climits>

#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "run/attacks/mouse_attacker.h"
#include "run/automator_bot.h"
#include "run/combat_rolls.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"

namespace {

constexpr float kPauseBetweenHits = 0.1f;
constexpr std::size_t kMostTargetsForPauses = 4;
constexpr int kMostVolleysPerStrike = 5;
constexpr float kVolleyPush = 50;
constexpr float kHitEffectSeconds = 2;
constexpr float kShockwaveSeconds = 0.5f;

// The first 30 volleys of a run are certain to be heard, those up to the 100th at 65 percent,
// those up to the 200th at 40, and later ones at 25.
constexpr SoundThinning kChanceToPlayHitSound[] = {{30, 100}, {100, 65}, {200, 40}, {INT_MAX, 25}};

DamageData StrikeDamage(bool isRaged) {
    const PlayerStatsData& stats = PlayerStats();
    // Rage never weakens a strike: a multiplier of 0.5 counts as 1.
    const float rage = isRaged ? std::max(stats.RagedMouseDamageMultiplier.Value(), 1.0f) : 1;
    return stats.DamageCalculation("mouse", "damage1", stats.MouseAttack_DamageMultiplier.Value() * rage);
}

// The idle areas' is faint, so that the pointer's own ring stands out among many of them.
void ShowShockwave(Vec2 center, float radius, bool isPointer, bool isRaged) {
    const char* pointerEffect = isRaged ? "MouseRagedStrikeEffect" : "MouseStrikeEffect";
    // The effect is scaled like the ring, so a radius of 90 gives 1.5.
    FXManager::instance->SpawnGFX(isPointer ? pointerEffect : "IdleStrikeEffect", center, kShockwaveSeconds,
                                  Vec2(radius / MouseAttacker::SizeToGameUnitRatio), 0, true);
}

void Hit(EnemySelfer* enemy, const DamageData& hit, bool isOriginalHit, bool isShowEffect, bool isForceSound) {
    // A strike is spread over several frames, and the monster may be gone when its turn comes.
    if (!enemy) return;
    enemy->TakeDamage(hit, isOriginalHit, true, isForceSound);
    FXManager::instance->SpawnGFX("MouseHitEffect", enemy->GetPosition(true, false), kHitEffectSeconds, kKeepScale, 0,
                                  isShowEffect);
}

}  // namespace

MouseAttacker::Strike MouseAttacker::BeginStrike(int index) const {
    const MouseAttack& area = MouseAttacks[index];
    const bool isPointer = index == kPointerArea;
    const Vec2 center = area.MouseIndicator->Position();
    // The same product that sizes the ring, without the division by 60, so what is hit matches
    // what the ring shows when fully grown.
    const float radius = area.AreaFactor() * PlayerStats().MouseRadius.Value() * Balance::OneGameUnitToWorldUnit;
    const std::vector<EnemySelfer*> targets = EnemiesManager::instance->GetEnemiesInCircle(center, radius, -1);
    // The targets become handles because the raw pointers could outlive their monsters during the
    // pauses. The second hit is rolled once here, so it comes for all the monsters of a strike or
    // for none.
    Strike strike{.targets = {targets.begin(), targets.end()},
                  .isRaged = area.isRaged,
                  .isTwice = RollSecondHit(),
                  .hit = StrikeDamage(area.isRaged),
                  .isShowEffect = FunctionsNeeded::IsHappened(Player().EffectsAmount) || isPointer,
                  .isForceSound = isPointer};
    if (strike.isShowEffect) ShowShockwave(center, radius, isPointer, area.isRaged);
    if (isPointer)
        FXManager::instance->PlaySound(targets.empty() ? "MouseAttackFireSound_NoHit" : "MouseAttackFireSound", true);
    return strike;
}

// The strike is taken by value so that it lives in the coroutine itself; a reference to the
// caller's temporary would dangle after the first pause.
Routine MouseAttacker::DealDamage(Strike strike) {
    for (const Handle<EnemySelfer>& enemy : strike.targets) {
        HitTarget(enemy, strike);
        const bool isVolleyDue = FunctionsNeeded::IsHappened(PlayerStats().ChanceToFireMouseProjectile.Value());
        // A volley that is due but not fired skips the pause, and the next monster is hit in the
        // same frame.
        if (isVolleyDue && !TryFireVolley(enemy, strike)) continue;
        // Up to 4 monsters are hit 0.1 s apart. With 5 or more, or once the run is over, the wait
        // is a single frame, so that a large strike does not drag on.
        const bool isHurried = strike.targets.size() > kMostTargetsForPauses || !IsRunStarted();
        const Seconds pause = isHurried ? NextFrame() : Seconds(kPauseBetweenHits);
        co_await pause;
    }
    AutomatorBot::instance->MouseDealtAttack();
}

void MouseAttacker::HitTarget(EnemySelfer* enemy, const Strike& strike) {
    if (strike.isTwice) {
        // A routine of its own lets the loop over the targets go on while the second hit waits.
        StartRoutine(TwiceHit(enemy, strike.hit, strike.isShowEffect, strike.isForceSound));
    } else {
        Hit(enemy, strike.hit, true, strike.isShowEffect, strike.isForceSound);
    }
}

Routine MouseAttacker::TwiceHit(Handle<EnemySelfer> enemy, DamageData dd, bool isShowEffect, bool isForceSound) {
    Hit(enemy, dd, true, isShowEffect, isForceSound);
    co_await Seconds(kSecondHitDelay);
    // Unlike the rest of a strike, a second hit does not outlive the run.
    if (IsRunStarted()) Hit(enemy, dd, false, isShowEffect, isForceSound);
}

bool MouseAttacker::TryFireVolley(const EnemySelfer* from, Strike& strike) {
    // At a chance of 100 percent, a strike on 20 monsters still fires no more than 5 volleys.
    if (!from || !IsRunStarted() || strike.volleys >= kMostVolleysPerStrike) return false;
    // Counted before a target is sought, so an attempt that finds none uses up one of the 5.
    ++strike.volleys;
    // The roll reads the count before this volley is added, so the first volley of a run is judged
    // by 0.
    if (isPlayHitSound()) FXManager::instance->PlaySound(mouseProjectile->functionName + "_FireSound", false);
    SaturatingAdd(HowManyTimesHitSoundPlayed);
    const EnemySelfer* target = EnemiesManager::instance->GetRandomEnemy();
    if (!IsAlive(target)) return false;
    FireVolley(from->GroundPosition(), target->GroundPosition(), strike.isRaged);
    return true;
}

void MouseAttacker::FireVolley(Vec2 from, Vec2 target, bool isRaged) const {
    const PlayerStatsData& stats = PlayerStats();
    // A calm strike does not roll at all, and a raged one may still fire the plain projectile.
    const bool isRagedShot =
        isRaged && FunctionsNeeded::IsHappened(stats.RagedMouseChanceToFireRagedProjectile.Value());
    // The stat holds only the extra projectiles, so a value of 2 fires 3.
    ProjectilesManager::instance->FireProjectile(
        from, target, isRagedShot ? mouseRagedProjectile : mouseProjectile, MultipleProjectileFormation::GMP,
        ToInt(stats.MouseProjectile_AdditionalProjectiles.Value() + 1.0), kVolleyPush, true);
}

bool MouseAttacker::isPlayHitSound() const {
    return RollThinnedSound(kChanceToPlayHitSound, HowManyTimesHitSoundPlayed);
}
