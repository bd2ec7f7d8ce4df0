#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/sprite.h"

// What an inline sprite counts as among the characters.
inline constexpr char32_t kSpriteCharacter = 0xfffc;

// One character with what the tags before it have said.
struct RichCharacter {
    char32_t code = 0;
    SpriteRef sprite;
    std::optional<Color> color;  // in place of the label's
    float alpha = 1;
    float scale = 1;  // of the label's size
    bool isBold = false;
};

// Reads UTF-8 with these tags, which nest and need not be closed:
//   <b>, </b>
//   <color=#rrggbb>, <color=#rrggbbaa>, </color>
//   <size=80%> of the label's size, <size=30> in units, </size>
//   <alpha=88> up to the next one, or to the end of the colour that it stands in; only its first two digits count
//   <sprite name=Gold> for the sprite "inline/Gold", <sprite=11> for "inline/Damage"
// Anything else is shown as it stands, and any bytes are safe.
std::vector<RichCharacter> ParseRichText(std::string_view markup, float labelSize);

// Gives the colour to every number that has none, with its sign, unit and suffix: "+12.5%", "3x", "1.2K".
void ColorNumbers(std::vector<RichCharacter>& text, Color color);
