// The skills that leap from monster to monster: the lightning chain, the blood drain and the chain of a landed spear.

#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/definitions/projectile_info.h"
#include "rules/projectile_names.h"
#include "run/field/ground_effects_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "run/skills/skill_rules.h"
#include "run/skills/skills_manager.h"

using namespace ProjectileNames;
using namespace SkillRules;

namespace {

// A link is drawn, strikes after this long, and is followed by the next after as long again.
constexpr float kHalfLinkSeconds = 0.05f;
constexpr float kLineSeconds = 0.8f;
constexpr float kLinkEffectSeconds = 2;
constexpr float kMostForkChance = 50;
constexpr float kDrainInterval = 0.5f;

// The start and the monsters that follow it, which are added to `excluded`.
std::vector<Handle<EnemySelfer>> PlanBranch(EnemySelfer& start, int length, float reach, std::vector<int>& excluded) {
    // The start counts towards the length, so a length of 5 asks for 4 hops. Fewer may come back
    // when too few monsters are in reach.
    const auto hops = EnemiesManager::instance->GetChainedEnemies(start.GroundPosition(), length - 1, reach, excluded);
    std::vector<Handle<EnemySelfer>> branch{start};
    branch.insert(branch.end(), hops.begin(), hops.end());
    return branch;
}

bool RollFork(const ProjectileInfo& skill) {
    const float chance = PlayerStats().GetChanceToForkAfterEachChain(skill.functionName);
    // The cap holds however high the stat grows: 80 is rolled as 50.
    return FunctionsNeeded::IsHappened(std::min(chance, kMostForkChance));
}

}  // namespace

Routine SkillsManager::GenericChainSkill(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy) {
    if (!IsAlive(TargetEnemy)) co_return;
    int length = PlayerStats().GetChainCount(projInfo->functionName);
    if (projInfo->functionName == kLightningChain) length += RollEmpowerment();
    FXManager::instance->PlaySound(skills_.at(projInfo).soundKey, false);
    const float reach = Balance::ChainDistance * Balance::OneGameUnitToWorldUnit;
    // The parentheses make a list of one element that holds the hash code. With the start
    // excluded, the chain does not come back to it.
    const std::vector<int> excluded(1, TargetEnemy->EnemyHashcode);
    StartRoutine(ProcessChainBranch(true, projInfo, TargetEnemy, length, reach, excluded));
}

// The list is taken by value, so the routine keeps its own across the waits and each fork gets a
// copy. A fork therefore avoids the monsters its parent has planned, but two forks know nothing of
// each other and may meet at the same monster.
Routine SkillsManager::ProcessChainBranch(bool isFirst, const ProjectileInfo* projInfo, Handle<EnemySelfer> startEnemy,
                                          int remainingChains, float chainDistance, std::vector<int> excludedEnemies) {
    if (!IsAlive(startEnemy) || remainingChains <= 0) co_return;
    if (isFirst) StrikeLink(projInfo, *startEnemy, isFirst);  // a fork starts at a monster that has been struck
    // The strike may have removed the start. One that is dead but still there is good enough,
    // because its position is all that the planning takes from it.
    if (!startEnemy) co_return;
    // The whole path is fixed now and not chosen link by link.
    Enemies branch = PlanBranch(*startEnemy, remainingChains, chainDistance, excludedEnemies);
    // Decides for the whole branch. If this effect is not shown, the lines, effects and sounds are
    // left out and only the strikes remain; if it is, the later effects are forced, so that the
    // branch is not drawn in part.
    const bool isShown = ShowLinkEffect(projInfo, *startEnemy, false);

    const int last = static_cast<int>(branch.size()) - 1;
    for (int link = 1; link <= last; ++link) {
        const Handle<EnemySelfer> enemy = branch[link];
        // A monster that has died since the planning is passed over without a wait, and the chain
        // goes on to the next.
        if (!IsAlive(enemy)) continue;
        if (isShown && branch[link - 1]) ShowChainLine(projInfo, *branch[link - 1], *enemy);
        co_await Seconds(kHalfLinkSeconds);

        // Asked again, since the monster may have died during the wait.
        if (IsAlive(enemy)) {
            if (isShown) ShowLinkEffect(projInfo, *enemy, true);
            StrikeLink(projInfo, *enemy, isFirst);
        }
        // After the last link there is nothing left to fork towards or to wait for.
        if (link == last) break;
        if (isFirst && RollFork(*projInfo)) {
            // With last at 4, a fork at link 1 gets 3, which includes its own start, so it reaches
            // two further monsters at most. Forks are started with false and so do not fork again.
            // If the strike killed the monster, the new routine ends at its first test.
            StartRoutine(ProcessChainBranch(false, projInfo, enemy, last - link, chainDistance, excludedEnemies));
        }
        if (isShown) PlayLinkSound(projInfo, link);
        co_await Seconds(kHalfLinkSeconds);
    }
    // Each branch that gets this far starts its own drain, forks included, over its start and the
    // monsters it planned.
    if (projInfo->functionName == kBloodDrain) StartRoutine(Drain(projInfo, std::move(branch)));
}

