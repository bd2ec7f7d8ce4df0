/*
 * Keeps the living monsters in two maps, by key and by collider, and answers the targeting queries
 * over them. Register and Unregister change both maps together. Most queries give each monster a
 * score and take the lowest through Lowest or Sorted, with the farthest found by negating the
 * distance; the circle queries ask the physics engine instead and map its colliders back to
 * monsters. Several const queries refill shared buffers, so they must not run at the same time on
 * different threads.
 */
#include "run/monsters/monster_registry.h"

#include <limits>

#include "engine/physics/physics.h"
#include "root/helpers/chance.h"
#include "run/monsters/enemy_selfer.h"

namespace {

// The square of 10,000 units; GetNearestEnemy does not find a monster that far away or farther.
constexpr float kFarthestSquaredDistance = 100'000'000;
constexpr std::size_t kMostOverlaps = 256;
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

bool IsExcluded(int key, ExcludedEnemies excluded) {
    return std::ranges::find(excluded, key) != excluded.end();
}

// The first of the monsters with the lowest score, if that is below the limit.
EnemySelfer* Lowest(const EnemyMap& enemies, ExcludedEnemies excluded, float limit, auto scoreOf) {
    EnemySelfer* best = nullptr;
    double bestScore = limit;
    for (const auto& [key, enemy] : enemies) {
        const double score = scoreOf(*enemy);
        // The strict comparison keeps the earlier monster on a tie. Written as a negation, it also
        // passes over a score that is not a number, such as 0 / 0 from HealthFraction. The
        // exclusion list is searched only for a monster that would win.
        if (!(score < bestScore) || IsExcluded(key, excluded)) continue;
        best = enemy;
        bestScore = score;
    }
    return best;
}

// From the lowest score upwards.
std::vector<EnemySelfer*> Sorted(const EnemyMap& enemies, ExcludedEnemies excluded, auto scoreOf) {
    std::vector<EnemySelfer*> sorted;
    for (const auto& [key, enemy] : enemies) {
        if (!IsExcluded(key, excluded)) sorted.push_back(enemy);
    }
    // A stable sort keeps monsters with equal scores in the registry's order. The score is worked
    // out anew for comparisons, so it must not change during the sort.
    std::ranges::stable_sort(sorted, {}, [&](const EnemySelfer* enemy) { return scoreOf(*enemy); });
    return sorted;
}

std::vector<EnemySelfer*> First(int count, std::vector<EnemySelfer*> enemies) {
    // A negative count gives an empty list, and one above the size gives the whole list.
    enemies.resize(std::clamp(count, 0, static_cast<int>(enemies.size())));
    return enemies;
}

EnemyMap ByKey(const std::vector<EnemySelfer*>& enemies) {
    EnemyMap map;
    for (EnemySelfer* enemy : enemies) map.Add(enemy->EnemyHashcode, enemy);
    return map;
}

bool CanSoften(const EnemyMap& enemies, ExcludedEnemies excluded, bool isHard) {
    // The list must not be empty, because the callers then take its last key. With a single living
    // monster there is no second try, so the one just hit is not picked again this way.
    return !isHard && !excluded.empty() && enemies.Count() >= 2;
}

EnemySelfer* LowestSoftly(const EnemyMap& enemies, ExcludedEnemies excluded, bool isHard, float limit, auto scoreOf) {
    EnemySelfer* best = Lowest(enemies, excluded, limit, scoreOf);
    // With monsters 4 and 7 alive and {4, 7} excluded, the first pass finds nobody; the second
    // excludes only 7 and returns 4.
    return best || !CanSoften(enemies, excluded, isHard) ? best : Lowest(enemies, excluded.last(1), limit, scoreOf);
}

std::vector<EnemySelfer*> SortedSoftly(const EnemyMap& enemies, ExcludedEnemies excluded, bool isHard, auto scoreOf) {
    std::vector<EnemySelfer*> sorted = Sorted(enemies, excluded, scoreOf);
    if (sorted.empty() && CanSoften(enemies, excluded, isHard)) return Sorted(enemies, excluded.last(1), scoreOf);
    return sorted;
}

auto Nearness(Vec2 point) {
    return [point](const EnemySelfer& enemy) { return Distance(point, enemy.GroundPosition()); };
}

auto Farness(Vec2 point) {
    // Negated, so that the lowest score belongs to the farthest monster.
    return [point](const EnemySelfer& enemy) { return -Distance(point, enemy.GroundPosition()); };
}

double HealthFraction(const EnemySelfer& enemy) {
    return enemy.myStats.CurrentHealth() / enemy.myStats.Health.Value();
}

}  // namespace

