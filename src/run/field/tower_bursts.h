#pragma once

#include "engine/core/math.h"

class SpriteRenderer;

// The fading copies of a tower's picture that go with its shots. Each destroys itself.
namespace TowerBursts {

void ExpandingRing(const SpriteRenderer& tower, Vec2 firePoint);
void CircularBurst(const SpriteRenderer& tower, Vec2 firePoint);
void GoldSparkle(const SpriteRenderer& tower, Vec2 firePoint);
void PiercingBeam(const SpriteRenderer& tower, Vec2 firePoint);

}  // namespace TowerBursts
