#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "rules/database_manager.h"
#include "support/scene_test.h"

inline std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A save manager with a home of its own, a handful of definitions, and a player who owns an item and a gem.
class SaveTest : public SceneTest {
protected:
    SaveTest();
    ~SaveTest() override;

    // The steps by which start-up gets its record.
    void StartUp();

    std::string SaveFile() const { return FileBytes(SaveLoadManager::SavePath()); }
    void PutSaveFile(std::string_view bytes) const { home.Write("tvk.su", bytes); }
    // Enciphers and wraps the text as a desktop save.
    void PutSaveText(std::string_view text) const;

    // Says why; also checks that the file is as it was.
    std::string Refusal();

    TemporaryFolder home;
    SaveLoadManager& manager;

private:
    void Define();

    StatInfo damage_{.VariableName = "Damage"};
    ShinyInfo grass_, steel_;
    GemStatInfo repeatable_, once_, locked_;
    SkillDetailInfo skill_;
    WellInfo power_;
    AutomatorInfo retry_;
    ItemStatsInfo itemStats_;
};
