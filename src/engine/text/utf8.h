#pragma once

#include <string>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xfffd;

// Removes the first character of a text that is not empty. A byte that begins no valid one gives the replacement.
char32_t TakeUtf8(std::string_view& text);

void AppendUtf8(std::string& text, char32_t code);

bool IsWhiteSpace(char32_t code);
