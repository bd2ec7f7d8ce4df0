/*
 * Runs one damage area from TakeInfo to its return to the pool. Update keeps two clocks, one for
 * the next tick and one for the whole life. When the life is over the ticks stop, and a delayed
 * DestroyEffect leaves the graphics time to fade.
 */
#include "run/field/ground_effect_selfer.h"

#include "engine/render/particle_system.h"
#include "engine/scene/registry.h"
#include "rules/balance.h"
#include "run/field/ground_effects_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/run_manager.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(GroundEffectSelfer);

namespace {

constexpr float kFadeSeconds = 2;

}  // namespace

void GroundEffectSelfer::TakeInfo(float radius, float duration, float tickTime, const DamageData& damage) {
    // Drops a return still pending from the object's previous use, which would otherwise end this
    // one early.
    CancelInvokes();
    worldRadius_ = radius * Balance::OneGameUnitToWorldUnit;
    duration_ = duration;
    tickTime_ = tickTime;
    damage_ = damage;
    currentTime_ = 0;
    currentDuration_ = 0;
    isStart_ = true;
    RestartGraphics();
    // Stays last, since this tick may end the run and send the area back. Other templates wait a
    // full tickTime for their first tick.
    if (templateName == kBountyGroundEffect) ApplyTick();
}

void GroundEffectSelfer::RestartGraphics() {
    Object& graphics = Owner().At("GFX");
    graphics.SetActive(true);
    graphics.SetScale(worldRadius_ * ScaleMultiplier);
    for (ParticleSystem* system : graphics.GetAllInChildren<ParticleSystem>()) {
        system->Clear();
        system->duration = duration_;
        system->Play();
    }
}

void GroundEffectSelfer::Update() {
    if (!isStart_ || !IsRunStarted()) return;
    currentTime_ += Time::deltaTime;
    currentDuration_ += Time::deltaTime;
    // Ahead of the tick: one that ends the run sends the area back at once, and must cancel this return.
    if (currentDuration_ >= duration_) {
        // Keeps later frames out, so the return is scheduled once; a tick due in this same frame
        // still lands.
        isStart_ = false;
        Invoke(kFadeSeconds, [this] { DestroyEffect(); });
    }
    if (currentTime_ < tickTime_) return;
    // The excess is dropped, not carried over, so a long frame causes one tick at most.
    currentTime_ = 0;
    ApplyTick();
}

void GroundEffectSelfer::ApplyTick() const {
    for (EnemySelfer* enemy : EnemiesManager::instance->GetEnemiesInCircle(Owner().Position(), worldRadius_, -1))
        enemy->TakeDamage(damage_, true, false, false);
}

void GroundEffectSelfer::DestroyEffect() {
    CancelInvokes();
    // Unlisting the area is what lets the manager's RemoveAllEffects loop come to an end.
    GroundEffectsManager::instance->RemoveGroundEffect(Owner().Id());
    ObjectPooler::instance->ReturnObjectToPool(Owner(), templateName);
}
