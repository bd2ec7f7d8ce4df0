#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

// Shows a sprite at its own size, with its origin at the object's position. A negative scale mirrors it.
class SpriteRenderer : public Drawable {
public:
    SpriteRef sprite;
    Blend blend = Blend::Normal;

    void Draw(DrawList& list) override;

    void Fields(auto& field) {
        Drawable::Fields(field);
        field("sprite", sprite);
        field("blend", blend);
    }
};
