#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

enum class LineBreak : std::uint8_t { Never, Allowed, Forced };

// For each character, whether a line may end after it.
std::vector<LineBreak> FindLineBreaks(std::u32string_view text);
