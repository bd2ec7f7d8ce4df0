#include "engine/ui/image.h"

#include "engine/scene/pointer_targets.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(Image);

namespace {

constexpr Color kHoverGlow{1, 1, 1, 0.2f};
constexpr Color kPressedShade{0.78f, 0.78f, 0.84f};
constexpr Color kDisabledShade{0.5f, 0.5f, 0.58f};

}  // namespace

void Image::SetRaycastTarget(bool isTarget) {
    if (IsActive() && isTarget != raycastTarget_) (isTarget ? PointerTargets::Add : PointerTargets::Remove)(Owner());
    raycastTarget_ = isTarget;
}

void Image::SetNativeSize() {
    if (sprite) Owner().SetSize(sprite.Size());
}

void Image::OnEnable() {
    if (!control) control = Owner().Get<Selectable>();
    if (raycastTarget_) PointerTargets::Add(Owner());
}

void Image::OnDisable() {
    if (raycastTarget_) PointerTargets::Remove(Owner());
}

void Image::Draw(DrawList& list) {
    const auto add = [&](SpriteRef picture, Color tint, Blend mode) {
        list.AddSpriteInRect(picture, Owner().DrawTransform(), DrawnRect(), color * tint,
                             {fillMethod, Clamp01(fillAmount)}, mode);
    };
    switch (control ? control->State() : ControlState::Normal) {
        case ControlState::Normal: return add(sprite, kWhite, blend);
        case ControlState::Hovered: add(sprite, kWhite, blend); return add(sprite, kHoverGlow, Blend::Additive);
        case ControlState::Pressed: return add(sprite, kPressedShade, blend);
        case ControlState::Disabled:
            return disabledSprite ? add(disabledSprite, kWhite, blend) : add(sprite, kDisabledShade, blend);
    }
}

Rect Image::DrawnRect() const {
    const Rect rect = Owner().LocalRect();
    if (!keepAspect || !sprite) return rect;
    const Vec2 room = rect.Size() / sprite.Size();
    const Vec2 half = sprite.Size() * std::min(room.x, room.y) * 0.5f;
    return {rect.Center() - half, rect.Center() + half};
}
