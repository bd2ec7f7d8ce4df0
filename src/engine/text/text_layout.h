#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/text/text_style.h"

struct ShapedText;

// A text wrapped, shrunk and aligned in a rectangle, whose sides of length 0 do not bound it.
struct TextLayout {
    TextLayout() = default;
    TextLayout(const ShapedText& text, const TextStyle& style, const Rect& rect);

    float size = 0;          // of the em, after shrinking
    std::vector<Vec2> pens;  // for each character, its left end on the baseline
    Rect bounds;
    bool fits = true;
};

// The room that a text takes at full size.
Vec2 MeasureText(const ShapedText& text, const TextStyle& style, float width);
