/*
 * Decides where the hand goes during a run: a waiting tower comes first, then a bounty, then the
 * crowd with the highest worth. The decision is held for a number of frames while the hand moves.
 * Game time passes only through the calls to Hand, which is what lets the loop reach the end of
 * the run. The last aim is kept, as the next choice of a crowd favours what is near it.
 */
#include "playtest/fighter.h"

#include "playtest/hand.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "run/field/ground_clickable_manager.h"
#include "run/field/tower_selfer.h"
#include "run/field/towers_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/run_manager.h"

namespace {

constexpr int kFramesPerDecision = 24;
constexpr float kAimError = 15;
constexpr float kMonsterReach = 30;         // how far a monster may stand outside the ring and still be counted on
constexpr float kDistancePerMonster = 600;  // a crowd this much further away must hold one monster more
constexpr float kSpecialMonsterWorth = 4;

float Worth(const EnemySelfer& monster) {
    const bool isPlain = monster.enemyType == EnemyType::Slime && (monster.SkinID == 0 || monster.isBoss);
    // Wounded monsters count for more: at a GetHealthPercentage of 0.5 a plain one is worth 1.25
    // and another 5.
    return (isPlain ? 1 : kSpecialMonsterWorth) * (1.5f - 0.5f * monster.GetHealthPercentage());
}

struct Target {
    Vec2 position;
    float worth;
};

// The middle of the targets around a point, with the worth of those that a ring there would hit.
Target CrowdAround(Vec2 point, const std::vector<Target>& targets, float radius) {
    Vec2 sum{0, 0};
    float count = 0;
    for (const Target& target : targets) {
        if (Distance(target.position, point) > 1.6f * radius) continue;
        sum += target.position;
        ++count;
    }
    // The point must be the place of one of the targets, as BestCrowd ensures; otherwise `count`
    // could be 0 and the middle NaN.
    Target crowd{sum / count, 0};
    // Counted anew around the middle, since the ring will stand there and not at the point the
    // search began from.
    for (const Target& target : targets) {
        if (Distance(target.position, crowd.position) <= radius) crowd.worth += target.worth;
    }
    return crowd;
}

std::optional<Vec2> BountyToFetch() {
    const GroundClickableManager& bounties = *GroundClickableManager::instance;
    if (bounties.isCurrentClickableTaken || PlayerStats().Well_BountiesAutoCollect.IsOn()) return std::nullopt;
    return bounties.CurrentClickableGO->Position();
}

}  // namespace

void Fighter::Fight() {
    while (RunManager::instance->isRunStarted) {
        if (BuildATower()) continue;
        const std::optional<Vec2> bounty = BountyToFetch();
        aim_ = (bounty ? *bounty : BestCrowd()) + random_.InsideUnitCircle() * kAimError;
        // StepTowards runs a frame even when the hand has arrived, so a decision lasts 24 frames
        // at any distance.
        for (int frame = 0; frame < kFramesPerDecision; ++frame) hand_.StepTowards(aim_);
    }
}

bool Fighter::BuildATower() {
    const bool isOneWaiting =
        std::ranges::any_of(TowersManager::instance->AliveTowers, [](const auto& tower) { return !tower->isBuilt; });
    // With no time left, the click might land on the end-of-run panel.
    return isOneWaiting && RunManager::instance->CurrentTimer > 2 && hand_.Press("BuildTower");
}

Vec2 Fighter::BestCrowd() const {
    std::vector<Target> targets;
    for (const auto& [key, monster] : EnemiesManager::instance->AliveEnemies_Selfers) {
        targets.push_back({monster->GetPosition(false, false), Worth(*monster)});
    }
    const float radius = PlayerStats().MouseRadius.Value() * Balance::OneGameUnitToWorldUnit + kMonsterReach;
    // With no monsters the ring stays where it was last aimed.
    Target best{aim_, 0};
    for (const Target& target : targets) {
        Target crowd = CrowdAround(target.position, targets, radius);
        // The bonus is 3 at the old aim and 0 at a distance of 1800. A lone plain monster at full
        // health, 2400 away, comes to 1 + 3 - 4 = 0, which does not beat the starting worth, and
        // the ring stays.
        crowd.worth += 3 - Distance(crowd.position, aim_) / kDistancePerMonster;
        if (crowd.worth > best.worth) best = crowd;
    }
    return best.position;
}
