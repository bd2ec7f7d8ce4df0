/*
 * Keeps the field stocked with monsters and delivers damage that was put off. StartRun launches
 * the start wave as a routine, and until that has finished, isFinishedSpawning_ holds back the
 * timers for wandering and spawning in Update. The spawns here all go through CreateAnEnemy, which
 * checks the room, takes a monster from the pool and registers it. EnemyDied unregisters a monster
 * and may order refills, at once or through a queue that Update works off. Between runs,
 * DeSpawnAllEnemies empties the shared lists and queues.
 */
#include "run/monsters/enemies_manager.h"

#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "rules/balance.h"
#include "rules/hooks.h"
#include "run/monsters/enemy_selfer.h"
#include "run/monsters/stage_table.h"
#include "run/repeats.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(EnemiesManager);

namespace {

using FunctionsNeeded::IsHappened;

constexpr int kLargestStartWave = 60;
constexpr int kCandidatesPerWavePoint = 5;
constexpr int kMostCompanions = 5;
constexpr int kCompanionDistance[] = {90, 130};
constexpr int kClusterDistance[] = {80, 110};
constexpr int kShinyScatter = 50;
constexpr StageRow kSpawnSoundChances[] = {{1, 70}, {5, 25}, {20, 15}, {30, 7}};
constexpr float kLowestSpawnRate = 0.01f;

constexpr int kFirstStageOfRefills = 3;
constexpr int kRefillThreshold = 10;
constexpr int kHighestRefillThreshold = 25;

constexpr float kSecondsBeforeFirstWander = 1;
constexpr int kMostWanderers = 5;
constexpr float kSecondsBetweenWanderers[] = {0.9f, 2.5f};
constexpr int kMostRedrawsAroundWell = 10;

constexpr int kMostRedrawsAroundMonsters = 20;
constexpr float kAvoidedDistance = 50;

constexpr double kFinalBlow = 9.99e17;

// Handling an entry may append others, which wait for the next frame, or empty the list.
template <class Entry>
void HandleDue(std::vector<Entry>& entries, auto dueTimeOf, auto handle) {
    // Goes from the back, so that a due entry can be swapped with the last one and popped without
    // shifting the rest. With A, B and C and only B due, C moves into B's place, and it has been
    // looked at already. The order of the entries is not kept.
    for (std::size_t i = entries.size(); i-- > 0;) {
        // The size is tested again because a handler may have emptied the list in the meantime.
        if (i >= entries.size() || std::invoke(dueTimeOf, entries[i]) > Time::now) continue;
        std::swap(entries[i], entries.back());
        // Taken out before it is handled, since an append by the handler could move the vector's
        // storage under a reference.
        const Entry entry = std::move(entries.back());
        entries.pop_back();
        handle(entry);
    }
}

// From level 3 on, 10 or fewer monsters count as low. Otherwise the stat decides, up to 25: at a
// stat of 40, a field of 30 is not low, but one of 25 is. At a stat of 0 an empty field still
// counts as low, at any level.
bool IsFieldLow(int alive) {
    if (alive <= kRefillThreshold && Player().MonstersLevel >= kFirstStageOfRefills) return true;
    return alive <= std::min(PlayerStats().Well_MonstersSpawnInstantlyIfLessThanX.Value(), kHighestRefillThreshold);
}

int FieldCapacity() {
    return RunManager::instance->IsBossRun ? Balance::BaseNumberOfMonstersInBossRun
                                           : PlayerStats().NumberOfMonsters.Value();
}

}  // namespace

void EnemiesManager::AwakeMe() {
    if (!RegisterInstance()) return;
    CacheCorners();
    ListShinySkins();
    // Goes through the static instance and captures nothing, so the hook answers 0 when there is
    // no manager.
    Hooks().CurrentlyDebuffedCount = [] { return instance ? instance->CurrentlyDebuffedCount() : 0; };
}

void EnemiesManager::Update() {
    // Hits and refills are handled before the gate below, so they also come due while the start
    // wave is still arriving.
    DeliverDueHits();
    SpawnDueRefills();
    if (!isFinishedSpawning_ || !IsRunStarted()) return;
    WanderOnTimer();
    SpawnOnTimer();
}

void EnemiesManager::StartRun() {
    // Must be lifted before the wave starts, or CreateAnEnemy would refuse each monster of it.
    isDontSpawn_FinishedGame_ = false;
    iteratorOfBaseSpawnedEnemy = 0;
    debuffedCount_ = 0;
    EnemySelfer::HowManyTimesHitSoundPlayed = 0;
    SpawnManager();
    // A head start for periodic spawning, whose timer stands still during the wave. If this were 2
    // seconds and the rate 0.5 per second, the first periodic spawn would come right after the
    // wave.
    spawnTimer_ = TotalSpawnTime_If30Monster;
}

