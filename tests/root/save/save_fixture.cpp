/*
 * Builds the small world in which the save tests run: a temporary home, a save manager, a few
 * definitions and a player with one item and one gem. The constructor sets up global state, the
 * destructor resets the home and the build settings, and between them StartUp repeats the loading
 * steps of a real start. Refusal builds on StartUp to show that a rejected file survives a later
 * save.
 */
#include "root/save/save_fixture.h"

#include "engine/platform/application.h"
#include "root/build_settings.h"
#include "root/save/stream_form.h"

SaveTest::SaveTest() : manager(Object::Create("Root").Add<SaveLoadManager>()) {
    BuildSettings::Load();
    // Follows Load, so that the tests begin with the desktop form whatever the settings say.
    BuildSettings::current.isMobile = false;
    Application::SetHome(home.Path());
    manager.AwakeMe();
    // The definitions are in place before the new player's record is made and its item and gem
    // refer to them by name.
    Define();
    DatabaseManager::AssignNewPlayerData();
    // Untouched, these read 0, which is under their lower cap; loading would raise them to it.
    for (const char* stat :
         {"Spear_DamageIncreasePerChain", "LC_DamageIncreasePerChain", "BloodDrain_DamageIncreasePerChain"}) {
        PlayerStats().ChangeAStat(stat, StatsProperties::Flat, 1, true);
    }
    // Place 0 stays empty, so saves hold a null entry as well as an item.
    Player().Inventory[1] = SavedItemData{1, 12, {{"DamageFlat", 0.3}}, Rarity::Epic, 2, 1.5f};
    Player().Gems[0] = GemSavedData{{{1, "Repeatable"}, {2, "Once"}}, 3, 2, 1};
    Player().GemsIsUnlocked[0] = true;
}

SaveTest::~SaveTest() {
    Application::SetHome("");
    BuildSettings::current = {};
}

void SaveTest::Define() {
    using Database = DatabaseManager;
    // The database keeps pointers to this fixture's members, so the definitions are good only
    // while the fixture lives.
    grass_ = {.FunctionName = "Grass", .isSlimeShiny = true};
    steel_ = {.FunctionName = "Steel", .Armored_ExtraStat = {&damage_}};
    Database::ShinyList = {&grass_, &steel_};
    Database::ShinyDict = {{"Grass", &grass_}, {"Steel", &steel_}};

    repeatable_ = {.functionName = "Repeatable", .isCanAppearMultipleTimesOnSameGem = true};
    once_ = {.functionName = "Once"};
    // Kept out of ordinary reach: it has a value for level 11 alone, where the others have 1 to
    // 10, and asks for player level 99.
    locked_ = {.functionName = "Locked",
               .LevelsAndValues = {{11, 1}},
               .Condition = {.kind = ConditionKind::Cond_PlayerLevel, .PlayerLevel = 99}};
    for (int level = 1; level <= 10; ++level) repeatable_.LevelsAndValues[level] = once_.LevelsAndValues[level] = 1;
    Database::GemStatList = {&locked_, &once_, &repeatable_};
    Database::GemStatDict = {{"Locked", &locked_}, {"Once", &once_}, {"Repeatable", &repeatable_}};

    skill_.functionName = "Slash";
    skill_.StatValueCostEquations.resize(2);
    Database::SkillDetailList = {&skill_};
    power_.FunctionName = "Luck";
    Database::WellList = {&power_};
    retry_.FunctionName = "Retry";
    Database::AutomatorList = {&retry_};
    // Damage may range from 1 to 2, the limits behind the expected values in the item rounding
    // test.
    itemStats_.Stats = {{&damage_, {1, 2}}};
    itemStats_.AwakeMe();
    Database::AllItemStats = &itemStats_;
}

void SaveTest::StartUp() {
    // Load works on a fresh record. If it throws, that record stays in place and the steps below
    // are skipped.
    playerData::instance = std::make_unique<playerData>();
    manager.Load();
    if (Player().IsNewPlayer) DatabaseManager::AssignNewPlayerData();
    manager.ManageVersioning();
    manager.CompleteRecord();
}

void SaveTest::PutSaveText(std::string_view text) const {
    PutSaveFile(StreamForm::Wrap(SaveLoadManager::Encrypt(text)));
}

std::string SaveTest::Refusal() {
    // Read before StartUp, since the save in the handler must leave exactly these bytes even
    // though a blank record is then in memory.
    const std::string before = SaveFile();
    try {
        StartUp();
    } catch (const UnusableSave& error) {
        manager.Save();  // As quitting does.
        EXPECT_TRUE(SaveFile() == before) << error.reason;
        EXPECT_EQ(error.file, home.Path() + "/tvk.su");
        return error.reason;
    }
    // Start-up went through; callers looking for a reason in the result then fail.
    return "";
}
