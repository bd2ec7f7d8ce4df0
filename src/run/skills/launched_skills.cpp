// The skills that launch projectiles to strike for them: those that fall from above, and those fired from the target.

#include "engine/core/random.h"
#include "root/helpers/chance.h"
#include "root/helpers/geometry.h"
#include "root/save/player_data.h"
#include "rules/definitions/projectile_info.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/repeats.h"
#include "run/run_manager.h"
#include "run/skills/skill_rules.h"
#include "run/skills/skills_manager.h"

using namespace SkillRules;
using Formation = MultipleProjectileFormation;

namespace {

// Only monsters inside this circle around the target can draw arrows of the rain.
constexpr float kRainRadius = 450;
// An impact at most this far from the target counts as hitting it, so no extra arrow is aimed
// there.
constexpr float kTargetCoveredWithin = 50;
// How far to either side of its impact a fall may start.
constexpr int kArrowSpread = 100;
constexpr int kSingleFallSpread = 300;
// Only the start of a twin is shifted by this, never its impact.
const Vec2 kTwinOffset{150, 0};

// The rain quickens: seconds after each of five arrows, and none after the last group.
constexpr float kRainPauses[] = {0.1f, 0.05f};
// With the pauses above, arrows 0 to 4 are each followed by 0.1 seconds, arrows 5 to 9 by 0.05,
// and those from 10 on fall together. Ten arrows thus take 0.75 seconds.
constexpr std::size_t kArrowsPerPause = 5;

constexpr float kLoneAimDistance = 10;
constexpr float kShardPush = 80;

// Gives a number of extra falls, not a yes or no. Each call rolls anew, so a cast that wants one
// result for all its projectiles must call this once and keep it.
int RollTwins(const ProjectileInfo& skill) {
    return BoundedRepeats(
        FunctionsNeeded::IsHappened_Over100Things(PlayerStats().ChanceForTwinFall(skill.functionName)));
}

// The twins start beside the main projectile and head for the same impact, so their paths meet
// there. With twins at 0 only the main one falls.
void DropWithTwins(const ProjectileInfo& skill, Vec2 from, Vec2 impact, int twins) {
    ProjectilesManager& projectiles = *ProjectilesManager::instance;
    projectiles.FireProjectile(from, impact, skill.triggeredProjectileInfo, Formation::GMP, 1);
    for (int twin = 0; twin < twins; ++twin) {
        projectiles.FireProjectile(from + kTwinOffset, impact, skill.triggeredProjectileInfo, Formation::GMP, 1);
    }
}

// Where monsters near the target stand, one of them always at the target.
std::vector<Vec2> RainImpacts(Vec2 target, int arrows) {
    std::vector<Vec2> impacts;
    // Without this, a rain of no arrows would still get the target as an impact below.
    if (arrows <= 0) return impacts;
    for (const EnemySelfer* enemy : EnemiesManager::instance->GetEnemiesInCircle(target, kRainRadius, arrows)) {
        impacts.push_back(enemy->GroundPosition());
    }
    const auto coversTarget = [target](Vec2 impact) { return Distance(impact, target) <= kTargetCoveredWithin; };
    if (std::ranges::any_of(impacts, coversTarget)) return impacts;
    // The target takes the place of the first monster found, which keeps the count: three impacts
    // that all miss the target become two of them plus the target. If no monster was found, the
    // target is the only impact.
    if (!impacts.empty()) impacts.erase(impacts.begin());
    impacts.push_back(target);
    return impacts;
}

// Towards a random monster, or anywhere when the draw falls on the target itself.
void FireFrom(const EnemySelfer* target, const ProjectileInfo& skill, Formation formation, int howmany, float push) {
    // The target's own position is the start of the shot, so a dead one launches nothing.
    if (!IsAlive(target)) return;
    ProjectilesManager& projectiles = *ProjectilesManager::instance;
    const ProjectileInfo* launched = skill.triggeredProjectileInfo;
    const EnemySelfer* other = EnemiesManager::instance->GetRandomEnemy();
    const Vec2 start = target->GetPosition(true, false);
    // Aiming at the target itself would make start and aim the same point and leave the shot
    // without a direction.
    if (other && other != target) {
        return projectiles.FireProjectile(start, other->GetPosition(true, false), launched, formation, howmany, push);
    }
    const Vec2 direction = FunctionsNeeded::GetRandomDirection();
    const Vec2 aim = start + direction * kLoneAimDistance;
    projectiles.FireProjectile(start, aim, direction, launched, formation, howmany, push);
}

}  // namespace

