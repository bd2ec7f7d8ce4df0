/*
 * Checks the root of the game: when it saves, whether a loaded record works, which addresses its
 * buttons open, and how start-up reports faulty data. Saves are noticed by the file they leave,
 * which TakeSave removes. Desktop and mobile have separate fixtures, as only mobile saves when the
 * game leaves the foreground. The start-up cases begin without a running game and build one from a
 * damaged copy of the data.
 */
#include "root/manager_of_the_game.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/core/data_node.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "root/build_settings.h"
#include "root/save/save_load_manager.h"
#include "support/game_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Whether a save has been written since this was last asked.
bool TakeSave() {
    // remove returns true only if the file was there, and deleting it lets the next call notice a
    // new save.
    return std::filesystem::remove(SaveLoadManager::SavePath());
}

using Root = GameTest;
using MobileRoot = MobileGameTest;

TEST_F(Root, SavesEveryHundredSecondsAndOnQuitButNotInTheBackground) {
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    // 99 seconds are too few and one more is enough. The second round shows that the count starts
    // over after a save.
    Wait(99);
    EXPECT_FALSE(TakeSave());
    Wait(1);
    EXPECT_TRUE(TakeSave());
    Wait(99);
    EXPECT_FALSE(TakeSave());
    Wait(1);
    EXPECT_TRUE(TakeSave());
    game->Quit();
    EXPECT_TRUE(TakeSave());
}

TEST_F(MobileRoot, SavesOnLeavingTheForegroundOnly) {
    Application::NotifyFocus(false);
    EXPECT_TRUE(TakeSave());
    // Losing focus and being paused each save; coming back does not.
    Application::NotifyPause(true);
    EXPECT_TRUE(TakeSave());
    Application::NotifyPause(false);
    Application::NotifyFocus(true);
    EXPECT_FALSE(TakeSave());
}

TEST_F(Root, AReloadedRecordHasAWorkingStatSheet) {
    const double saved = PlayerStats().Damage.Value();
    ManagerOfTheGame::instance->ManualSave();
    // Made after the save, so the load throws this away.
    AddStat("Damage", 100);
    ManagerOfTheGame::instance->TestLoad();
    // The stat is looked up by name. If names still led to the old sheet, the 5 would go there and
    // the value below would not change.
    AddStat("Damage", 5);
    EXPECT_EQ(PlayerStats().Damage.Value(), saved + 5);
}

TEST_F(Root, LinksOpenOnlyAddressesThatAreSet) {
    std::vector<std::string> opened;
    // Replaces the real opener, so addresses are collected and no browser starts.
    Application::SetURLOpener([&opened](const std::string& address) { opened.push_back(address); });
    ManagerOfTheGame& root = *ManagerOfTheGame::instance;
    BuildSettings::current.StorePageUrl = "store";
    BuildSettings::current.MakerPageUrl = "maker";
    BuildSettings::current.FirstOtherGameUrl = "";
    // Includes numbers that lead nowhere. The empty address of the other game must not reach the
    // opener either.
    for (const int button : {2, 4, 7, -1}) root.ClickedOnSteam(button);
    root.ClickedOnOtherGames(0);
    EXPECT_THAT(opened, ElementsAre("store?utm_source=Game&utm_medium=Settings&utm_campaign=Demo", "maker"));
}

TEST(StartUp, StopsOnFaultyDataWithTheFileAndTheReason) {
    struct Case {
        std::string file, from, to, message;
    };
    // Each case names a data file, the text to replace in it, the replacement and a part of the
    // expected message. The replacement applies to every occurrence. In the Order case it puts a 9
    // in front of the present number, so the message is matched only up to that digit.
    const Case cases[] = {
        {"translations.json", "]", "", "translations.json: parse error"},
        {"scenes/services.json", "\"name\": \"FXManager\"", "\"name\": \"Other\"", "there is no object \"FXManager\""},
        {"scenes/services.json", ", \"sounds\"", "", "templates/sounds: the template EnemySpawnSound.json is missing"},
        {"definitions/AzrarInfos/Damage.json", "icons/", "nowhere/", "AzrarInfos/Damage.json"},
        {"definitions/WellInfos/Fortune.json", "\"Order\": ", "\"Order\": 9", "WellInfos/Fortune.json: Order 9"},
        {"scenes/screens/well.json", ", \"#BossSlot\"", "", "WellStatsGos lacks slot 8"},
        {"scenes/screens/automator.json", "\"GemLevel\"", "\"Other\"", "Icons lacks \"GemLevel\""},
    };
    for (const Case& fault : cases) {
        // A new copy for each case keeps one fault from reaching the next, and the shipped data is
        // never written to.
        const TemporaryFolder data;
        std::filesystem::copy(Game::ShippedDataFolder(), data.Path(), std::filesystem::copy_options::recursive);
        // Set before the next line, whose ReadText then reads from the copy.
        DataFolder::Set(data.Path());
        data.Write(fault.file, ReplaceAll(DataFolder::ReadText(fault.file), fault.from, fault.to));
        // The constructor itself must throw, so it is called inside a lambda that the matcher can
        // run.
        EXPECT_THAT([&] { HeadlessGame({.data = data.Path()}); }, ThrowsMessage<DataError>(HasSubstr(fault.message)));
    }
}

}  // namespace
