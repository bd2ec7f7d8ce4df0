/*
 * Shows short bursts at a tower's fire point, made from copies of the tower's own picture. The
 * public functions differ only in the Burst they fill in, except that the sparkle also turns. Show
 * builds the object, starts its scaling and fading together, and has the fade destroy it.
 */
#include "run/field/tower_bursts.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace {

struct Burst {
    const char* name;
    Color color;
    // Added to the tower's draw order: -1 for the rings, 0 for the beam and 1 for the sparkle.
    int orderOverTower;
    Vec2 fromScale, toScale;
    float seconds;
    Ease ease = Ease::OutQuad;
    float delay = 0;
};

// A tower's picture has its origin at its foot, but the copy grows and turns about its middle.
SpriteRenderer& AddPicture(Object& burst, const SpriteRenderer& tower, Vec2 firePoint) {
    Object& picture = Object::Create("Picture", &burst);
    // With the foot at height 100 and the fire point at 160, the offset is -30. It scales with the
    // burst: the copy's foot is at 130 at scale 1 and at 100 at scale 2.
    picture.SetLocalPosition((tower.Owner().Position() - firePoint) / 2.0f);
    SpriteRenderer& renderer = picture.Add<SpriteRenderer>();
    renderer.sprite = tower.sprite;
    renderer.layer = tower.layer;
    return renderer;
}

Object& Show(const SpriteRenderer& tower, Vec2 firePoint, const Burst& burst) {
    Object& object = Object::Create(burst.name);
    object.SetPosition(firePoint);
    object.SetScale(burst.fromScale);
    SpriteRenderer& renderer = AddPicture(object, tower, firePoint);
    renderer.color = burst.color;
    renderer.order = tower.order + burst.orderOverTower;
    Tween::Scale(object, burst.toScale, burst.seconds).SetEase(burst.ease).SetDelay(burst.delay);
    // Both tweens share their length and delay, so the scaling is due to finish when the object
    // goes.
    Tween::Fade(renderer, 0, burst.seconds).SetEase(burst.ease).SetDelay(burst.delay).OnComplete([&object] {
        object.Destroy();
    });
    return object;
}

}  // namespace

void TowerBursts::ExpandingRing(const SpriteRenderer& tower, Vec2 firePoint) {
    Show(tower, firePoint, {"TempRing", tower.color.WithAlpha(0.5f), -1, Vec2(0.3f), Vec2(2), 0.4f});
}

void TowerBursts::CircularBurst(const SpriteRenderer& tower, Vec2 firePoint) {
    // The second ring waits at its starting scale for 0.1 seconds and ends 0.45 seconds after the
    // call.
    for (const float delay : {0.0f, 0.1f}) {
        Show(tower, firePoint,
             {"TempRing", tower.color.WithAlpha(0.4f), -1, Vec2(0.2f), Vec2(1.8f), 0.35f, Ease::OutQuad, delay});
    }
}

void TowerBursts::GoldSparkle(const SpriteRenderer& tower, Vec2 firePoint) {
    const Burst sparkle{"TempSparkle", {1, 0.84f, 0, 0.8f}, 1, Vec2(0.5f), Vec2(1.5f), 0.3f};
    // Turns for as long as the fade lasts, because the object is destroyed then.
    Tween::Rotate(Show(tower, firePoint, sparkle), 360, sparkle.seconds);
}

void TowerBursts::PiercingBeam(const SpriteRenderer& tower, Vec2 firePoint) {
    // Only the width shrinks, from 0.3 to 0.1; the height stays at 2.
    Show(tower, firePoint, {"TempBeam", tower.color.WithAlpha(0.7f), 0, {0.3f, 2}, {0.1f, 2}, 0.25f, Ease::InQuad});
}