void EnemiesManager::EndRun(bool isExitedRun) {
    spawnLevelCo_.Stop();
    isFinishedSpawning_ = false;
    if (isExitedRun) CarryKindsOver();
    // The monsters are stopped but stay registered; DeSpawnAllEnemies or the sweep before the next
    // wave takes them out.
    for (const auto& [key, enemy] : AliveEnemies_Selfers) enemy->ForceStop(-1);
}

void EnemiesManager::DeSpawnAllEnemies() {
    for (EnemySelfer* enemy : AliveEnemies_Selfers.Values()) {
        enemy->StopAllRoutines();
        // Its object goes only at the frame's end: a strike still on its way must find it gone already.
        enemy->isDead = true;
        enemy->DeathAnimationFinished(true, true);
    }
    // The monsters are not unregistered one by one here, so all that refers to them is reset
    // together. A hit or refill left in its queue would come due after the field was cleared.
    AliveEnemies_Selfers.Clear();
    ColliderToSelfer.clear();
    delayedHits_.clear();
    pendingLowCountSpawns_.clear();
    debuffedCount_ = 0;
}

void EnemiesManager::KillAllEnemies_ForFinishGame() {
    // Set before the blows fall: the deaths can call for refills, which CreateAnEnemy turns down
    // while this is on. StartRun lifts it.
    isDontSpawn_FinishedGame_ = true;
    for (EnemySelfer* enemy : AliveEnemies_Selfers.Values()) {
        enemy->TakeDamage({kFinalBlow, false, ""}, false, false, true);
    }
}

void EnemiesManager::SpawnManager() {
    isFinishedSpawning_ = false;
    // Ends a wave that is still running, so that two never spawn side by side.
    spawnLevelCo_.Stop();
    spawnLevelCo_ = StartRoutine(SpawnStartWave());
}

Routine EnemiesManager::SpawnStartWave() {
    const std::vector<Vec2> points = StartWavePoints();
    // Monsters left from before would take up room in the field's capacity and crowd out part of
    // the wave.
    SweepField();
    for (const Vec2& point : points) {
        CreateAnEnemy(true, point, ForceMonsterSpawnType::Random);
        ++iteratorOfBaseSpawnedEnemy;
        // The wave takes the same time whatever its size: if the total were 3 seconds, 30 points
        // would come 0.1 seconds apart and 60 points 0.05.
        const float interval = TotalSpawnTime_If30Monster / static_cast<float>(points.size());
        co_await Seconds(interval);
    }
    currentTimerToMoveEnemies_ = kSecondsBeforeFirstWander;
    // Opens the gate in Update, so it comes last, after the wander timer has been set.
    isFinishedSpawning_ = true;
}

// From left to right, evenly spread but for a few companions that stand next to another monster.
std::vector<Vec2> EnemiesManager::StartWavePoints() const {
    std::vector<Vec2> points =
        SampleEvenlySpacedPointsInTrapezoid(std::min(FieldCapacity(), kLargestStartWave), kCandidatesPerWavePoint);
    const int count = static_cast<int>(points.size());
    // At least one point stays as an anchor. A single point gives no companions, and an empty list
    // gives -1, which skips the loop.
    const int companions = std::min(std::clamp(Player().MonstersLevel, 1, kMostCompanions), count - 1);
    for (int i = 0; i < companions; ++i) {
        const Vec2 anchor = points[Random::Range(0, count - companions)];
        // Companions replace the last points, and anchors come from those before them. At level 3
        // with 40 points, indices 37 to 39 are moved to within 90 to 130 units of points drawn
        // from 0 to 36, so no companion is anchored to another.
        points[count - 1 - i] = SamplePointNear(anchor, kCompanionDistance[0], kCompanionDistance[1]);
    }
    // Has to follow the replacing, which relies on the companions being at the end and breaks the
    // order from left to right.
    std::ranges::stable_sort(points, {}, [](Vec2 point) { return point.x; });
    return points;
}

void EnemiesManager::SweepField() {
    for (EnemySelfer* enemy : AliveEnemies_Selfers.Values()) {
        enemy->StartedDying("", true);
        // The forced removal only unregisters. An ordinary death would also call for refills in
        // the middle of the sweep.
        EnemyDied(enemy->EnemyHashcode, true);
    }
}

