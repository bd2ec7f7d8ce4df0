/*
 * Reads and writes UTF-8 one character at a time, and tells which characters count as white space.
 * Malformed input never stops the reading: each call of TakeUtf8 removes at least one byte.
 */
#include "engine/text/utf8.h"

#include <bit>
#include <optional>

namespace {

constexpr char32_t kLastCode = 0x10ffff;
// By the length of a sequence, the first code that needs it.
constexpr char32_t kFirstCode[] = {0, 0, 0x80, 0x800, 0x10000};

bool IsSurrogate(char32_t code) {
    return code >= 0xd800 && code <= 0xdfff;
}

std::optional<char32_t> DecodeSequence(std::string_view bytes) {
    // The mask drops the length marker of the first byte. For e2 82 ac it leaves 2, and the two
    // later bytes make that 0x82 and then 0x20ac.
    char32_t code = bytes.front() & (0x7f >> bytes.size());
    for (const char byte : bytes.substr(1)) {
        if ((byte & 0xc0) != 0x80) return std::nullopt;
        code = code << 6 | (byte & 0x3f);
    }
    // Refuses codes written longer than needed, such as c0 80 for 0.
    if (code < kFirstCode[bytes.size()] || code > kLastCode || IsSurrogate(code)) return std::nullopt;
    return code;
}

}  // namespace

char32_t TakeUtf8(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The leading ones give the length: none for ASCII, one for a stray continuation byte.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length >= 2 && length <= 4 && length <= text.size()) {
        if (const std::optional<char32_t> code = DecodeSequence(text.substr(0, length))) {
            text.remove_prefix(length);
            return *code;
        }
    }
    // Only one byte goes, so a valid character right after a bad byte is still read.
    text.remove_prefix(1);
    return length == 0 ? lead : kReplacementCharacter;
}

void AppendUtf8(std::string& text, char32_t code) {
    if (code < kFirstCode[2]) return text.push_back(static_cast<char>(code));
    const int length = 2 + (code >= kFirstCode[3]) + (code >= kFirstCode[4]);
    // The low byte of the shifted constant is the marker: c0, e0 or f0 for 2, 3 or 4 bytes.
    text.push_back(static_cast<char>(0xff00 >> length | code >> 6 * (length - 1)));
    for (int shift = 6 * (length - 2); shift >= 0; shift -= 6) {
        text.push_back(static_cast<char>(0x80 | (code >> shift & 0x3f)));
    }
}

bool IsWhiteSpace(char32_t code) {
    constexpr std::u32string_view kWideSpaces = U"\u00a0\u2028\u2029\u202f\u205f\u3000";
    if (code <= ' ') return code == ' ' || (code >= '\t' && code <= '\r');
    return (code >= 0x2000 && code <= 0x200a) || kWideSpaces.find(code) != kWideSpaces.npos;
}
