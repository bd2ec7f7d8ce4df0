/*
 * Trims, splits and replaces text. Trim and Split return views into the caller's text, which must
 * outlive them.
 */
#include "engine/core/strings.h"

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    if (Trim(text).empty()) return pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(Trim(text.substr(0, end)));
    }
    // What follows the last separator counts even when empty: "a,b," gives "a", "b" and "".
    pieces.push_back(Trim(text));
    return pieces;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty text is found at every position, so the loop would never end.
    if (from.empty()) return text;
    // Goes on after the inserted text, so replacing "a" with "aa" ends.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}
