/*
 * Holds the rolls, strikes and list upkeep that skill routines have in common.
 */
#include "run/skills/skill_rules.h"

#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/definitions/projectile_info.h"
#include "run/monsters/enemy_selfer.h"

namespace SkillRules {

// It is all or nothing: the full bonus or 0, so callers can add the result without a test.
int RollEmpowerment() {
    const bool isEmpowered = FunctionsNeeded::IsHappened(PlayerStats().Well_SkillsChanceForEmpoweredEffects.Value());
    return isEmpowered ? Balance::NumberOfEffectsForEmpoweredSkills : 0;
}

void Strike(const ProjectileInfo& skill, EnemySelfer& enemy) {
    enemy.TakeDamage(PlayerStats().DamageCalculation(skill.functionName, "damage1"), true, false, false);
}

bool StrikeLiving(const ProjectileInfo& skill, std::span<const Handle<EnemySelfer>> enemies) {
    bool hasStruck = false;
    // Life is tested right before each strike, so a monster that died earlier in the same pass is
    // skipped.
    for (const Handle<EnemySelfer>& enemy : enemies) {
        if (!IsAlive(enemy)) continue;
        Strike(skill, *enemy);
        hasStruck = true;
    }
    return hasStruck;
}

// The survivors keep their order. Call it after a pause and before the list is used again.
void DropDead(std::vector<Handle<EnemySelfer>>& enemies) {
    std::erase_if(enemies, [](const Handle<EnemySelfer>& enemy) { return !IsAlive(enemy); });
}

}  // namespace SkillRules
