#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

struct StripPoint;

// The look that lines and trails share.
class Ribbon : public Drawable {
public:
    SpriteRef sprite;  // stretched along the ribbon; none for a plain line
    Blend blend = Blend::Normal;
    float width = 8;  // world units, whatever the object's scale
    // Evenly spaced factors of the width and the colour, from the start of a line or the head of a trail.
    std::vector<float> widthAlong;
    std::vector<Color> colorAlong;

    void Fields(auto& field) {
        Drawable::Fields(field);
        field("sprite", sprite);
        field("blend", blend);
        field("width", width);
        field("widthAlong", widthAlong);
        field("colorAlong", colorAlong);
    }

protected:
    StripPoint PointAt(Vec2 position, float along) const;
};
