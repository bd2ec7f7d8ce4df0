/*
 * Reads markup from left to right into characters that each carry the colour, alpha, scale and
 * weight in force where they stand. The parser tries a tag at each step and takes one character
 * when there is none, so a tag it refuses comes out as text, beginning with its bracket. Numbers
 * are coloured in a separate pass over the finished characters, which leaves alone those that a
 * tag has coloured.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/strings.h"
#include "engine/text/utf8.h"

namespace {

// In bytes, with both brackets. It also bounds the search for the closing bracket after every
// opening one.
constexpr std::size_t kLongestTag = 64;
constexpr float kSmallestScale = 0.01f;
constexpr float kLargestScale = 20;

// The text is cut only on a match, so Apply can try one prefix after another on the same tag.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Two characters at least, or a lone quote would count as both the opening and the closing one.
std::string_view Unquoted(std::string_view value) {
    const bool isQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return isQuoted ? value.substr(1, value.size() - 2) : value;
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsDigit(char32_t code) {
    return code >= '0' && code <= '9';
}

bool IsAmong(char32_t code, std::u32string_view codes) {
    return codes.find(code) != codes.npos;
}

// Judges a character by the one after it and by whether the one before was in a number. In
// "+12.5%" the plus is taken for the 1 after it, the point for the 5, and the percent sign for
// following a number. In "12." the point stays out, as no digit comes next.
bool IsPartOfNumber(char32_t code, char32_t next, bool followsNumber) {
    if (IsDigit(code)) return true;
    if (IsAmong(code, U"+-%×") && (IsDigit(next) || next == '%')) return true;
    if (!followsNumber) return false;
    if (IsAmong(code, U".,")) return IsDigit(next);
    if (code == U'\u00a0') return next == '%';
    // The range is checked before the cast, which would otherwise cut a code such as 0x141 down to
    // 0x41, the letter A.
    return IsAmong(code, U"%×") || (code < 0x80 && IsNameCharacter(static_cast<char>(code)));
}

class Parser {
public:
    explicit Parser(float labelSize) : labelSize_(labelSize) {}

    // Good for one call, as the characters are moved out. Each takes at least a byte of markup, so
    // the reserved room is enough.
    std::vector<RichCharacter> Parse(std::string_view markup) {
        characters_.reserve(markup.size());
        while (!markup.empty()) {
            if (!TakeTag(markup)) Add(TakeUtf8(markup));
        }
        return std::move(characters_);
    }

private:
    // Saved and restored as a whole, so closing a colour also brings back the alpha from before
    // it.
    struct Paint {
        std::optional<Color> color;
        float alpha = 1;
    };

    void Add(char32_t code, SpriteRef sprite = {}) {
        const float scale = scales_.empty() ? 1 : scales_.back();
        characters_.push_back({code, sprite, paint_.color, paint_.alpha, scale, boldDepth_ > 0});
    }

    // Needs markup that is not empty, and leaves it untouched when it returns false.
    bool TakeTag(std::string_view& markup) {
        if (markup.front() != '<') return false;
        const std::size_t end = markup.substr(0, kLongestTag).find('>');
        if (end == markup.npos || !Apply(markup.substr(1, end - 1))) return false;
        markup.remove_prefix(end + 1);
        return true;
    }

    // False means the tag is to be shown as text, and then nothing in the parser has changed.
    bool Apply(std::string_view tag) {
        if (TakePrefix(tag, "/")) return Close(tag);
        if (TakePrefix(tag, "color=")) return OpenColor(Unquoted(tag));
        if (TakePrefix(tag, "size=")) return OpenSize(Unquoted(tag));
        if (TakePrefix(tag, "alpha=")) return SetAlpha(Unquoted(tag));
        if (TakePrefix(tag, "sprite name=")) return AddSprite(Unquoted(tag));
        if (tag == "sprite=11") return AddSprite("Damage");
        if (tag == "b") ++boldDepth_;
        return tag == "b";
    }

    // Closing what is not open does nothing.
    bool Close(std::string_view name) {
        if (name == "b" && boldDepth_ > 0) --boldDepth_;
        if (name == "size" && !scales_.empty()) scales_.pop_back();
        if (name == "color" && !outerPaints_.empty()) {
            paint_ = outerPaints_.back();
            outerPaints_.pop_back();
        }
        return name == "b" || name == "size" || name == "color";
    }

    // Only the colour is replaced: an alpha set earlier carries on inside the new one.
    bool OpenColor(std::string_view value) {
        const std::optional<Color> color = Color::Parse(value);
        if (!color) return false;
        outerPaints_.push_back(paint_);
        paint_.color = color;
        return true;
    }

    // With a label size of 24, "80%" gives 0.8 and "30" gives 30 / 24 = 1.25. Nested sizes do not
    // multiply, since each is measured against the label. A value that is not a number becomes 0,
    // which the lower limit refuses.
    bool OpenSize(std::string_view value) {
        const bool isPercent = value.ends_with('%');
        const float scale =
            ParseNumber<float>(value.substr(0, value.size() - isPercent)).value_or(0) / (isPercent ? 100 : labelSize_);
        const bool isSensible = scale >= kSmallestScale && scale <= kLargestScale;
        if (isSensible) scales_.push_back(scale);
        return isSensible;
    }

    // The whole value must be hexadecimal, though two digits are read: "88" is 136, so the alpha
    // becomes 136 / 255, about 0.53. It replaces the alpha in force rather than multiplying it.
    bool SetAlpha(std::string_view value) {
        TakePrefix(value, "#");
        if (value.size() < 2 || value.find_first_not_of("0123456789abcdefABCDEF") != value.npos) return false;
        int level = 0;
        std::from_chars(value.data(), value.data() + 2, level, 16);
        paint_.alpha = static_cast<float>(level) / 255;
        return true;
    }

    // Slashes and dots are refused, so a name cannot lead out of "inline/". The tag of an unknown
    // sprite stays visible as text.
    bool AddSprite(std::string_view name) {
        if (!std::all_of(name.begin(), name.end(), IsNameCharacter)) return false;
        const SpriteRef sprite = SpriteRef::Find(std::string("inline/").append(name));
        if (sprite) Add(kSpriteCharacter, sprite);
        return static_cast<bool>(sprite);
    }

    float labelSize_;
    std::vector<RichCharacter> characters_;
    Paint paint_;
    std::vector<Paint> outerPaints_;
    std::vector<float> scales_;
    // A count rather than a flag, so that the inner of two closing tags leaves the text bold.
    int boldDepth_ = 0;
};

}  // namespace

std::vector<RichCharacter> ParseRichText(std::string_view markup, float labelSize) {
    return Parser(labelSize).Parse(markup);
}

// The state runs on through characters that already have a colour, so a suffix after a coloured
// number still counts as part of it.
void ColorNumbers(std::vector<RichCharacter>& text, Color color) {
    bool isInNumber = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        isInNumber = IsPartOfNumber(text[i].code, i + 1 < text.size() ? text[i + 1].code : 0, isInNumber);
        if (isInNumber && !text[i].color) text[i].color = color;
    }
}