Routine SkillsManager::RainOfArrows(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy) {
    // The empowerment bonus is rolled once and raises the number of arrows asked for, but each
    // impact gets one arrow, so few monsters nearby mean few arrows.
    const int arrows = PlayerStats().GetCallCount(projInfo->functionName) + RollEmpowerment();
    // Impacts are fixed as positions before the first pause. Arrows that fall later still strike
    // where the monsters stood at the cast, and no monster has to outlive the wait.
    const std::vector<Vec2> impacts = RainImpacts(TargetEnemy->GroundPosition(), arrows);
    // One roll serves the whole rain: with one twin, ten impacts get twenty projectiles.
    const int twins = RollTwins(*projInfo);
    // The run is tested again before each arrow because it can end during a pause.
    for (std::size_t i = 0; i < impacts.size() && IsRunStarted(); ++i) {
        DropWithTwins(*projInfo, PointAbove(impacts[i], kArrowSpread), impacts[i], twins);
        const std::size_t group = i / kArrowsPerPause;
        // This goes on without waiting instead of leaving the loop, so the remaining arrows still
        // fall. It also keeps the index inside kRainPauses.
        if (group >= std::size(kRainPauses)) continue;
        co_await Seconds(kRainPauses[group]);
    }
}

Routine SkillsManager::Spear(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy) {
    if (!IsAlive(TargetEnemy)) co_return;
    const Vec2 impact = TargetEnemy->GroundPosition();
    const Vec2 from = PointAbove(impact, kSingleFallSpread);
    DropWithTwins(*projInfo, from, impact, RollTwins(*projInfo));
}

Routine SkillsManager::Meteor(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy) {
    if (!IsAlive(TargetEnemy)) co_return;
    const Vec2 impact = TargetEnemy->GroundPosition();
    // Zero twins: a meteor never rolls for them.
    DropWithTwins(*projInfo, PointAbove(impact, kSingleFallSpread), impact, 0);
}

// Nothing here waits, but the co_return is what makes the function a coroutine, so that it fits
// the signature shared by the skill routines.
Routine SkillsManager::Dragon(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy) {
    FireFrom(TargetEnemy, *projInfo, Formation::GMP, 1, 0);
    co_return;
}

Routine SkillsManager::Toxin(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy) {
    FireFrom(TargetEnemy, *projInfo, Formation::GMP, 1, 0);
    co_return;
}

Routine SkillsManager::IceShard(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy) {
    // The number of shards comes from the projectile's record, so it is tuned in the data and not
    // here.
    const int shards = ToInt(projInfo->Parameters.at("NumberOfShards"));
    FireFrom(TargetEnemy, *projInfo, Formation::Circular, shards, kShardPush);
    co_return;
}

// The shuriken is cast and counted, and has no effect.
Routine SkillsManager::Shuriken(const ProjectileInfo*, Handle<EnemySelfer>) {
    co_return;
}

// Only the horizontal start is random; the height is fixed. With AboveYPos at 600 and a spread of
// 100, an impact at (200, 50) gets a start with x from 100 to 300 and y at 650.
Vec2 SkillsManager::PointAbove(Vec2 impact, int spread) const {
    return impact + Vec2{Random::Range(-spread, spread), AboveYPos};
}
