/*
 * A colour value with component-wise arithmetic. The operators treat alpha like the other channels
 * and clamp nothing: `kWhite * 0.5f` is also half transparent, while `WithAlpha` changes alpha
 * alone. Multiplying by `kWhite` leaves a colour as it is.
 */
#pragma once

#include <optional>
#include <string_view>

// A colour with straight (not premultiplied) alpha; white unless given.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(const Color& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(const Color& c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(const Color& c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
