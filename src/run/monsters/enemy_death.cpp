// The part of EnemySelfer that dies: everything that a kill sets off, in its order.

#include "engine/core/scene_state.h"
#include "progression/skull/skull_manager.h"
#include "progression/well/well_manager.h"
#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "rules/database_manager.h"
#include "run/field/ground_clickable_manager.h"
#include "run/field/towers_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/monsters/stage_table.h"
#include "run/player_manager.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "run/skills/skill_bars_manager.h"
#include "shell/ui_manager.h"

namespace {

using FunctionsNeeded::IsHappened;

constexpr std::string_view kArcherSpecialProjectileKeys[] = {"Archer_Explosive", "Archer_Poison", "Archer_Ice"};
constexpr float kArcherSpecialPush = 50;
constexpr float kDeathSoundDelay = 0.25f;
constexpr StageRow kDeathSoundChances[] = {{1, 100}, {6, 75}, {8, 50}, {15, 25}, {31, 10}};
constexpr float kDeathEffectSeconds = 1;

// Percentage points on top of the chance of an extra spawn, gathered by the rolls that failed.
SceneState<float> ChanceToSpawnOnDeath_Unlucky;

bool IsUnlocked(UnlockableSystems system) {
    return Player().UnlockedSystems[system];
}

// Has to run before IsLastBossDead, which reads the run's total raised here, so that the killed
// boss is already in it.
void CountKill() {
    SaturatingAdd(Player().TotalMonstersKilled_FullGame);
    SaturatingAdd(Player().TotalMonstersKilled_CurrentRun);
    if (SkullManager::instance) SkullManager::instance->OnMonsterKilled();
    RunManager::instance->ChangeTimer_EnemyDeath(PlayerStats().TimerOnMonsterDeath.Value());
}

// A failed roll adds the plain chance to the bonus, and a success sets it back to 0. With a chance
// of 5 the rolls go 5, 10, 15 and so on until one succeeds, and the next is 5 again.
void RollExtraSpawn() {
    const float chance = PlayerStats().ChanceToSpawnMonsterOnDeath.Value();
    const bool isSpawned = IsHappened(chance + *ChanceToSpawnOnDeath_Unlucky);
    *ChanceToSpawnOnDeath_Unlucky = isSpawned ? 0 : *ChanceToSpawnOnDeath_Unlucky + chance;
    if (isSpawned) EnemiesManager::instance->SpawnASingleMonster(ForceMonsterSpawnType::Random, false);
}

// Two separate rolls, so one kill can bring both a bounty and a tower. A locked system makes no
// roll at all.
void RollBountyAndTower() {
    const PlayerStatsData& stats = PlayerStats();
    if (IsUnlocked(UnlockableSystems::Bounties) && IsHappened(stats.ChanceForBountyOnMonsterDeath.Value())) {
        GroundClickableManager::instance->RequestSpawnBountyFromMonsterDeath();
    }
    if (IsUnlocked(UnlockableSystems::Towers) && IsHappened(stats.ChanceForTowerSpawnOnMonsterDeath.Value())) {
        TowersManager::instance->CreateARandomTower("");
    }
}

// Collects the candidates first, since the kills that follow may change the registry, then
// shuffles just the front. With 5 candidates and 2 wanted, slot 0 swaps with one of 0 to 4 and
// slot 1 with one of 1 to 4, so no monster is picked twice. Asking for more than there are gives
// all of them; howMany must not be negative.
std::vector<EnemySelfer*> PickChainVictims(int howMany) {
    std::vector<EnemySelfer*> victims;
    for (const auto& [key, enemy] : EnemiesManager::instance->AliveEnemies_Selfers) {
        // Without chests among the victims, a chain kill cannot directly start another chain.
        if (!enemy->isDead && enemy->enemyType != EnemyType::TreasureChest) victims.push_back(enemy);
    }
    const int count = static_cast<int>(victims.size());
    howMany = std::min(howMany, count);
    for (int i = 0; i < howMany; ++i) std::swap(victims[i], victims[Random::Range(i, count)]);
    victims.resize(howMany);
    return victims;
}

void DealTreasureChainKills() {
    const int howMany = PlayerStats().TreasureKills_OtherMonstersCount.Value();
    if (howMany <= 0) return;
    for (EnemySelfer* victim : PickChainVictims(howMany)) {
        // Read at the victim's turn, because the death of an earlier one may have hurt it too. A
        // victim already at 0 or below still gets a hit of 1.
        const double health = victim->myStats.CurrentHealth();
        victim->TakeDamage({health > 0 ? health : 1, false, "TreasureChainKill"}, false, false, false);
    }
}

bool IsLastBossDead() {
    return RunManager::instance->IsBossRun && !Player().isFinishedTheGame &&
           Player().TotalMonstersKilled_CurrentRun >= Balance::NumberOfBossesRequiredToFinishBossRun;
}

}  // namespace

