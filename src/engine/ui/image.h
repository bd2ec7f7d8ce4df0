#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/selectable.h"

// A sprite laid on its object's rectangle, as a nine-slice if it is one. Without a sprite it is a plain colour.
class Image : public Drawable {
public:
    SpriteRef sprite;
    bool keepAspect = false;  // as large as fits, centred
    FillMethod fillMethod = FillMethod::LeftToRight;
    float fillAmount = 1;
    Blend blend = Blend::Normal;

    // The control with which the image lights up under the pointer: the one on its own object unless given.
    Handle<Selectable> control;
    SpriteRef disabledSprite;  // shown in place of `sprite` while the control is switched off

    void Fields(auto& field) {
        Drawable::Fields(field);
        field("sprite", sprite);
        field("keepAspect", keepAspect);
        field("fillMethod", fillMethod);
        field("fillAmount", fillAmount);
        field("blend", blend);
        field("control", control);
        field("disabledSprite", disabledSprite);
        field("raycastTarget", raycastTarget_);
    }

    // Whether the image keeps the pointer from what is behind it: for panels and overlays. Off unless asked for;
    // an object with a pointer callback needs none.
    void SetRaycastTarget(bool isTarget);

    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawList& list) override;

private:
    Rect DrawnRect() const;

    bool raycastTarget_ = false;
};
