/*
 * Places bounties on the field and fires their effects on collection. Both the timer in Update and
 * a monster's death lead to SpawnGroundClickable, which draws an unlocked kind by weight, finds a
 * place and takes an object from the pool. Collection comes back through ClickedOnClickable, which
 * runs the effect and clears the field. The flag isCurrentClickableTaken ties these together:
 * while it is false, one pooled object is out and must be returned exactly once.
 */
#include "run/field/ground_clickable_manager.h"

#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "run/automator_bot.h"
#include "run/field/bounty_effects.h"
#include "run/field/free_spots.h"
#include "run/field/ground_clickable_selfer.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(GroundClickableManager);

namespace {

constexpr std::string_view kBountyTemplate = "GroundClickablePrefab";
constexpr int kTriggersWithUpgrade = 3;  // once, and twice more
constexpr int kNearestToMonster = 90;
constexpr int kFarthestFromMonster = 130;
constexpr int kMostDrawsNearMonsters = 100;
constexpr float kCollectEffectSeconds = 2;

constexpr std::pair<std::string_view, StatsInt PlayerStatsData::*> kKindUpgrades[] = {
    {BountyNames::kSpawnShiny, &PlayerStatsData::Bounty_SpawnShiny_CanBeFoundInRun},
    {BountyNames::kDropItem, &PlayerStatsData::Bounty_DropItem_CanBeFoundInRun},
    {BountyNames::kCallSkills, &PlayerStatsData::Bounty_CallSkills_CanBeFoundInRun},
};

bool CanBountiesAppear() {
    return IsRunStarted() && Player().UnlockedSystems[UnlockableSystems::Bounties];
}

// Returns a reference into the player data, so that Update can read and clear the flag in one
// step.
bool& IsJustUnlocked() {
    return Player().IsJustUnlockedSystem[UnlockableSystems::Bounties];
}

// Null when no kind is unlocked.
const GroundClickableInfo* GetARandomGroundClickable() {
    std::vector<std::pair<const GroundClickableInfo*, float>> weights;
    // Locked kinds are left out, so the chances of the unlocked ones are shares of a smaller sum.
    for (const GroundClickableInfo* info : DatabaseManager::GroundClickableList) {
        if (Player().GroundClickableIsUnlocked[info->functionName]) weights.emplace_back(info, info->chance);
    }
    return FunctionsNeeded::GetARandomFromDict_Normal(weights);
}

// Each draw is beside a monster of its own, so that one at the edge of the field cannot keep the bounty off it.
Vec2 PlaceNearAMonster() {
    const EnemiesManager& enemies = *EnemiesManager::instance;
    for (int draw = 0; draw < kMostDrawsNearMonsters; ++draw) {
        const EnemySelfer* enemy = enemies.GetRandomEnemy();
        if (!enemy) break;
        // Only the direction of the random vector is kept; the distance is drawn separately, so
        // the bounty does not land right on the chosen monster.
        const Vec2 direction = Normalized(Random::InsideUnitCircle());
        const auto distance = static_cast<float>(Random::Range(kNearestToMonster, kFarthestFromMonster));
        const Vec2 point = enemy->GroundPosition() + direction * distance;
        if (enemies.IsPointInTrapezoid(point)) return point;
    }
    // Reached when there is no monster or when 100 draws all fell outside the field; the bounty
    // then goes to a random point of it.
    return enemies.SampleRandomPointInTrapezoid(false);
}

Vec2 PlaceAwayFromMonsters() {
    std::vector<Vec2> monsters;
    for (const auto& [key, enemy] : EnemiesManager::instance->AliveEnemies_Selfers)
        monsters.push_back(enemy->GroundPosition());
    return LoneliestSpot(DrawFreeSpots(), monsters);
}

}  // namespace

void GroundClickableManager::AwakeMe() {
    RegisterInstance();
}

