#pragma once

#include <string_view>

// The projectiles that have rules of their own. Any other definition is Plain.
enum class ProjectileKind {
    Plain,
    Arrow,
    PoisonArrow,
    ExplosiveArrow,
    IceArrow,
    Toxin,
    IceShard,
    RainArrow,
    Spear,
    Dragon,
    Bat,
    Mouse,
    RagedMouse,
    Bounty,
    TowerAoE,
    TowerCircle,
    TowerPierce,
};

ProjectileKind ProjectileKindOf(std::string_view functionName);

constexpr bool IsOneOf(ProjectileKind kind, auto... kinds) {
    return ((kind == kinds) || ...);
}
