/*
 * Wraps a text in a fixed binary envelope and takes it out again. Wrap writes the parts in one
 * pass, and Unwrap consumes them in the same order through Take, which moves its view forward. The
 * text that Unwrap returns points into the caller's bytes and lives no longer than they do.
 */
#include "root/save/stream_form.h"

#include <cstdint>

#include "root/save/save_errors.h"

namespace {

using namespace std::string_view_literals;

// A record type, then little-endian words: root object 1, no headers, version 1.0.
constexpr auto kHeader =
    "\x00"
    "\x01\x00\x00\x00"
    "\xFF\xFF\xFF\xFF"
    "\x01\x00\x00\x00"
    "\x00\x00\x00\x00"sv;
// The sv suffix keeps the zero bytes, at which a plain C string would end.
constexpr auto kStringObject = "\x06\x01\x00\x00\x00"sv;
constexpr auto kMessageEnd = "\x0B"sv;

// A length is written seven bits at a time, low bits first.
constexpr int kBitsPerByte = 7;
constexpr int kMoreFollows = 1 << kBitsPerByte;
constexpr int kMostLengthBytes = 5;

std::string_view Take(std::string_view& stream, std::uint64_t count) {
    if (count > stream.size()) throw DamagedSave("it is cut short");
    const std::string_view taken = stream.substr(0, count);
    stream.remove_prefix(count);
    return taken;
}

void Expect(std::string_view& stream, std::string_view record) {
    if (Take(stream, record.size()) != record) throw DamagedSave("it is not in the form of a desktop save");
}

std::uint64_t TakeLength(std::string_view& stream) {
    std::uint64_t length = 0;
    // Five bytes carry 35 bits, so no shift leaves the 64-bit result.
    for (int index = 0; index < kMostLengthBytes; ++index) {
        const std::uint64_t byte = static_cast<unsigned char>(Take(stream, 1).front());
        length |= (byte % kMoreFollows) << (kBitsPerByte * index);
        if (byte < kMoreFollows) return length;
    }
    throw DamagedSave("its length prefix does not end");
}

}  // namespace

std::string StreamForm::Wrap(std::string_view text) {
    std::string stream = std::string(kHeader).append(kStringObject);
    std::size_t length = text.size();
    // A length of 300 goes out as 0xAC (44 plus the flag), then 0x02: 44 + 2 * 128 = 300.
    for (; length >= kMoreFollows; length >>= kBitsPerByte) stream += static_cast<char>(length | kMoreFollows);
    stream += static_cast<char>(length);
    return stream.append(text).append(kMessageEnd);
}

std::string_view StreamForm::Unwrap(std::string_view stream) {
    Expect(stream, kHeader);
    Expect(stream, kStringObject);
    // TakeLength runs first and moves the shared view, so Take begins at the text.
    const std::string_view text = Take(stream, TakeLength(stream));
    Expect(stream, kMessageEnd);
    return text;
}
