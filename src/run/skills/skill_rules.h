#pragma once

#include <span>
#include <vector>

#include "engine/core/handle.h"

class EnemySelfer;
struct ProjectileInfo;

// What the routines of all skills share.
namespace SkillRules {

// What one roll for an empowered cast adds to its count of links, slashes, bats or arrows.
int RollEmpowerment();

// Each strike rolls its own damage.
void Strike(const ProjectileInfo& skill, EnemySelfer& enemy);
// False when none of them was alive.
bool StrikeLiving(const ProjectileInfo& skill, std::span<const Handle<EnemySelfer>> enemies);
// For a list that is kept: the object of a dead monster soon comes out of the pool again as another.
void DropDead(std::vector<Handle<EnemySelfer>>& enemies);

}  // namespace SkillRules
