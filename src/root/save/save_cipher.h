#pragma once

#include <array>
#include <string>
#include <string_view>

// Two-key TripleDES (ECB, PKCS7) under the MD5 digest of a pass phrase, as Base64. It keeps a save from being edited
// by accident; it is no secret, since the pass phrase ships with the game.
class SaveCipher {
public:
    explicit SaveCipher(std::string_view passPhrase);

    std::string Encrypt(std::string_view plainString) const;

    // White space is skipped. Throws DamagedSave.
    std::string Decrypt(std::string_view encryptedString) const;

private:
    std::array<unsigned char, 16> key_{};
};
