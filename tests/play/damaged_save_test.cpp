// A late save with one member damaged is either refused and left alone, or the whole game plays on it.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "root/save/save_fixture.h"
#include "root/save/save_text.h"
#include "root/save/stream_form.h"
#include "shell/main_menus_manager.h"
#include "shell/settings_manager.h"
#include "support/progress_test.h"

namespace {

using SaveJson = nlohmann::json;

constexpr double kRunSeconds = 6;  // the first curses and bounties come after five
constexpr int kRandomDamages = 12;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Stands for taking the member out. It cannot be null, because null is itself one of the values to
// try. It has to be defined before the array that copies it.
const SaveJson kRemoved(SaveJson::value_t::discarded);
const SaveJson kDamages[] = {kRemoved, nullptr, "text", true, -1, 0, 99'999, 2'147'483'647, 1e300, "Infinity", "NaN"};

class DamagedSaveTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        ReachLateGame();
        SwitchEverythingOn();
        SetStat("Timer", kRunSeconds);
        cipher_ = SaveLoadManager::GetCryproProvider();
        // Taken last, so that the record holds the late game and the short timer.
        sound = SaveJson::parse(WriteSaveText(Player()));
    }

    void ExpectRefusedOrPlayable(const std::string& member, const SaveJson& damage) {
        SCOPED_TRACE(member + " = " + damage.dump());
        const std::string file = PutSave(Damaged(member, damage));
        // Both outcomes are fine: the launch refuses the save and leaves the file byte for byte as
        // it was, or the game is played through. Any other exception leaves the test and fails it.
        try {
            Launch();
        } catch (const UnusableSave&) {
            EXPECT_TRUE(FileBytes(SaveLoadManager::SavePath()) == file);
            return;
        }
        PlayThrough();
    }

    // A run that the timer does not end is abandoned.
    void PlayThrough() {
        OpenEveryScreen();
        Press("ClickedOnStartRun");
        game->Point({250, 0});
        Wait(kRunSeconds);
        if (Battle().isRunStarted) SettingsManager::instance->AbandonRun();
        // Must follow the end of the run, as it reads back what the game itself saved from the
        // damaged state.
        EXPECT_NO_THROW(SaveLoadManager::instance->Reload()) << "the save at the run's end";
        EXPECT_THAT(Log::Problems(), testing::IsEmpty());
    }

    // Encrypts the record, wraps it and writes it where the next launch looks. The returned bytes
    // let the caller tell whether the file was touched.
    std::string PutSave(const SaveJson& record) {
        const std::string file = StreamForm::Wrap(cipher_->Encrypt(record.dump()));
        home.Write("tvk.su", file);
        return file;
    }

    SaveJson sound;

private:
    SaveJson Damaged(const std::string& member, const SaveJson& damage) const {
        // A JSON Patch with one operation, such as replace at "/a/b" with the value -1. A removal
        // carries no value. The patch yields a new record, so sound stays whole for the next try.
        SaveJson change{{"op", damage.is_discarded() ? "remove" : "replace"}, {"path", member}};
        if (!damage.is_discarded()) change["value"] = damage;
        return sound.patch(SaveJson::array({change}));
    }

    void OpenEveryScreen() {
        for (const auto& [system, tab] : MainMenusManager::instance->MenuButtons) {
            game->Press("ClickedOnButton", {std::string(EnumName(system))});
        }
        game->Press("ClickedOnAutomator");
        // Twice, to open the view and close it again.
        for (int times = 0; times < 2; ++times) Press("ClickedOnShowHideStatsView");
    }

    std::optional<SaveCipher> cipher_;
};

TEST_F(DamagedSaveTest, AMemberPickedAtRandom) {
    const SaveJson leaves = sound.flatten();
    RandomGenerator random(*options.seed);
    for (int tried = 0; tried < kRandomDamages;) {
        // Flattening turns each leaf's path into a key, which is the form a patch expects. The
        // size is passed as the upper bound, so this relies on Range leaving that bound out.
        const std::string member = std::next(leaves.begin(), random.Range(0, static_cast<int>(leaves.size()))).key();
        // Most of a save is the parts of its stats, which are all alike.
        if (member.starts_with("/stats/") && random.Value() > 0.05f) continue;
        ExpectRefusedOrPlayable(member, kDamages[random.Range(0, static_cast<int>(std::size(kDamages)))]);
        ++tried;
    }
}

TEST_F(DamagedSaveTest, StatsThatCountRepeatsMayBeEndless) {
    for (const char* stat : {"NumberOfMonstersSpawned", "NumberOfIdleMouseAttacks", "NumberOfProjectilesOfCircle",
                             "MouseProjectile_AdditionalProjectiles", "RoA_ChanceForTwinFall", "BountiesEffect"}) {
        SCOPED_TRACE(stat);
        // Written again for each stat, since the playthrough before it saved over the file.
        PutSave(sound);
        Launch();
        AddStat(stat, kInfinity);
        PlayThrough();
    }
}

}  // namespace
