/*
 * Moves the player's record between memory and the save file. Reading goes from the file's bytes
 * through Base64, decryption and JSON to a fresh record, which takes the live one's place only
 * once all of that has succeeded; writing takes the same way back. The steps below throw
 * DamagedSave, and the public ones turn it into UnusableSave, which names the file. The live
 * record is shared by all of them, and its version doubles as the permission to write.
 */
#include "root/save/save_load_manager.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/application.h"
#include "engine/scene/registry.h"
#include "root/build_settings.h"
#include "root/save/file_operations.h"
#include "root/save/migration.h"
#include "root/save/player_data.h"
#include "root/save/record_check.h"
#include "root/save/robust_write.h"
#include "root/save/save_text.h"
#include "root/save/stream_form.h"
#include "rules/database_manager.h"

REGISTER_COMPONENT(SaveLoadManager);

namespace {

constexpr std::uintmax_t kLargestFile = 16 << 20;  // About fifty times a real save.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Nothing only when there certainly is no such file: a save that is merely out of reach must not look like none.
std::optional<std::string> ReadFile(const std::string& path) {
    std::error_code error;
    // A path that cannot be examined yields neither of the two types below, so it goes on to
    // file_size, which reports the error instead of passing for a missing file.
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::directory)
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw DamagedSave("it cannot be read: " + error.message());
    // Checked before the buffer is allocated; a file of exactly 16,777,216 bytes still passes.
    if (size > kLargestFile) throw DamagedSave("it is far too large");
    std::string bytes(size, '\0');
    // A read that delivers fewer bytes than the size just measured counts as failed, so a file
    // that shrank in between is not taken for whole.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        throw DamagedSave("it cannot be read");
    return bytes;
}

std::string_view Base64In(std::string_view file) {
    if (!BuildSettings::current.isMobile) return StreamForm::Unwrap(file);
    // On mobile the file is the bare text, so at most the three bytes of the mark are stepped
    // over.
    return file.substr(file.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

enum class Form { Text, Stream };

void WriteRecord(const std::string& path, Form form) {
    if (Player().version.empty()) return;
    Log::Guarded([&] {
        // The whole text is built before the file is touched, so a failure in here leaves the old
        // save as it was.
        const std::string text = SaveLoadManager::Encrypt(WriteSaveText(Player()));
        SaveLoadManager::TryWriteSaveTextRobust(path, form == Form::Stream ? StreamForm::Wrap(text) : text);
    });
}

// What the migration cannot do without. A new player is given both.
void CheckMigratable(const playerData& record) {
    if (record.IsNewPlayer) return;
    // The result is dropped: the call matters only for what it throws on a version it does not
    // accept.
    LayoutOf(record.version);
    if (!record.stats) throw DamagedSave("it has no stat sheet");
}

}  // namespace

std::string SaveLoadManager::CurrentVersion() {
    return fmt::format("{}.{}.{}", CurrentVersion_Expansion, CurrentVersion_Major, CurrentVersion_Minor);
}

std::string SaveLoadManager::SavePath() {
    return Application::PersistentDataPath().append(SaveName);
}

SaveCipher SaveLoadManager::GetCryproProvider() {
    return SaveCipher(BuildSettings::current.Key);
}

std::string SaveLoadManager::Encrypt(std::string_view plainString) {
    return GetCryproProvider().Encrypt(plainString);
}

std::string SaveLoadManager::Decrypt(std::string_view encryptedString) {
    return GetCryproProvider().Decrypt(encryptedString);
}

bool SaveLoadManager::TryWriteSaveTextRobust(const std::string& filePath, std::string_view contents) {
    return WriteFileRobustly(filePath, contents, Application::TemporaryCachePath(), FileOperations::System());
}

void SaveLoadManager::AwakeMe() {
    RegisterInstance(SecondCopy::Keep);
}

void SaveLoadManager::Save() {
    WriteRecord(SavePath(), BuildSettings::current.isMobile ? Form::Text : Form::Stream);
}

void SaveLoadManager::SaveGame_ClearedLevel() {
    // Seed 7 on stage 12 gives "tvk_balance_seed7_Lv12.su"; a second snapshot with the same two
    // numbers goes to the same path.
    WriteRecord(fmt::format("{}/tvk_balance_seed{}_Lv{}.su", Application::PersistentDataPath(), Player().randomSeed,
                            Player().MonstersLevel),
                Form::Stream);
}

void SaveLoadManager::Load() {
    if (auto record = ReadRecord()) playerData::instance = std::move(record);
}

void SaveLoadManager::ManageVersioning() {
    try {
        if (LayoutOf(Player().version) == 1) MigrateFromLayout1();
    } catch (const DamagedSave& damage) {
        Refuse(damage);
    }
    // Refuse does not return, so a record that was given up gets no stamp here. With one, the next
    // save would be let through to the file.
    Player().version = CurrentVersion();
}

void SaveLoadManager::CompleteRecord() {
    try {
        if (!Player().stats) throw DamagedSave("it has no stat sheet");
        // Missing entries go in before the check, which thus judges the record as the game will
        // use it.
        DatabaseManager::AddMissingEntries(Player());
        CheckRecord(Player());
    } catch (const DamagedSave& damage) {
        Refuse(damage);
    }
}

void SaveLoadManager::Reload() {
    auto other = ReadRecord();
    if (!other) return;
    // CompleteRecord works on the live record, so the new one has to be live first; `other` keeps
    // the old one meanwhile.
    playerData::instance.swap(other);
    try {
        CompleteRecord();
    } catch (const UnusableSave&) {
        // Refuse has put an empty record in the live place by now. Swapping brings the old one
        // back, and play can go on with it.
        playerData::instance.swap(other);
        throw;
    }
}

std::unique_ptr<playerData> SaveLoadManager::ReadRecord() {
    try {
        return ReadRecordAt(SavePath());
    } catch (const DamagedSave& damage) {
        throw Unusable(damage);
    }
}

// Null when there is no file.
std::unique_ptr<playerData> SaveLoadManager::ReadRecordAt(const std::string& path) {
    const std::optional<std::string> file = ReadFile(path);
    if (!file) return nullptr;
    auto record = ReadSaveText(Decrypt(Base64In(*file)));
    CheckMigratable(*record);
    return record;
}

// A save whose last step failed on a full disk leaves the file torn and the whole text in the temporary file.
UnusableSave SaveLoadManager::Unusable(const DamagedSave& damage) {
    const std::string temporary = SavePath() + ".tmp";
    try {
        // The temporary file goes through the same reading as the save itself, so it is named only
        // if it decrypts, parses and can be migrated. A missing one falls through to the plain
        // refusal.
        if (ReadRecordAt(temporary)) return UnusableSave(SavePath(), damage.what(), temporary);
    } catch (const DamagedSave&) {
        // Then it holds nothing to play on from.
    }
    return UnusableSave(SavePath(), damage.what());
}

void SaveLoadManager::Refuse(const DamagedSave& damage) {
    playerData::instance = std::make_unique<playerData>();
    throw Unusable(damage);
}
