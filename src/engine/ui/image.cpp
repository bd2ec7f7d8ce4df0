/*
 * Draws a sprite in its object's rectangle, and once more as an additive glow while its control is
 * hovered. While enabled, it also keeps the object among the pointer targets for as long as the
 * raycast flag is set.
 */
#include "engine/ui/image.h"

#include "engine/scene/pointer_targets.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(Image);

namespace {

constexpr Color kHoverGlow{1, 1, 1, 0.2f};

}  // namespace

void Image::SetRaycastTarget(bool isTarget) {
    // While inactive only the flag changes, and `OnEnable` registers the object later. An
    // unchanged flag must not add or remove it twice.
    if (IsActive() && isTarget != raycastTarget_) (isTarget ? PointerTargets::Add : PointerTargets::Remove)(Owner());
    raycastTarget_ = isTarget;
}

void Image::OnEnable() {
    if (!control) control = Owner().Get<Selectable>();
    if (raycastTarget_) PointerTargets::Add(Owner());
}

void Image::OnDisable() {
    if (raycastTarget_) PointerTargets::Remove(Owner());
}

void Image::Draw(DrawList& list) {
    const ControlState state = control ? control->State() : ControlState::Normal;
    const SpriteRef shown = state == ControlState::Disabled && disabledSprite ? disabledSprite : sprite;
    const Affine toWorld = Owner().DrawTransform();
    const Fill fill{fillMethod, Clamp01(fillAmount)};
    list.AddSpriteInRect(shown, toWorld, DrawnRect(), color, fill, blend);
    if (state != ControlState::Hovered) return;
    list.AddSpriteInRect(shown, toWorld, DrawnRect(), color * kHoverGlow, fill, Blend::Additive);
}

Rect Image::DrawnRect() const {
    const Rect rect = Owner().LocalRect();
    if (!keepAspect || !sprite) return rect;
    // A 100 by 50 sprite in a 200 by 200 rectangle has room {2, 4}; the smaller factor, 2, makes
    // it 200 by 100.
    const Vec2 room = rect.Size() / sprite.Size();
    const Vec2 half = sprite.Size() * std::min(room.x, room.y) * 0.5f;
    return {rect.Center() - half, rect.Center() + half};
}