void EnemiesManager::SpawnOnTimer() {
    spawnTimer_ += Time::deltaTime;
    const float rate = PlayerStats().MonstersSpawnRate.Value();
    // The lower limit also keeps zero out of the division. A rate of 0.5 gives a round of spawns
    // each 2 seconds; what does not fit into the field in that round is dropped, not saved up.
    if (rate <= kLowestSpawnRate || spawnTimer_ < 1 / rate) return;
    spawnTimer_ = 0;
    for (int i = 0; i < BoundedRepeats(PlayerStats().NumberOfMonstersSpawned.Value()); ++i) {
        SpawnASingleMonster(ForceMonsterSpawnType::Random, false);
    }
}

void EnemiesManager::SpawnASingleMonster(ForceMonsterSpawnType forceMonsterSpawnType, bool isForceRandomSpawn) {
    const float clusterChance = static_cast<float>(PlayerStats().MonstersSpawnInClusters.Value());
    const bool isInCluster = IsHappened(clusterChance) && !isForceRandomSpawn;
    const std::optional<Vec2> point = isInCluster ? FindClusterPoint() : std::nullopt;
    // When no cluster was rolled, or no suitable anchor was found, the monster goes to an ordinary
    // sampled point, so a failed search does not cost a spawn.
    CreateAnEnemy(false, point ? *point : SamplePoint(), forceMonsterSpawnType);
}

// Nothing moves while the anchors are tried, so the monsters' ground points are gathered once; an anchor is drawn
// from them as GetRandomEnemy would draw its monster.
std::optional<Vec2> EnemiesManager::FindClusterPoint() const {
    if (NumberOfAliveEnemies() == 0) return std::nullopt;
    const std::vector<Vec2>& points = GroundPositions();
    for (int attempt = 0; attempt < maxSpawnAttempts; ++attempt) {
        const Vec2 anchor = MyExtensions::GetOneRandom(points);
        // A crowded anchor is passed over, and the search gives up after maxSpawnAttempts draws.
        if (AreMoreWithin(points, anchor, spawnRadius, maxNearbyEnemies)) continue;
        return SamplePointNear(anchor, kClusterDistance[0], kClusterDistance[1]);
    }
    return std::nullopt;
}

bool EnemiesManager::HasRoomFor(ForceMonsterSpawnType forced) const {
    // A forced kind may exceed the capacity, except in a boss run. With 30 of 30 alive, a forced
    // shiny still comes while a random monster is refused.
    const bool isUncapped = forced != ForceMonsterSpawnType::Random && !RunManager::instance->IsBossRun;
    return isUncapped || NumberOfAliveEnemies() < FieldCapacity();
}

// Gives null when the finished-game flag is set or there is no room. The spawning methods here
// ignore the result, but a caller that uses it has to check.
EnemySelfer* EnemiesManager::CreateAnEnemy(bool isStart, Vec2 Pos, ForceMonsterSpawnType forceMonsterSpawnType) {
    if (isDontSpawn_FinishedGame_ || !HasRoomFor(forceMonsterSpawnType)) return nullptr;
    if (IsHappened(AtCurrentStage(kSpawnSoundChances))) FXManager::instance->PlaySound("EnemySpawnSound", false);
    const MonsterKind kind = ChooseKind(isStart, forceMonsterSpawnType);
    Object& object = ObjectPooler::instance->GiveMeObject(kind.PoolKey(), &Owner(), Pos, false);
    EnemySelfer& enemy = object.Require<EnemySelfer>();
    enemy.TakeInfo();
    enemy.ChangeSkin(kind.skin);
    object.name = "Enemy__" + std::to_string(enemy.EnemyHashcode);
    Register(enemy);
    return &enemy;
}

void EnemiesManager::CreateAShinyNear(Vec2 position) {
    const Vec2 offset{Random::Range(-kShinyScatter, kShinyScatter), Random::Range(-kShinyScatter, kShinyScatter)};
    CreateAnEnemy(false, position + offset, ForceMonsterSpawnType::Shiny);
}

void EnemiesManager::EnemyDied(int TheHashCode, bool isForceRemove) {
    EnemySelfer* enemy = AliveEnemies_Selfers.GetOr(TheHashCode, nullptr);
    // A code that is no longer registered is ignored, so a second report of the same death changes
    // nothing.
    if (!enemy) return;
    Unregister(*enemy);
    if (isForceRemove) return;
    ForgetKind({enemy->enemyType, enemy->SkinID, enemy->isBoss});
    // Comes after the unregistering, so the dead monster is not counted: from level 3 on, the
    // death that takes the field from 11 to 10 calls for refills.
    RefillIfLow();
}

