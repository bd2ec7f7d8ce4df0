#include "support/monkey.h"

#include <filesystem>

#include "engine/platform/application.h"
#include "root/save/save_load_manager.h"
#include "rules/database_manager.h"
#include "shell/platform/in_app_review_manager.h"
#include "support/progress_test.h"

namespace {

constexpr int kSittings = 2;
constexpr int kDeedsOfASitting = 100;

// The parameter says whether the game is the mobile one.
class MonkeyTest : public ProgressTest, public testing::WithParamInterface<bool> {
protected:
    MonkeyTest() { options.isMobile = GetParam(); }

    // Each sitting ends in a power cut, so the next begins with whichever save was written last.
    void LetLoose(const std::function<void()>& beforeDeed = [] {}) {
        SaveLoadManager::instance->Save();
        for (int sitting = 0; sitting < kSittings && !HasFailure(); ++sitting) {
            Launch();
            Sit(Monkey(*game, *options.seed * kSittings + sitting), beforeDeed);
            ForgoReviews();
            EXPECT_TRUE(FindWayToNewRun());
        }
    }

    // One system after another, whatever is going on.
    void SometimesUnlockASystem() {
        if (luck_.Value() > 0.1f) return;
        const auto& upgrades = DatabaseManager::AzrarList;
        const AzrarInfo& upgrade = *upgrades[luck_.Range(0, static_cast<int>(upgrades.size()))];
        if (upgrade.isSpecialAzrar && Player().UnlockedSystems[UnlockableSystems::Tree])
            HeadlessGame::Unlock(upgrade.FunctionName);
    }

    static void FillPurse(double amount) {
        for (const Currencies currency : EnumValues<Currencies>()) Give(currency, amount);
    }

private:
    void Sit(Monkey monkey, const std::function<void()>& beforeDeed) {
        for (int deed = 0; deed < kDeedsOfASitting && !HasFailure(); ++deed) {
            SCOPED_TRACE(deed);
            ForgoReviews();
            beforeDeed();
            monkey.Act();
            ExpectSoundState();
            ExpectNewSaveToLoad();
            if (Application::IsQuitRequested()) Restart();
        }
    }

    // There is no store to ask for one, and the attempt would say so in a warning.
    static void ForgoReviews() {
        if (InAppReviewManager::instance) InAppReviewManager::instance->Owner().DestroyNow();
    }

    void ExpectSoundState() {
        EXPECT_LE(Player().MonstersLevel, Player().MonstersLevel_MaxReached);
        if (!Battle().isRunStarted) return;
        for (const auto& [call, rect] : ReachableControls()) {
            const bool leavesRunBehind = call.handler == "ClickedOnStartRun" || call.handler == "ClickedOnPlayAgain" ||
                                         call.handler.ends_with("GoToMainMenu");
            EXPECT_FALSE(leavesRunBehind && call.isEnabled) << call.handler << " can be pressed during a run";
        }
    }

    void ExpectNewSaveToLoad() {
        const auto written = std::filesystem::last_write_time(SaveLoadManager::SavePath());
        if (std::exchange(lastSaveChecked_, written) == written) return;
        auto live = std::exchange(playerData::instance, nullptr);
        EXPECT_NO_THROW(SaveLoadManager::instance->Reload());
        playerData::instance = std::move(live);
    }

    RandomGenerator luck_{*options.seed};
    std::filesystem::file_time_type lastSaveChecked_;
};

TEST_P(MonkeyTest, EarlyGame) {
    FillPurse(100);
    LetLoose();
}

TEST_P(MonkeyTest, MiddleGameWhileSystemsOpen) {
    HeadlessGame::JumpToStage(22);
    for (const char* system : {"Tree", "Skills", "Items"}) Unlock(system);
    FillPurse(1e9);
    LetLoose([this] { SometimesUnlockASystem(); });
}

TEST_P(MonkeyTest, BossRunAndEnding) {
    ReachLateGame();
    ReturnToBossRun();
    // A monkey rarely finds the boss run, so a run that it starts becomes one.
    LetLoose([] { Battle().IsBossRun |= Battle().isRunStarted && !Player().isFinishedTheGame; });
}

TEST_P(MonkeyTest, LateGameUnderTheAutomator) {
    ReachLateGame();
    // Again and again: taking off an item that adds time would leave none.
    LetLoose([] { SetStat("Timer", 3); });
}

INSTANTIATE_TEST_SUITE_P(, MonkeyTest, testing::Bool(),
                         [](const auto& mobile) { return mobile.param ? "Mobile" : "Desktop"; });

}  // namespace