void EnemySelfer::StartedDying(std::string_view additionalInfo, bool isForce) {
    const bool isArcherKill = additionalInfo.starts_with("Archer_");
    // Comes before all the effects below, so that the chain kills, skills and projectiles they set
    // off no longer pick this monster as a target or kill it a second time.
    StopLiving();
    // Nothing is counted, rolled or paid for a forced death, and EnemyDied is not called on this
    // path.
    if (isForce) return DeathAnimationFinished(false, false);

    CountKill();
    if (isDebuffed_SpawnShiny && IsUnlocked(UnlockableSystems::Shiny)) {
        EnemiesManager::instance->CreateAShinyNear(GroundPosition());
    }
    RollExtraSpawn();
    if (IsUnlocked(UnlockableSystems::Skills)) RollSkills(isArcherKill);
    if (enemyType == EnemyType::TreasureChest) DealTreasureChainKills();
    RollBountyAndTower();
    // Until here the monster still takes up its place on the field.
    EnemiesManager::instance->EnemyDied(EnemyHashcode, false);
    ShowDeath();
    PlayerManager::instance->MonsterDiedGiveRewards(GroundPosition(), enemyType, SkinID, isDebuffed_GoldDropped,
                                                    isBoss);
    UIManager::instance->ManageKillText(false);
    WellManager::instance->FireTrailEffect(GetPosition(false, false));
    // Stands last, so that the rewards of the final boss are handed out before the game finishes.
    if (IsLastBossDead()) RunManager::instance->FinishTheGame();
}

// Ends waiting walk orders as well as the current walk, and sets isDead before OnDeath tells its
// listeners. The draw order is set here one more time because Update does nothing more for a dead
// monster.
void EnemySelfer::StopLiving() {
    StopAllRoutines();
    MyCol->SetEnabled(false);
    isDead = true;
    OnDeath(EnemyHashcode);
    MyRB->velocity = {0, 0};
    isMoving = false;
    MyHealthBar.Hide();
    RefreshDrawOrder();
}

void EnemySelfer::RollSkills(bool isArcherKill) {
    const PlayerStatsData& stats = PlayerStats();
    SkillBarsManager& skills = *SkillBarsManager::instance;
    if (IsHappened(stats.SkillsChanceToTriggerOnMonsterDeath.Value())) skills.CallARandomUnlockedSkill();
    if (isDebuffed_CallsSkill && IsHappened(stats.Debuff_SkillChance.Value())) skills.CallARandomUnlockedSkill();
    if (isArcherKill && IsHappened(stats.Archer_KillChanceToCallAllSkills.Value())) FireArcherSpecials();
}

void EnemySelfer::FireArcherSpecials() {
    const EnemySelfer* target = RandomOtherEnemy();
    if (!target) return;
    // Taken once, so that all the projectiles fly at the same scattered point.
    const Vec2 aim = target->GetPosition(true, false);
    for (const std::string_view key : kArcherSpecialProjectileKeys) {
        const ProjectileInfo* info = DatabaseManager::ProjectileDict.GetOr(key, nullptr);
        if (!info) continue;
        ProjectilesManager::instance->FireProjectile(GroundPosition(), aim, info, MultipleProjectileFormation::GMP, 1,
                                                     kArcherSpecialPush, true, nullptr);
    }
}

void EnemySelfer::ShowDeath() {
    ChangeAnimation(Animations::death, true);
    // The ore has no skeleton whose death animation could end, so it starts to shrink at once; the
    // others wait for OnAnimationComplete.
    if (enemyType == EnemyType::Ore) StartSmallSizing();
    FXManager::instance->SpawnGFX(DeathEffect, GetPosition(false, false), kDeathEffectSeconds, kKeepScale, 0, false);
    if (enemyType != EnemyType::Slime && enemyType != EnemyType::Ghost) return;
    // ResetValues cancels this call if the object starts a new life before it is due.
    Invoke(kDeathSoundDelay, [this] { PlayDeathSoundDelayed(); });
}

void EnemySelfer::PlayDeathSoundDelayed() {
    if (IsHappened(AtCurrentStage(kDeathSoundChances))) FXManager::instance->PlaySound(deathSoundName_, false);
}