void EnemiesManager::RefillIfLow() {
    if (!IsFieldLow(NumberOfAliveEnemies())) return;
    for (int i = 0; i < BoundedRepeats(PlayerStats().NumberOfMonstersSpawned.Value()); ++i) {
        if (LowEnemyRespawnDelay <= 0) {
            SpawnASingleMonster(ForceMonsterSpawnType::Random, true);
        } else if (LowEnemyRespawnQueueCap <= 0 || std::ssize(pendingLowCountSpawns_) < LowEnemyRespawnQueueCap) {
            pendingLowCountSpawns_.push_back(Time::now + LowEnemyRespawnDelay);
        }
    }
}

void EnemiesManager::SpawnDueRefills() {
    // The entries are bare due times, hence the identity. Room is checked when the monster is
    // created, so a refill that finds the field full by then lapses.
    HandleDue(pendingLowCountSpawns_, std::identity(),
              [this](double) { SpawnASingleMonster(ForceMonsterSpawnType::Random, true); });
}

void EnemiesManager::ScheduleDelayedDamage(EnemySelfer* enemy, double damage, std::string_view source,
                                           float delaySeconds) {
    if (enemy) delayedHits_.push_back({enemy, {damage, false, source}, Time::now + delaySeconds});
}

void EnemiesManager::DeliverDueHits() {
    HandleDue(delayedHits_, &DelayedHit::deliverAt, [](const DelayedHit& due) {
        // Scheduling already turns null away; this test is for a monster that has gone since then.
        if (due.enemy) due.enemy->TakeDamage(due.hit, false, false, false);
    });
}

void EnemiesManager::WanderOnTimer() {
    currentTimerToMoveEnemies_ -= Time::deltaTime;
    if (currentTimerToMoveEnemies_ > 0) return;
    currentTimerToMoveEnemies_ = Random::Range(MoveEnemiesEvery.x, MoveEnemiesEvery.y);
    float wait = 0;
    // Draws one to five candidates. One that is dead or already moving uses up its turn, so fewer
    // may set out.
    for (int left = Random::Range(1, kMostWanderers + 1); left > 0; --left) {
        EnemySelfer* enemy = GetRandomEnemy();
        if (!IsAlive(enemy) || enemy->isMoving) continue;
        const std::optional<Vec2> target = FindWalkTarget(enemy->GroundPosition());
        if (!target) continue;
        enemy->StartRoutine(enemy->MoveStopEnemy(true, *target, wait));
        // The waits add up, so the walkers leave one after another: the first at once, the second
        // 0.9 to 2.5 seconds later, the third 1.8 to 5 seconds after the first. Skipped candidates
        // add nothing.
        wait += Random::Range(kSecondsBetweenWanderers[0], kSecondsBetweenWanderers[1]);
    }
}

// Tries up to 11 targets, the first and ten redraws. Without a clear path the monster stays where
// it is for this round.
std::optional<Vec2> EnemiesManager::FindWalkTarget(Vec2 from) const {
    for (int redraws = 0; redraws <= kMostRedrawsAroundWell; ++redraws) {
        const Vec2 target = SamplePoint();
        if (!IsPathBlockedByWell(from, target)) return target;
    }
    return std::nullopt;
}

Vec2 EnemiesManager::SampleRandomPointInTrapezoid(bool isAvoidEnemies) const {
    for (int redraws = 0;; ++redraws) {
        const Vec2 point = SamplePoint();
        // The only limit on the loop: after 20 redraws the point is taken even if a monster stands
        // nearby, so a crowded field cannot hang the search.
        if (!isAvoidEnemies || redraws == kMostRedrawsAroundMonsters) return point;
        const EnemySelfer* nearest = GetNearestEnemy(point, {}, true);
        if (!nearest || Distance(point, nearest->GroundPosition()) >= kAvoidedDistance) return point;
    }
}

Vec2 EnemiesManager::GetLocationWithHighestMonsterDensity(float radius) const {
    Vec2 densest = Trapezoid_Center;
    int mostNeighbours = 0;
    const std::vector<Vec2>& points = GroundPositions();
    for (const Vec2& point : points) {
        // The point itself lies within its own radius, hence the minus one.
        const int neighbours = CountWithin(points, point, radius) - 1;
        // Only a higher count replaces the best, so the first of equals wins. With two monsters in
        // reach of each other and a third far off, the first of the pair is chosen; if none has a
        // neighbour, the result stays the field's centre.
        if (neighbours <= mostNeighbours) continue;
        densest = point;
        mostNeighbours = neighbours;
    }
    return densest;
}
