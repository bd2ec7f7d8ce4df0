#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace FunctionsNeeded {

// "FF8000"; alpha is left out.
std::string ColorToHex(Color color);

// The whole text as a number. Takes white space around it, a sign, group separators and an exponent.
std::optional<double> ParsePlainNumber(std::string_view text);

// Whether some coloured segment holds just a number.
bool HasColorTags(std::string_view text);

// The number in the first coloured segment that holds just a number.
std::optional<double> ExtractDoubleFromColorTags(std::string_view text);

// Gives each coloured segment's colour to the word or segment that touches its end, such as a percent sign.
std::string ExpandColorToAdjacentChars(std::string_view input);

}  // namespace FunctionsNeeded

namespace MyExtensions {

std::string ToColored(std::string_view str, Color color);

}  // namespace MyExtensions
