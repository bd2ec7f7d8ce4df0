#include "engine/text/line_breaks.h"

#include <linebreak.h>

#include <cwctype>
#include <string>

#include "engine/text/rich_text.h"

namespace {

constexpr std::u32string_view kSmallKana = U"ーぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
constexpr char32_t kLibraryEndMark = 0xffff;  // it aborts on meeting this inside a text

bool IsHangul(char32_t code) {
    return code >= U'가' && code <= U'힣';
}

// Where the general rules would break badly, they are shown a character that behaves as wanted: Korean words hold
// together, an icon stays with its number, and no line begins with a small kana.
utf32_t BreaksLike(char32_t code) {
    if (code < 0x80) return code;
    if (code == kSpriteCharacter || code == kLibraryEndMark || IsHangul(code)) return 'A';
    return kSmallKana.find(code) != kSmallKana.npos ? U'々' : code;
}

// At a blank between a number and a bracketed multiplier, as in "238 (2x)".
bool IsBeforeMultiplier(std::u32string_view text, std::size_t blank) {
    if (blank == 0 || text[blank] != ' ' || !std::iswalnum(static_cast<wint_t>(text[blank - 1]))) return false;
    std::size_t end = blank + 1;
    if (end >= text.size() || text[end] != '(') return false;
    const std::size_t digits = ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return end > digits && text.substr(end).starts_with(U"x)");
}

std::string BreakByGeneralRules(std::u32string_view text) {
    [[maybe_unused]] static const bool isReady = (init_linebreak(), true);
    std::vector<utf32_t> codes(text.size());
    std::transform(text.begin(), text.end(), codes.begin(), BreaksLike);
    std::string marks(text.size(), LINEBREAK_NOBREAK);
    set_linebreaks_utf32(codes.data(), codes.size(), nullptr, marks.data());
    return marks;
}

}  // namespace

std::vector<LineBreak> FindLineBreaks(std::u32string_view text) {
    const std::string marks = BreakByGeneralRules(text);
    std::vector<LineBreak> breaks(text.size(), LineBreak::Never);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (marks[i] == LINEBREAK_ALLOWBREAK || marks[i] == LINEBREAK_MUSTBREAK) breaks[i] = LineBreak::Allowed;
        if (IsBeforeMultiplier(text, i)) breaks[i] = LineBreak::Never;
        if (text[i] == '\n') breaks[i] = LineBreak::Forced;
    }
    return breaks;
}
