/*
 * Turns a save's text into Base64 of its TripleDES encipherment and back, with a key made from the
 * MD5 digest of a pass phrase. Encrypting goes through Encipher, which runs each distinct block
 * through the cipher once; decrypting runs the whole input through Transform. Input that cannot be
 * decoded ends in DamagedSave, a missing algorithm in runtime_error.
 */
#include "root/save/save_cipher.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "root/save/save_errors.h"

namespace {

constexpr std::size_t kBlockSize = 8;

// The numbers are what EVP_CipherInit_ex expects as its last argument.
enum class Direction { Decrypt = 0, Encrypt = 1 };

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}
int Length(const std::string& text) {
    return static_cast<int>(text.size());
}

std::string ToBase64(std::string bytes) {
    // Every 3 bytes, or part of them, become 4 characters, and the encoder adds a closing zero: 10
    // bytes need 16 + 1. The resize drops that zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Bytes(text), Bytes(bytes), Length(bytes)));
    return text;
}

std::string FromBase64(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Counts from the first "=" to the end, or 0 without one. "QUI=" has 1, so the 3 bytes decoded
    // are cut to 2.
    const std::size_t padding = text.size() - std::min(text.find('='), text.size());
    std::string bytes(text.size(), '\0');
    const int length = EVP_DecodeBlock(Bytes(bytes), Bytes(text), Length(text));
    if (length <= 0 || padding > 2) throw DamagedSave("it is not whole Base64 text");
    bytes.resize(length - padding);  // The decoder counts the padding as data.
    return bytes;
}

// Nothing when the last block is incomplete or its padding is wrong.
std::optional<std::string> Transform(std::string input, const unsigned char* key, Direction direction) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    if (!context ||
        !EVP_CipherInit_ex(context.get(), EVP_des_ede_ecb(), nullptr, key, nullptr, static_cast<int>(direction))) {
        throw std::runtime_error("The TripleDES cipher is not available");
    }
    // The cipher may put out up to one block more than it takes in.
    std::string output(input.size() + kBlockSize, '\0');
    int body = 0;
    int tail = 0;
    if (!EVP_CipherUpdate(context.get(), Bytes(output), &body, Bytes(input), Length(input))) return std::nullopt;
    // Appends after the body: the padded last block when encrypting. When decrypting, this is the
    // call that tests the padding.
    if (!EVP_CipherFinal_ex(context.get(), Bytes(output) + body, &tail)) return std::nullopt;
    output.resize(body + tail);
    return output;
}

// The cipher is slow, a save repeats itself endlessly, and in ECB mode equal blocks give equal blocks. So only the
// distinct ones are enciphered, followed by the rest of the text, which takes the padding.
std::string Encipher(std::string_view text, const unsigned char* key) {
    // Maps a block to its offset in `distinct`. For blocks A B A and 3 more bytes, `distinct` is A
    // B, and `places` is 0, 8, 0 and then 16 for the rest.
    std::unordered_map<std::uint64_t, std::size_t> placeOfBlock;
    std::vector<std::size_t> places;
    std::string distinct;
    for (; text.size() >= kBlockSize; text.remove_prefix(kBlockSize)) {
        std::uint64_t block = 0;
        // Copied because the text need not be aligned. The number serves just as a map key, so
        // byte order does not matter.
        std::memcpy(&block, text.data(), kBlockSize);
        const auto [entry, isNew] = placeOfBlock.try_emplace(block, distinct.size());
        if (isNew) distinct += text.substr(0, kBlockSize);
        places.push_back(entry->second);
    }
    // Taken before the rest is appended. The rest is 0 to 7 bytes, which padding always fills to
    // exactly one block, so this last place is valid even when nothing is left over.
    places.push_back(distinct.size());

    const std::string enciphered = Transform(distinct.append(text), key, Direction::Encrypt).value();
    std::string whole;
    whole.reserve(places.size() * kBlockSize);
    for (const std::size_t place : places) whole.append(enciphered, place, kBlockSize);
    return whole;
}

}  // namespace

SaveCipher::SaveCipher(std::string_view passPhrase) {
    // The digest's 16 bytes are the key length that two-key TripleDES reads.
    if (!EVP_Digest(passPhrase.data(), passPhrase.size(), key_.data(), nullptr, EVP_md5(), nullptr)) {
        throw std::runtime_error("The MD5 digest is not available");
    }
}

std::string SaveCipher::Encrypt(std::string_view plainString) const {
    return ToBase64(Encipher(plainString, key_.data()));
}

std::string SaveCipher::Decrypt(std::string_view encryptedString) const {
    auto plain = Transform(FromBase64(std::string(encryptedString)), key_.data(), Direction::Decrypt);
    if (!plain) throw DamagedSave("it is cut short, or enciphered with another key");
    return std::move(*plain);
}
