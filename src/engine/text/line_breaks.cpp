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

bool IsDigit(char32_t code) {
    return code >= '0' && code <= '9';
}

// A multiplier holds to what it multiplies: "238 (2x)", "4x Item".
bool IsBlankAtMultiplier(std::u32string_view text, std::size_t blank) {
    if (blank == 0 || blank + 1 >= text.size() || text[blank] != ' ') return false;
    const std::u32string_view before = text.substr(0, blank), after = text.substr(blank + 1);
    if (std::iswalnum(static_cast<wint_t>(before.back())) && after.starts_with('(')) {
        const std::size_t end = after.find_first_not_of(U"0123456789", 1);
        if (end > 1 && after.substr(std::min(end, after.size())).starts_with(U"x)")) return true;
    }
    if (before.size() < 2 || before.back() != 'x' || !IsDigit(before[before.size() - 2])) return false;
    const std::size_t start = before.find_last_not_of(U"0123456789", before.size() - 2);
    return start == before.npos || !std::iswalnum(static_cast<wint_t>(before[start]));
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
        if (IsBlankAtMultiplier(text, i)) breaks[i] = LineBreak::Never;
        if (text[i] == '\n') breaks[i] = LineBreak::Forced;
    }
    return breaks;
}
