// Any bytes as a save file and as the text behind its cipher. What is accepted must be readable once written again.

#include <cstdint>

#include "root/save/player_data.h"
#include "root/save/save_cipher.h"
#include "root/save/save_errors.h"
#include "root/save/save_text.h"
#include "root/save/stream_form.h"

namespace {

std::unique_ptr<playerData> UnlessRefused(auto read) {
    try {
        return read();
    } catch (const DamagedSave&) {
        return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SaveCipher cipher("fuzz");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    UnlessRefused([&] { return ReadSaveText(cipher.Decrypt(bytes)); });
    UnlessRefused([&] { return ReadSaveText(cipher.Decrypt(StreamForm::Unwrap(bytes))); });
    if (const auto record = UnlessRefused([&] { return ReadSaveText(bytes); })) ReadSaveText(WriteSaveText(*record));
    return 0;
}
