#pragma once

#include "root/build_settings.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/localizer_manager.h"
#include "support/scene_test.h"

// A new desktop player over a data folder of the test's own, which starts without definitions or texts.
class RulesTest : public SceneTest {
protected:
    RulesTest() {
        BuildSettings::current.isMobile = false;
        playerData::instance = std::make_unique<playerData>();
        DatabaseManager::AssignNewPlayerData();
        Define("_SingleObjectInfos/AllItemStatsInfos", "{}");
        Define("MainTree", "{}");
    }
    ~RulesTest() override { BuildSettings::current.isMobile = false; }

    void Define(const std::string& path, std::string_view json) { WriteData("definitions/" + path + ".json", json); }

    void DefineStat(const std::string& name, const std::string& kind) {
        Define("StatInfos/" + name + kind, R"({"VariableName": ")" + name + R"(", "StatsProp": ")" + kind + R"("})");
    }

    // Loads what has been defined and begins a new game on it.
    static void StartGame() {
        DatabaseManager::AwakeMe();
        DatabaseManager::AssignNewPlayerData();
    }

    static void SetStat(std::string_view name, double value) {
        PlayerStats().ChangeAStat(name, StatsProperties::SetFlatOnly, value, true);
    }
};
