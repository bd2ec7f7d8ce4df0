#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/ramp.h"
#include "engine/render/sprite.h"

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
    // Inline, as trails and lines work it out for each of their points in every frame.
    StripPoint PointAt(Vec2 position, float along) const {
        return {position, width * SampleRamp(widthAlong, along, 1.0f), color * SampleRamp(colorAlong, along, kWhite)};
    }
};
