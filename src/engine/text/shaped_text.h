#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/line_breaks.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_style.h"

class Typeface;

// In ems of a character.
inline constexpr float kBoldWeight = 0.03f;  // added to its strokes
inline constexpr float kLineMiddle = 0.37f;  // above the baseline: half the height of a capital

// A rich text as one endless line of glyphs. Lengths are in ems of the label, so it serves every size and width.
struct ShapedText {
    struct Glyph {
        Typeface* face;
        std::uint32_t id;
        int character;
        Vec2 offset;  // from that character's pen
    };

    ShapedText() = default;
    ShapedText(std::string_view markup, Font font, float labelSize);

    int Count() const { return static_cast<int>(characters.size()); }

    std::vector<RichCharacter> characters;
    std::vector<float> advances;
    std::vector<LineBreak> breaks;
    std::vector<Glyph> glyphs;  // in the order of their characters; none for spaces and sprites
};

// Where a character's sprite lies from its pen.
Rect InlineSpriteRect(const RichCharacter& character);
