#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/singleton.h"
#include "root/save/save_cipher.h"
#include "root/save/save_errors.h"

struct playerData;

// Owns the one save file. Whatever reads it throws UnusableSave for a file that the game cannot run on.
// Start-up calls Load, sets up a new player if need be, then ManageVersioning and CompleteRecord.
class SaveLoadManager : public Singleton<SaveLoadManager> {
public:
    static constexpr std::string_view SaveName = "/tvk.su";
    static constexpr int CurrentVersion_Expansion = 2;
    static constexpr int CurrentVersion_Major = 0;
    static constexpr int CurrentVersion_Minor = 0;

    static std::string CurrentVersion();
    static std::string SavePath();

    static SaveCipher GetCryproProvider();
    static std::string Encrypt(std::string_view plainString);
    static std::string Decrypt(std::string_view encryptedString);
    static bool TryWriteSaveTextRobust(const std::string& filePath, std::string_view contents);

    static void Handlers(auto& handler) {
        handler("SaveGame_ClearedLevel", &SaveLoadManager::SaveGame_ClearedLevel);
        handler("NamedButton", &SaveLoadManager::NamedButton);
        handler("CallLoadingFunction", &SaveLoadManager::CallLoadingFunction);
    }

    void AwakeMe();

    // Writes the live record, unless it has no version yet. A failure is logged and play goes on.
    void Save();

    // Replaces the live record with the file's, if there is a file. The loaded stat sheet is ready to be changed.
    void Load();

    // Brings a record of an older layout up to date, and stamps the current version on every record.
    void ManageVersioning();

    // Fills in the entries that the record lacks, and makes sure that the game can run on it.
    void CompleteRecord();

    // Load and CompleteRecord while the game is running. A refused file leaves the live record in place.
    void Reload();

    // Writes a snapshot for the designers, named after the player's seed and the stage.
    void SaveGame_ClearedLevel();
    void CallLoadingFunction() {}

private:
    void NamedButton() { SaveGame_ClearedLevel(); }

    // Null when there is no file.
    static std::unique_ptr<playerData> ReadRecord();
    static std::unique_ptr<playerData> ReadRecordAt(const std::string& path);
    // Names the copy that holds the player's latest progress, when there is one.
    static UnusableSave Unusable(const DamagedSave& damage);

    // Gives the live record up, so that no later save can overwrite the file.
    [[noreturn]] static void Refuse(const DamagedSave& damage);
};
