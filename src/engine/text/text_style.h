#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/named_enum.h"

NAMED_ENUM(Font, Title, Body);
NAMED_ENUM(TextAlign, Left, Center, Right);
NAMED_ENUM(VerticalAlign, Top, Middle, Bottom);

inline constexpr Color kTextColor{1, 0xf6 / 255.0f, 0xdf / 255.0f};

// Everything but the text and its rectangle that decides how it is set.
struct TextStyle {
    Font font = Font::Title;
    float size = 22;               // of the em, in world units
    std::optional<float> minSize;  // how far a text shrinks to fit: 60 % of the size unless given
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    float lineSpacing = 1;             // a factor on the usual distance between lines, 1.3 times the size
    std::optional<Color> numberColor;  // picks out the numbers that no tag has coloured

    bool operator==(const TextStyle&) const = default;
};