void MonsterRegistry::Register(EnemySelfer& enemy) {
    // The collider is entered only if the key was accepted, so a refused registration leaves both
    // maps as they were.
    if (AliveEnemies_Selfers.TryAdd(enemy.EnemyHashcode, &enemy)) ColliderToSelfer[enemy.MyCol] = &enemy;
}

void MonsterRegistry::Unregister(EnemySelfer& enemy) {
    // Both entries are found through the monster's present collider and key, which must therefore
    // be the ones it was registered with.
    ColliderToSelfer.erase(enemy.MyCol);
    AliveEnemies_Selfers.Remove(enemy.EnemyHashcode);
}

EnemySelfer* MonsterRegistry::EnemyOf(const Collider& collider) const {
    const auto entry = ColliderToSelfer.find(&collider);
    return entry == ColliderToSelfer.end() ? nullptr : entry->second.Get();
}

EnemySelfer* MonsterRegistry::GetNearestEnemy(Vec2 Position, ExcludedEnemies ExcludeEnemy,
                                              bool IsHardExcludeConstrain) const {
    const auto score = [Position](const EnemySelfer& enemy) {
        // Squares sort in the same order as the distances themselves and need no root.
        return DistanceSquared(Position, enemy.GroundPosition());
    };
    return LowestSoftly(AliveEnemies_Selfers, ExcludeEnemy, IsHardExcludeConstrain, kFarthestSquaredDistance, score);
}

EnemySelfer* MonsterRegistry::GetNearestEnemy(Vec2 Position, float MaxDistance, ExcludedEnemies ExcludeEnemy,
                                              bool IsHardExcludeConstrain) const {
    EnemySelfer* nearest = GetNearestEnemy(Position, ExcludeEnemy, IsHardExcludeConstrain);
    if (!nearest) return nullptr;
    return DistanceSquared(Position, nearest->GetPosition(true, false)) > MaxDistance * MaxDistance ? nullptr : nearest;
}

EnemySelfer* MonsterRegistry::GetFarthestEnemy(Vec2 Position, ExcludedEnemies ExcludeEnemy,
                                               bool IsHardExcludeConstrain) const {
    EnemySelfer* farthest =
        LowestSoftly(AliveEnemies_Selfers, ExcludeEnemy, IsHardExcludeConstrain, kNoLimit, Farness(Position));
    // The last resort of a soft exclusion. If monster 4 is the only one alive and is excluded,
    // LowestSoftly returns null, and this pass returns 4 after all.
    return farthest || IsHardExcludeConstrain ? farthest
                                              : Lowest(AliveEnemies_Selfers, {}, kNoLimit, Farness(Position));
}

std::vector<EnemySelfer*> MonsterRegistry::GetNearestEnemies(Vec2 Position, int HowMany, ExcludedEnemies ExcludeEnemy,
                                                             bool IsHardExcludeConstrain) const {
    return First(HowMany, SortedSoftly(AliveEnemies_Selfers, ExcludeEnemy, IsHardExcludeConstrain, Nearness(Position)));
}

std::vector<EnemySelfer*> MonsterRegistry::GetFarthestEnemies(Vec2 Position, int HowMany, ExcludedEnemies ExcludeEnemy,
                                                              bool IsHardExcludeConstrain) const {
    return First(HowMany, SortedSoftly(AliveEnemies_Selfers, ExcludeEnemy, IsHardExcludeConstrain, Farness(Position)));
}

std::vector<EnemySelfer*> MonsterRegistry::GetChainedEnemies(Vec2 Pos, int HowMany, float Distance,
                                                             std::vector<int>& ExcludeEnemy) const {
    std::vector<EnemySelfer*> chain;
    while (std::ssize(chain) < HowMany) {
        // The exclusion is hard, so a chain never returns to a monster already in the list and
        // ends when nobody is left.
        EnemySelfer* next = GetNearestEnemy(Pos, ExcludeEnemy, true);
        // The parameter hides the Distance function here, hence Length. From x = 0 with a reach of
        // 5, monsters at 4, 8 and 14 give a chain of two: the third is 6 away from the second.
        if (!next || Length(next->GroundPosition() - Pos) > Distance) break;
        chain.push_back(next);
        ExcludeEnemy.push_back(next->EnemyHashcode);
        // The next link is measured from this monster and no longer from the start.
        Pos = next->GroundPosition();
    }
    return chain;
}

EnemySelfer* MonsterRegistry::GetRandomEnemy(ExcludedEnemies ExcludeEnemy) const {
    candidates_.clear();
    for (const auto& [key, enemy] : AliveEnemies_Selfers) {
        if (!IsExcluded(key, ExcludeEnemy)) candidates_.push_back(enemy);
    }
    return candidates_.empty() ? nullptr : MyExtensions::GetOneRandom(candidates_);
}