void SkillsManager::StrikeLink(const ProjectileInfo* projInfo, EnemySelfer& enemy, bool isFirstBranch) {
    Strike(*projInfo, enemy);
    // Only the main branch of the lightning chain rolls for the special, so forks do not multiply
    // the chance.
    if (!isFirstBranch || projInfo->functionName != kLightningChain) return;
    RollSpecialOf("LightningChain", PlayerStats().LC_ChanceForLightningStrike.Value());
}

bool SkillsManager::ShowLinkEffect(const ProjectileInfo* projInfo, const EnemySelfer& enemy, bool isForced) const {
    const std::string& key = skills_.at(projInfo).effectKey;
    return FXManager::instance->SpawnGFX(key, enemy.GroundPosition(), kLinkEffectSeconds, {1, 1}, 0, isForced);
}

void SkillsManager::ShowChainLine(const ProjectileInfo* projInfo, const EnemySelfer& from,
                                  const EnemySelfer& to) const {
    const Vec2 start = from.GetPosition(true, false);
    const Vec2 end = to.GetPosition(true, false);
    GroundEffectsManager::instance->SpawnChainEffect(skills_.at(projInfo).chainLineKey, start, end, kLineSeconds);
}

void SkillsManager::PlayLinkSound(const ProjectileInfo* projInfo, int link) const {
    // A value of 3 gives a sound at links 1, 4 and 7. The lower bound of 1 keeps a setting of zero
    // from dividing by zero.
    if ((link - 1) % std::max(callChainSFXEveryXChain, 1) != 0) return;
    FXManager::instance->PlaySound(skills_.at(projInfo).soundKey, true);
}

Routine SkillsManager::Drain(const ProjectileInfo* projInfo, Enemies victims) {
    const float duration = PlayerStats().GetTime(projInfo->functionName);
    float end = duration;
    // Stands for the moment of the coming strike, hence the start at one interval: a duration of 2
    // strikes at 0.5, 1, 1.5 and 2, and one below 0.5 does not strike at all.
    float elapsed = kDrainInterval;
    while (end >= elapsed) {
        DropDead(victims);
        co_await Seconds(kDrainInterval);
        // The run may end during the wait, so it is checked on each turn; the drain also stops
        // once StrikeLiving returns false.
        if (!StrikeLiving(*projInfo, victims) || !IsRunStarted()) break;
        elapsed += kDrainInterval;
        const float resetChance = PlayerStats().BloodDrain_ChanceToResetAfterFinishing.Value();
        // A lucky roll adds a whole duration, such as from 2 to 4. The new end can be rolled for
        // in turn, so the number of resets has no limit of its own.
        if (elapsed >= end && FunctionsNeeded::IsHappened(resetChance)) end += duration;
    }
}
