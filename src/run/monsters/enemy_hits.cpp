// The part of EnemySelfer that takes hits.

#include "engine/core/scene_state.h"
#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "run/combat_rolls.h"
#include "run/field/debuff_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/monsters/hit_signal.h"
#include "run/run_manager.h"
#include "run/services/floating_numbers_manager.h"
#include "run/services/fx_manager.h"

namespace {

using FunctionsNeeded::IsHappened;

constexpr double kLeastOverkillOfHealth = 0.05;
constexpr float kHighestOverkillPercent = 90;

constexpr SoundThinning ChanceToPlayHitSound[] = {{200, 100}, {350, 85}, {500, 50}, {1000, 20}, {2147483647, 8}};

// Kills refill the field and set off attacks that kill again, so nothing else bounds them. Past either limit, a
// monster without health waits for a later frame to die.
constexpr int kMostNestedKills = 32;
constexpr int kMostKillsPerFrame = 500;

struct KillLoad {
    std::uint64_t frame = 0;
    int kills = 0;
    // StartedDying calls now running inside one another.
    int depth = 0;
};
SceneState<KillLoad> killLoad;

// A stat of 50 gives 0.5; one of 150 is capped to 0.9.
double OverkillShare() {
    return std::min(PlayerStats().OverkillDamageMultiplier.Value(), kHighestOverkillPercent) / 100.0;
}

}  // namespace

// Passes overkill on in a loop, not by calling itself, so a long row of victims does not deepen
// the stack. Leaving randomizing and debuffs aside, a hit of 100 on 20 health leaves 80, and at a
// share of 0.5 the next monster takes 40. It ends when a victim survives, its kill is postponed,
// or OverkillTarget finds no one.
void EnemySelfer::TakeDamage(const DamageData& DataOfDamage, bool isOriginalHit, bool isMouseAttack,
                             bool isForceSound) {
    std::optional<double> excess = ReceiveHit(DataOfDamage, isOriginalHit && !isMouseAttack, isForceSound);
    for (EnemySelfer* victim = this; excess;) {
        victim = victim->OverkillTarget(*excess);
        if (!victim) return;
        excess = victim->ReceiveHit({*excess * OverkillShare(), false, "OverkillDamage"}, false, false);
    }
}

std::optional<double> EnemySelfer::ReceiveHit(const DamageData& hit, bool canHitTwice, bool isForceSound) {
    if (isDead) return std::nullopt;
    hit.RandomizeDamage();
    MyHealthBar.Show(myStats);
    if (!isMoving) Flinch();
    const double healthBefore = myStats.CurrentHealth();
    // Worked out before the instant-kill roll, so a monster killed by that roll with health left
    // passes nothing on: 30 damage on 40 health gives -10.
    const double excess = LoseHealth(hit.DamageAmount, isForceSound);
    RollInstantKill();
    OnMonsterHit(hit.additionalInfo, (healthBefore - myStats.CurrentHealth()) / myStats.Health.Value());
    // Less than 1 health counts as dead, so 0.4 left is a kill.
    if (myStats.CurrentHealth() >= 1) {
        if (canHitTwice) RollTwiceHit(hit);
    } else {
        MyHealthBar.Draw(myStats);
        if (Owner().IsActive()) return DieUnlessOverloaded(hit.additionalInfo) ? std::optional(excess) : std::nullopt;
    }
    RollDebuffOnHit();
    return std::nullopt;
}

// Returns the damage beyond the health there was, with the debuff's multiplier included. It is
// negative when health is left: 100 on 30 gives 70, 10 on 30 gives -20.
double EnemySelfer::LoseHealth(double amount, bool isForceSound) {
    if (isDebuffed_DamageTaken) amount *= PlayerStats().Debuff_DamageMultiplier.Value();
    const double before = myStats.CurrentHealth();
    myStats.SetCurrentHealth(before - amount);
    MyHealthBar.MarkDirty();
    if (RollThinnedSound(ChanceToPlayHitSound, HowManyTimesHitSoundPlayed) || isForceSound)
        FXManager::instance->PlaySound("EnemyHitNormal", false);
    SaturatingAdd(HowManyTimesHitSoundPlayed);
    FloatingNumbersManager::instance->GenerateFloatingNumber(amount, MyGFXTrans->Position(), "NormalDamageFloater");
    return amount - before;
}

// Comes after the hit's own damage, so the hit that brings the health below half can kill at once.
// Exactly half is spared: 100 of 200 lives on, 99 does not.
void EnemySelfer::RollInstantKill() {
    const bool isRolled = IsHappened(PlayerStats().ChanceToInstantlyKillHalfHealthEnemy.Value());
    if (isRolled && myStats.CurrentHealth() < myStats.Health.Value() / 2) myStats.SetCurrentHealth(0);
}

void EnemySelfer::RollTwiceHit(const DamageData& hit) {
    if (!RollSecondHit()) return;
    EnemiesManager::instance->ScheduleDelayedDamage(this, hit.DamageAmount, hit.additionalInfo, kSecondHitDelay);
}

void EnemySelfer::RollDebuffOnHit() {
    if (isCountedAsDebuffed || !IsHappened(PlayerStats().ChanceOnAnyHitToApplyDebuff.Value())) return;
    DebuffManager::instance->ApplyRandomDebuffOnEnemy(this);
}

bool EnemySelfer::DieUnlessOverloaded(std::string_view source) {
    KillLoad& load = *killLoad;
    // The first kill of a new frame sets kills and depth back to 0.
    if (load.frame != Time::frameCount) load = {Time::frameCount};
    if (load.depth >= kMostNestedKills || load.kills >= kMostKillsPerFrame) {
        // The first refused source is kept, and Update tries again with it. With 500 kills made,
        // the 501st of the frame ends here.
        if (!postponedKillSource_) postponedKillSource_ = source;
        return false;
    }
    ++load.kills;
    ++load.depth;
    StartedDying(source, false);
    --load.depth;
    return true;
}

EnemySelfer* EnemySelfer::OverkillTarget(double excess) const {
    // With 200 maximum health the excess must be above 10; with 10 it must be above 1, since 5%
    // would be just 0.5.
    const bool isWorthPassingOn = excess > std::max(kLeastOverkillOfHealth * myStats.Health.Value(), 1.0);
    if (!isWorthPassingOn || PlayerStats().OverkillDamageMultiplier.Value() <= 1) return nullptr;
    EnemySelfer* target = RandomOtherEnemy();
    // The kill just made may have ended the run, and then the chain stops.
    return IsRunStarted() ? target : nullptr;
}

EnemySelfer* EnemySelfer::RandomOtherEnemy() const {
    EnemySelfer* other = EnemiesManager::instance->GetRandomEnemy({&EnemyHashcode, 1});
    return IsAlive(other) ? other : nullptr;
}
