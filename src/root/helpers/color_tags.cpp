/*
 * Wraps text in colour tags, reads numbers back out of them, and stretches a segment's colour over
 * what touches its end. Writing goes through one helper with six hex digits, the form that the
 * patterns here look for.
 */
#include "root/helpers/color_tags.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <regex>

#include "root/helpers/comparisons.h"

namespace {

constexpr std::string_view kOpeningTag = "<color=";
constexpr std::string_view kClosingTag = "</color>";
constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr auto kNotFound = std::string_view::npos;

int ChannelByte(float channel) {
    // Clamping first keeps each channel within two hex digits; a channel of 0.5 gives 128.
    return static_cast<int>(std::nearbyint(FunctionsNeeded::Clamp(channel, 0, 1) * 255));
}

std::string Tagged(std::string_view text, std::string_view hex) {
    return fmt::format("<color=#{}>{}</color>", hex, text);
}

// Colours what follows the closing tags at `position`; returns by how much the text grew.
std::size_t SpreadColor(std::string& text, std::size_t position, std::string_view hex) {
    static const std::regex closingTags("(?:</[^>]+>)*");
    static const std::regex adjacent(R"(<color=#[A-Fa-f0-9]{6}>([^<]*?)</color>|([^\s<]+))");
    constexpr auto kRightHere = std::regex_constants::match_continuous;
    std::smatch match;
    // The pattern also matches nothing at all, so this search succeeds and merely steps over
    // closing tags, if there are some.
    std::regex_search(text.cbegin() + position, text.cend(), match, closingTags, kRightHere);
    position += match.length();
    if (!std::regex_search(text.cbegin() + position, text.cend(), match, adjacent, kRightHere)) return 0;
    // Only one of the two groups takes part in a match, and the other reads as empty, so the sum
    // is whichever was found.
    const std::string content = match.str(1) + match.str(2);
    if (content.empty()) return 0;
    const std::size_t sizeBefore = text.size();
    text.replace(position, match.length(), Tagged(content, hex));
    return text.size() - sizeBefore;
}

}  // namespace

std::optional<double> FunctionsNeeded::ParsePlainNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == kNotFound) return std::nullopt;
    std::string digits(text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first));
    if (digits.starts_with('+')) digits.erase(0, 1);
    // Commas go wherever they stand: "1,250" reads as 1250.
    std::erase(digits, ',');
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must stop at the string's terminator, so "5%" is refused. The last test refuses
    // "inf" and "nan", which from_chars accepts.
    if (error != std::errc() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FunctionsNeeded::ColorToHex(Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
}

bool FunctionsNeeded::HasColorTags(std::string_view text) {
    return ExtractDoubleFromColorTags(text).has_value();
}

std::optional<double> FunctionsNeeded::ExtractDoubleFromColorTags(std::string_view text) {
    while (true) {
        // Without an opening tag this search yields npos, and so does the next one that starts
        // from it, which ends the loop.
        const std::size_t tagEnd = text.find('>', text.find(kOpeningTag));
        const std::size_t closing = text.find(kClosingTag, tagEnd);
        if (closing == kNotFound) return std::nullopt;
        if (const auto number = ParsePlainNumber(text.substr(tagEnd + 1, closing - tagEnd - 1))) return number;
        text.remove_prefix(closing + kClosingTag.size());
    }
}

std::string FunctionsNeeded::ExpandColorToAdjacentChars(std::string_view input) {
    static const std::regex segment("<color=#([A-Fa-f0-9]{6})>.*?</color>");
    const std::string original(input);
    std::string text = original;
    std::size_t offset = 0;
    for (std::sregex_iterator match(original.begin(), original.end(), segment), end; match != end; ++match) {
        // Matches are positions in the untouched original, so the growth so far is added to reach
        // the same place in the changed text. Colouring a lone percent sign adds 23 characters, 15
        // before it and 8 after, and later segments lie that much further on.
        offset += SpreadColor(text, match->position() + match->length() + offset, match->str(1));
    }
    return text;
}

std::string MyExtensions::ToColored(std::string_view str, Color color) {
    return Tagged(str, FunctionsNeeded::ColorToHex(color));
}
