#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.h"
#include "root/save/serializable_dictionary.h"

class EnemySelfer;

// Monsters by their EnemyHashcode.
using EnemyMap = SerializableDictionary<int, Handle<EnemySelfer>>;
// The EnemyHashcodes that a query passes over, the most recent last; {} for none.
using ExcludedEnemies = std::span<const int>;

// The living monsters, and the ways in which attacks pick their targets among them. Ties go to the monster that comes
// first in the registry. Null or an empty list means that there is no target.
// A soft exclusion that leaves nobody is tried again with only its last key excluded.
class MonsterRegistry {
public:
    // Kills and spawns change it: to strike while walking it, walk Values().
    EnemyMap AliveEnemies_Selfers;
    std::unordered_map<const Collider*, Handle<EnemySelfer>> ColliderToSelfer;
    PhysicsLayer EnemyLayer = PhysicsLayer::Enemy;

    int NumberOfAliveEnemies() const { return AliveEnemies_Selfers.Count(); }
    // Null for the collider of anything but a living monster.
    EnemySelfer* EnemyOf(const Collider& collider) const;

    EnemySelfer* GetNearestEnemy(Vec2 Position, ExcludedEnemies ExcludeEnemy, bool IsHardExcludeConstrain) const;
    // The distance is measured to the monster's randomised centre.
    EnemySelfer* GetNearestEnemy(Vec2 Position, float MaxDistance, ExcludedEnemies ExcludeEnemy,
                                 bool IsHardExcludeConstrain) const;
    // A soft exclusion that still leaves nobody is dropped altogether.
    EnemySelfer* GetFarthestEnemy(Vec2 Position, ExcludedEnemies ExcludeEnemy, bool IsHardExcludeConstrain) const;
    std::vector<EnemySelfer*> GetNearestEnemies(Vec2 Position, int HowMany, ExcludedEnemies ExcludeEnemy,
                                                bool IsHardExcludeConstrain) const;
    std::vector<EnemySelfer*> GetFarthestEnemies(Vec2 Position, int HowMany, ExcludedEnemies ExcludeEnemy,
                                                 bool IsHardExcludeConstrain) const;
    // From each monster to the nearest one within `Distance`. Every link is added to `ExcludeEnemy`.
    std::vector<EnemySelfer*> GetChainedEnemies(Vec2 Pos, int HowMany, float Distance,
                                                std::vector<int>& ExcludeEnemy) const;

    EnemySelfer* GetRandomEnemy(ExcludedEnemies ExcludeEnemy = {}) const;
    // Makes at least one draw. A draw of the excluded monster is lost.
    std::vector<EnemySelfer*> GetRandomEnemies(int HowMany, int ExcludeEnemy) const;

    // The monsters whose colliders touch the circle; all of them for a negative `HowMany`.
    std::vector<EnemySelfer*> GetEnemiesInCircle(Vec2 CircleCenter, float Radius, int HowMany) const;
    // The same into a list that the caller keeps, and of 256 at most.
    void GetEnemiesInCircleNonAlloc(Vec2 CircleCenter, float Radius, std::vector<EnemySelfer*>& result,
                                    int HowMany) const;
    // The ground points of the living monsters in the registry's order, for a caller that asks many questions of a
    // field that stands still meanwhile. The list is the registry's, and the next call refills it.
    const std::vector<Vec2>& GroundPositions() const;
    // How many of the points lie within the circle, the edge included.
    static int CountWithin(std::span<const Vec2> points, Vec2 center, float radius);
    // Whether more than `most` of them do; it stops counting there.
    static bool AreMoreWithin(std::span<const Vec2> points, Vec2 center, float radius, int most);

    // The sum of the health fractions that the wounded monsters have left.
    float PartialEnemiesDead() const;
    EnemySelfer* GetLowestHealthEnemy(bool isSupport) const;
    EnemyMap GetEnemyNearestToCharacter_PenalizesYDistannce(int HowMany, Vec2 CharacterPos) const;
    EnemyMap GetEnemiesWithLowstXPos(int HowMany, ExcludedEnemies ExcludeEnemy) const;

protected:
    void Register(EnemySelfer& enemy);
    void Unregister(EnemySelfer& enemy);

private:
    void CollectOverlaps(int limit, std::vector<EnemySelfer*>& result) const;

    // Kept between queries for their capacity only.
    mutable std::vector<Collider*> overlapBuffer_;
    mutable std::vector<EnemySelfer*> candidates_;
    mutable std::vector<Vec2> groundPositions_;
};
