/*
 * Puts towers on the field during a run and returns them to the pool at its end. StartRun collects
 * the weights of the available kinds and starts two routines, one for the starting towers and one
 * for the round of kinds at half time, while Update adds a tower whenever its timer is due. They
 * all go through CreateARandomTower, which chooses kind and place, resets the pooled tower and
 * appends it to AliveTowers. That list then serves the limit, the choice of the next place, the
 * count in the hook and the search for an unbuilt tower.
 */
#include "run/field/towers_manager.h"

#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/hooks.h"
#include "run/automator_bot.h"
#include "run/field/free_spots.h"
#include "run/field/tower_names.h"
#include "run/field/tower_selfer.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(TowersManager);

namespace {

constexpr float kSecondsBetweenPlacings = 0.25f;
constexpr float kSpawnTimeFloor = 2;  // no periodic towers unless their interval is longer

// A kind whose switch is off gets no weight, so the random draw cannot pick it. A kind asked for
// by name or just unlocked does not pass through these switches.
constexpr std::pair<std::string_view, StatsInt PlayerStatsData::*> kKindSwitches[] = {
    {TowerNames::kAoE, &PlayerStatsData::TowerAoE_CanBeFoundInRun},
    {TowerNames::kCircle, &PlayerStatsData::TowerCircle_CanBeFoundInRun},
    {TowerNames::kGold, &PlayerStatsData::TowerGold_CanBeFoundInRun},
    {TowerNames::kPierce, &PlayerStatsData::TowerPierce_CanBeFoundInRun},
    {TowerNames::kQuick, &PlayerStatsData::TowerQuick_CanBeFoundInRun},
};

// Of several kinds that are new at once, the last one here is shown.
constexpr std::pair<std::string_view, bool playerData::*> kJustUnlockedFlags[] = {
    {TowerNames::kAoE, &playerData::isJustUnlockedAoETower},
    {TowerNames::kGold, &playerData::isJustUnlockedGoldTower},
    {TowerNames::kPierce, &playerData::isJustUnlockedPierceTower},
    {TowerNames::kCircle, &playerData::isJustUnlockedCircleTower},
};

bool AreTowersUnlocked() {
    return Player().UnlockedSystems[UnlockableSystems::Towers];
}

}  // namespace

void TowersManager::AwakeMe() {
    if (!RegisterInstance()) return;
    for (const TowerInfo* info : DatabaseManager::TowerList) TowerChances.Add(info->functionName, info->chance);
    Hooks().AliveTowersCount = [this] { return static_cast<int>(AliveTowers.size()); };
}

void TowersManager::StartRun() {
    if (!AreTowersUnlocked()) return;
    SpawnTimer = 0;
    // Clears the weights from AwakeMe or the previous run, so that only kinds switched on now can
    // be drawn.
    TowerChances = {};
    for (const auto& [kind, isAvailable] : kKindSwitches) {
        const std::string name(kind);
        if ((PlayerStats().*isAvailable).IsOn()) TowerChances.Add(name, DatabaseManager::TowerDict[name]->chance);
    }
    StartRoutine(PlaceStartingTowers());
    StartRoutine(PlaceEveryKindAtHalfTime());
}

void TowersManager::EndRun() {
    // The routines stop first, so that none places a tower after the list has been emptied.
    StopAllRoutines();
    for (; !AliveTowers.empty(); AliveTowers.pop_back()) {
        const TowerSelfer& tower = *AliveTowers.back();
        // The key must be the one that the tower was taken under, which is its functionName.
        ObjectPooler::instance->ReturnObjectToPool(tower.Owner(), tower.myInfo->functionName);
    }
}

void TowersManager::Update() {
    if (!IsRunStarted() || !AreTowersUnlocked()) return;
    const float interval = PlayerStats().TowerSpawnTime.Value();
    // An interval of 2 seconds or less means no periodic towers at all, not very frequent ones;
    // the timer stands still meanwhile.
    if (interval <= kSpawnTimeFloor) return;
    SpawnTimer += Time::deltaTime;
    if (SpawnTimer < interval) return;
    SpawnTimer = 0;
    CreateARandomTower();
}

Routine TowersManager::PlaceStartingTowers() {
    for (int i = 0; i < PlayerStats().NumbersOfTowersSpawnAtRunStart.Value(); ++i) {
        CreateARandomTower();
        co_await Seconds(kSecondsBetweenPlacings);
    }
    // Reports once the last wait is over: four towers come at 0, 0.25, 0.5 and 0.75 seconds, and
    // the report at 1. Without starting towers it goes out at once.
    CheckIfTowerIsBuilt_ForAutomatorBot();
}

Routine TowersManager::PlaceEveryKindAtHalfTime() {
    // Fixed when the run starts, so a later change to the timer stat does not move this moment.
    const float halfTime = PlayerStats().Timer.Value() / 2;
    co_await Seconds(halfTime);
    // Read after the wait, so a switch turned on during the first half still counts.
    if (!PlayerStats().Well_SpawnAllTowersTypesAtRunStart.IsOn()) co_return;
    for (const TowerInfo* info : DatabaseManager::TowerList) {
        CreateARandomTower(info->functionName);
        co_await Seconds(kSecondsBetweenPlacings);
    }
}

void TowersManager::CreateARandomTower(std::string_view towerName) {
    // Has to come before ChooseKind, which uses up the just-unlocked flags: a full field must not
    // cost a new kind its showing.
    if (!IsRunStarted() || std::ssize(AliveTowers) > MaxTowersOnField) return;
    const std::string kind = ChooseKind(towerName);
    if (kind.empty()) return;
    // The tower joins AliveTowers only further down, so the choice of its place looks at the other
    // towers alone.
    Object& object = ObjectPooler::instance->GiveMeObject(kind, &Owner(), GetRandomPosition(), false);
    TowerSelfer& tower = object.Require<TowerSelfer>();
    tower.TakeInfo();
    AliveTowers.emplace_back(tower);
    FXManager::instance->PlaySound("SpawnTowerSound", false);
}

// A kind that has just been unlocked takes the place of any other, once.
std::string TowersManager::ChooseKind(std::string_view towerName) const {
    std::string kind =
        towerName.empty() ? FunctionsNeeded::GetARandomFromDict_Normal(TowerChances) : std::string(towerName);
    for (const auto& [newKind, isJustUnlocked] : kJustUnlockedFlags) {
        // Reads and clears the flag in one step. All flags are gone through, so with AoE and
        // circle both new, the circle tower comes and both flags are spent. A new kind also fills
        // in when the draw gave no name.
        if (std::exchange(Player().*isJustUnlocked, false)) kind = newKind;
    }
    return kind;
}

Vec2 TowersManager::GetRandomPosition() const {
    const FreeSpots spots = DrawFreeSpots();
    if (AliveTowers.empty()) return MyExtensions::GetOneRandom(spots);
    std::vector<Vec2> towers;
    for (const TowerSelfer* tower : AliveTowers) towers.push_back(tower->Owner().Position());
    return LoneliestSpot(spots, towers);
}

// Reports the unbuilt tower that was placed first, as the list is in placing order. An empty list
// counts as all built, and the position is then just a zero filler.
void TowersManager::CheckIfTowerIsBuilt_ForAutomatorBot() const {
    const auto unbuilt = std::ranges::find_if(AliveTowers, [](const TowerSelfer* tower) { return !tower->isBuilt; });
    const bool isAllBuilt = unbuilt == AliveTowers.end();
    AutomatorBot::instance->TowerFound(isAllBuilt, isAllBuilt ? Vec2{0, 0} : (*unbuilt)->Owner().Position());
}
