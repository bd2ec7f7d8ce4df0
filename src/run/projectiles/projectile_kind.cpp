/*
 * Sorts a projectile definition by its functionName into a ProjectileKind, so that other code can
 * branch on an enum instead of on text.
 */
#include "run/projectiles/projectile_kind.h"

#include <utility>

#include "rules/projectile_names.h"

ProjectileKind ProjectileKindOf(std::string_view functionName) {
    using enum ProjectileKind;
    static constexpr std::pair<std::string_view, ProjectileKind> kKinds[] = {
        {"Archer_Normal", Arrow},
        {"Archer_Poison", PoisonArrow},
        {"Archer_Explosive", ExplosiveArrow},
        {"Archer_Ice", IceArrow},
        {"ArcherToxin_Projectile", Toxin},
        {"IceShard_Projectile", IceShard},
        {"RainOfArrows_Projectile", RainArrow},
        {"Spear_Projectile", Spear},
        {"ArcherDragon_Projectile", Dragon},
        {"VampireExpBat_Projectile", Bat},
        {"Mouse_Projectile", Mouse},
        {"Mouse_Raged_Projectile", RagedMouse},
        {"HitMultiEnemiesGroundClickable_Projectile", Bounty},
        {ProjectileNames::kTowerAoE, TowerAoE},
        {ProjectileNames::kTowerCircle, TowerCircle},
        {ProjectileNames::kTowerPierce, TowerPierce},
    };
    // The match is exact and case-sensitive. A new kind needs its own row in the table, or its
    // projectiles pass for Plain and get none of its rules.
    for (const auto& [name, kind] : kKinds) {
        if (name == functionName) return kind;
    }
    return Plain;
}
