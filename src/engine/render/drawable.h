#pragma once

#include "engine/core/color.h"
#include "engine/core/named_enum.h"
#include "engine/scene/component.h"

class DrawList;

// From back to front.
NAMED_ENUM(DrawLayer, Background, Ground, Creatures, Foreground, Effects, HealthBars, Numbers, Interface, Overlay);

// Additive light brightens what is behind it.
NAMED_ENUM(Blend, Normal, Additive);

// A component that is seen. Inside a Canvas it is drawn in hierarchy order; elsewhere by its own layer and order.
class Drawable : public Component {
public:
    Drawable() : Component(PaintRole::Drawable) {}

    Color color;
    DrawLayer layer = DrawLayer::Effects;
    int order = 0;  // higher is in front

    // May be called any number of times in a frame, or never, so it must change nothing but its own caches.
    virtual void Draw(DrawList& list) = 0;
    void Fields(auto& field) {
        field("color", color);
        field("layer", layer);
        field("order", order);
    }

protected:
    // SetDrawsNothing(true) is called by a drawable that found in Draw that it will add nothing until it is changed,
    // and SetDrawsNothing(false) by every change that could make it draw again. Thousands of spent effects wait in the
    // scene for their return to a pool.
};