void GroundClickableManager::StartRun() {
    // A newly unlocked system waits only half the usual time for its first check, which Update
    // then makes certain.
    GroundClickableTimer = Balance::BaseGroundClickableCheckEverySecond / (IsJustUnlocked() ? 2 : 1);
}

void GroundClickableManager::Update() {
    if (!CanBountiesAppear()) return;
    GroundClickableTimer -= Time::deltaTime;
    if (GroundClickableTimer > 0) return;
    GroundClickableTimer = Balance::BaseGroundClickableCheckEverySecond;
    // The exchange stands first so that the flag is cleared by the check that uses it. It also
    // skips the roll, so the first bounty does not depend on the chance.
    if (std::exchange(IsJustUnlocked(), false) ||
        FunctionsNeeded::IsHappened(PlayerStats().ChanceToSpawnBounty.Value()))
        SpawnGroundClickable();
}

void GroundClickableManager::RequestSpawnBountyFromMonsterDeath() {
    // Skips the chance roll and leaves the timer alone. A standing bounty blocks this path,
    // whereas a successful check in Update replaces it.
    if (CanBountiesAppear() && isCurrentClickableTaken) SpawnGroundClickable();
}

// Only ever opens kinds; one that is already unlocked stays so even if its upgrade reads 0.
void GroundClickableManager::CheckBountyUnlocks() {
    for (const auto& [kind, upgrade] : kKindUpgrades) {
        if ((PlayerStats().*upgrade).Value() > 0) Player().GroundClickableIsUnlocked.Set(std::string(kind), true);
    }
}

void GroundClickableManager::SpawnGroundClickable() {
    // Must precede the draw: CurrentClickableGO is about to be overwritten, and the old object
    // could no longer be returned. If no kind is unlocked, the field is left empty.
    RemoveAllGroundClickables();
    CurrentClickableInfo = GetARandomGroundClickable();
    if (!CurrentClickableInfo) return;
    isCurrentClickableTaken = false;
    const bool isGroundDamage = CurrentClickableInfo->functionName == BountyNames::kDamageAoE;
    // An area bounty is put near a monster so that its circle has something to reach; other kinds
    // go to the loneliest of the free spots.
    const Vec2 position = isGroundDamage ? PlaceNearAMonster() : PlaceAwayFromMonsters();
    CurrentClickableGO = ObjectPooler::instance->GiveMeObject(kBountyTemplate, &Owner(), position, false);
    // The object already stands at its position here, which TakeInfo needs to work out the draw
    // order.
    CurrentClickableGO->Require<GroundClickableSelfer>().TakeInfo(*CurrentClickableInfo);
    AutomatorBot::instance->BountyFound(false, position);
}

void GroundClickableManager::ClickedOnClickable(Vec2 Pos) {
    if (isCurrentClickableTaken) return;
    const int triggers = PlayerStats().IsUnlockedBountiesTriggerTwice.IsOn() ? kTriggersWithUpgrade : 1;
    // The bounty still counts as standing while its effects run, so a monster killed by them
    // cannot bring a new one that would replace CurrentClickableInfo between triggers. The run is
    // tested before each trigger because the previous one may have ended it.
    for (int i = 0; i < triggers && IsRunStarted(); ++i) DoClickableFunction(*CurrentClickableInfo, Pos);
    FXManager::instance->SpawnGFX("ClickOnGroundClickablePrefab", CurrentClickableGO->Position(), kCollectEffectSeconds,
                                  kKeepScale, 0, true);
    FXManager::instance->PlaySound("ClickableGainSound", true);
    // Does nothing if the effects ended the run and EndRun has already returned the bounty.
    RemoveAllGroundClickables();
}

void GroundClickableManager::RemoveAllGroundClickables() {
    // The exchange marks the field empty before the object goes back, so repeated calls return it
    // once, and the handle is not touched when no bounty stands.
    if (!std::exchange(isCurrentClickableTaken, true))
        ObjectPooler::instance->ReturnObjectToPool(*CurrentClickableGO, kBountyTemplate);
}