std::vector<EnemySelfer*> MonsterRegistry::GetRandomEnemies(int HowMany, int ExcludeEnemy) const {
    std::vector<EnemySelfer*> all;
    for (const auto& [key, enemy] : AliveEnemies_Selfers) all.push_back(enemy);
    MyExtensions::Shuffle(all);
    // The cut comes before the exclusion, so asking for 3 may give 2 if the excluded monster is
    // among those drawn.
    std::vector<EnemySelfer*> drawn = First(std::max(HowMany, 1), std::move(all));
    std::erase_if(drawn, [ExcludeEnemy](const EnemySelfer* enemy) { return enemy->EnemyHashcode == ExcludeEnemy; });
    return drawn;
}

std::vector<EnemySelfer*> MonsterRegistry::GetEnemiesInCircle(Vec2 CircleCenter, float Radius, int HowMany) const {
    Physics::OverlapCircle(CircleCenter, Radius, EnemyLayer, overlapBuffer_);
    std::vector<EnemySelfer*> result;
    CollectOverlaps(HowMany, result);
    return result;
}

void MonsterRegistry::GetEnemiesInCircleNonAlloc(Vec2 CircleCenter, float Radius, std::vector<EnemySelfer*>& result,
                                                 int HowMany) const {
    Physics::OverlapCircle(CircleCenter, Radius, EnemyLayer, overlapBuffer_);
    // Cuts the colliders before they are matched to monsters, so any that belong to no living
    // monster use up part of the 256.
    overlapBuffer_.resize(std::min(overlapBuffer_.size(), kMostOverlaps));
    // CollectOverlaps compares the whole size of the list with its limit, so entries left from an
    // earlier call would count towards it.
    result.clear();
    CollectOverlaps(HowMany, result);
}

void MonsterRegistry::CollectOverlaps(int limit, std::vector<EnemySelfer*>& result) const {
    for (const Collider* collider : overlapBuffer_) {
        // A negative limit never equals a size and so means no limit; 0 stops before the first
        // monster.
        if (std::ssize(result) == limit) return;
        if (EnemySelfer* enemy = EnemyOf(*collider)) result.push_back(enemy);
    }
}

const std::vector<Vec2>& MonsterRegistry::GroundPositions() const {
    groundPositions_.clear();
    for (const auto& [key, enemy] : AliveEnemies_Selfers) groundPositions_.push_back(enemy->GroundPosition());
    return groundPositions_;
}

int MonsterRegistry::CountWithin(std::span<const Vec2> points, Vec2 center, float radius) {
    int count = 0;
    for (const Vec2& point : points) count += Distance(center, point) <= radius;
    return count;
}

bool MonsterRegistry::AreMoreWithin(std::span<const Vec2> points, Vec2 center, float radius, int most) {
    // Zero points are already more than a negative number, which the loop would miss if no point
    // lay in the circle.
    if (most < 0) return true;
    int count = 0;
    for (const Vec2& point : points) {
        // With `most` at 2, the third point inside ends the search.
        if (Distance(center, point) <= radius && ++count > most) return true;
    }
    return false;
}

float MonsterRegistry::PartialEnemiesDead() const {
    float sum = 0;
    for (const auto& [key, enemy] : AliveEnemies_Selfers) {
        // Monsters at 0.25 and 0.5 of their health add up to 0.75; full and dead ones add nothing.
        if (!enemy->isDead && !enemy->isFullHealth()) sum += enemy->GetHealthPercentage();
    }
    return sum;
}

EnemySelfer* MonsterRegistry::GetLowestHealthEnemy(bool) const {
    // Goes by the fraction and not the amount: 50 of 1000 is chosen before 10 of 20.
    return Lowest(AliveEnemies_Selfers, {}, kNoLimit, HealthFraction);
}

EnemyMap MonsterRegistry::GetEnemyNearestToCharacter_PenalizesYDistannce(int HowMany, Vec2 CharacterPos) const {
    const auto score = [CharacterPos](const EnemySelfer& enemy) {
        const Vec2 offset = enemy.GroundPosition() - CharacterPos;
        // Height counts double: a monster 4 to the side scores 4 and comes before one at 3 across
        // and 1 up, which scores 5 although it is nearer in a straight line.
        return std::abs(offset.x) + 2 * std::abs(offset.y);
    };
    return ByKey(First(HowMany, Sorted(AliveEnemies_Selfers, {}, score)));
}

EnemyMap MonsterRegistry::GetEnemiesWithLowstXPos(int HowMany, ExcludedEnemies ExcludeEnemy) const {
    const auto score = [](const EnemySelfer& enemy) { return enemy.GroundPosition().x; };
    return ByKey(First(HowMany, Sorted(AliveEnemies_Selfers, ExcludeEnemy, score)));
}
