/*
 * Opens the four dimming dialogs in turn and checks what closes them: a click beside them, Escape,
 * another dialog, the start of a run or the ending. The helpers translate a dialog into its
 * button, its flag and its panel, so most tests are one loop over all dialogs. Every round has to
 * end with none open, because the next one starts from the menu. The language list needs extra
 * steps, as closing it by click or key uncovers the settings.
 */
#include "engine/platform/input.h"
#include "engine/ui/modal.h"
#include "run/run_manager.h"
#include "shell/finish_manager.h"
#include "shell/settings_manager.h"
#include "shell/stats_view_manager.h"
#include "shell/tutorial_manager.h"
#include "shell/ui_manager.h"
#include "support/game_test.h"

namespace {

// The panels that dim what lies behind them. The language list opens inside the settings panel.
enum class Dialog { Statistics, Help, Settings, Languages };
constexpr Dialog kDialogs[] = {Dialog::Statistics, Dialog::Help, Dialog::Settings, Dialog::Languages};

// The main menu with the help at hand, as after the first unlock.
class DialogsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Unlock("Tree");
        // Remembered while nothing covers the menu. A click here later falls beside the open
        // dialog and right on the start button behind it.
        start = HeadlessGame::FindControl("ClickedOnStartRun")->rect.Center();
    }

    // By the buttons of the menu's footer.
    void Open(Dialog dialog) {
        switch (dialog) {
            case Dialog::Statistics: return Press("ClickedOnShowHideStatsView");
            case Dialog::Help: return Press("ClickedOnShowHideTutorial");
            case Dialog::Settings: return Press("ShowHideSettings", {"1"});
            // The list is reached from within the settings, so both are open afterwards.
            case Dialog::Languages: Press("ShowHideSettings", {"1"}), Press("ShowHideLanguagesMenu");
        }
    }

    static bool IsOpen(Dialog dialog) {
        switch (dialog) {
            case Dialog::Statistics: return StatsViewManager::instance->isStatsViewShown;
            case Dialog::Help: return TutorialManager::instance->isTutorialShown;
            case Dialog::Settings: return SettingsManager::instance->isSettingsShown;
            case Dialog::Languages: return SettingsManager::instance->isLanguagesMenuShown;
        }
        // The cases cover the whole enumeration; this serves a value outside it, for which the
        // function would otherwise end without a result.
        return false;
    }

    static Object& Panel(Dialog dialog) {
        switch (dialog) {
            case Dialog::Statistics: return *StatsViewManager::instance->StatsViewPanel;
            case Dialog::Help: return *TutorialManager::instance->TutorialPanel;
            case Dialog::Settings: return *SettingsManager::instance->SettingsUI;
            case Dialog::Languages: return *SettingsManager::instance->LanguagesMenu;
        }
        return *SettingsManager::instance->SettingsUI;
    }

    // Keeps the order of kDialogs, so expected lists must be written in that order.
    static std::vector<Dialog> OpenDialogs() {
        std::vector<Dialog> open;
        for (const Dialog dialog : kDialogs) {
            if (IsOpen(dialog)) open.push_back(dialog);
        }
        return open;
    }

    void PressKey(Key key) {
        game->PressKey(key);
        Wait(0.6);
    }

    // Clicks at a place instead of a named control, so whatever lies on top there receives it. The
    // pause lets the dialog finish closing before the checks.
    void Click(Vec2 position) {
        game->Click(position);
        Wait(0.6);
    }

    // Asks both the managers' flags and the modal stack, since either could be left behind without
    // the other.
    static void ExpectNoneOpen() {
        EXPECT_EQ(OpenDialogs(), std::vector<Dialog>{});
        EXPECT_EQ(Modal::Top(), nullptr);
    }

    Vec2 start;
};

class MobileDialogsTest : public DialogsTest {
protected:
    // Set in the constructor because SetUp() runs after it and has to find the option in place.
    MobileDialogsTest() { options.isMobile = true; }
};

std::string NameOf(Dialog dialog) {
    constexpr const char* kNames[] = {"statistics", "help", "settings", "languages"};
    // Indexed by the enumeration's value, so the names must keep its order.
    return kNames[static_cast<int>(dialog)];
}

TEST_F(DialogsTest, AClickBesideADialogClosesItAndReachesNothingBehind) {
    for (const Dialog dialog : kDialogs) {
        SCOPED_TRACE(NameOf(dialog));
        Open(dialog);
        // While a dialog is open, each control that can be pressed must have its centre inside the
        // panel.
        for (const ReachableControl& control : ReachableControls())
            EXPECT_TRUE(Panel(dialog).WorldRect().Contains(control.rect.Center())) << control.call.handler;
        // Just inside the panel's corner, which must not count as beside it.
        Click(Panel(dialog).WorldRect().min + Vec2{12, 12});
        EXPECT_TRUE(IsOpen(dialog)) << "a click on the dialog itself";

        Click(start);
        EXPECT_FALSE(IsOpen(dialog));
        EXPECT_FALSE(RunManager::instance->isRunStarted);
        if (dialog == Dialog::Languages) {
            // The first click closes the list alone; the settings beneath it need one of their
            // own.
            EXPECT_EQ(OpenDialogs(), std::vector{Dialog::Settings});
            Click(start);
        }
        ExpectNoneOpen();
        EXPECT_TRUE(CanPress("ClickedOnStartRun"));
    }
}

TEST_F(DialogsTest, EscapeClosesTheDialogOnTopAndOtherwiseNothing) {
    for (const Dialog dialog : kDialogs) {
        SCOPED_TRACE(NameOf(dialog));
        Open(dialog);
        PressKey(Key::Escape);
        EXPECT_FALSE(IsOpen(dialog));
        if (dialog == Dialog::Languages) {
            EXPECT_EQ(OpenDialogs(), std::vector{Dialog::Settings});
            PressKey(Key::Escape);
        }
        ExpectNoneOpen();
    }
    // With nothing open the key must not open anything either, here in the menu and below during a
    // run.
    PressKey(Key::Escape);
    ExpectNoneOpen();
    EXPECT_TRUE(CanPress("ClickedOnStartRun"));

    Press("ClickedOnStartRun");
    PressKey(Key::Escape);
    ExpectNoneOpen();
    // During a run the settings button carries "0", while the menu's carries "1".
    Press("ShowHideSettings", {"0"});
    PressKey(Key::Escape);
    ExpectNoneOpen();
    EXPECT_TRUE(RunManager::instance->isRunStarted);
    EXPECT_TRUE(CanPress("ShowHideSettings", {"0"}));
}

// The help opens by itself a moment after an unlock is bought.
TEST_F(DialogsTest, ADialogThatOpensClosesTheOneThatWasOpen) {
    // Help is left out, as it is the dialog that does the opening.
    for (const Dialog dialog : {Dialog::Statistics, Dialog::Settings, Dialog::Languages}) {
        SCOPED_TRACE(NameOf(dialog));
        Open(dialog);
        TutorialManager::instance->DelayedShowTutorial();
        Wait(0.6);
        // For the language list this means that the settings beneath it have closed too.
        EXPECT_EQ(OpenDialogs(), std::vector{Dialog::Help});
        EXPECT_EQ(&Modal::Top()->Owner(), &Panel(Dialog::Help));
        Click(start);
        ExpectNoneOpen();
    }
}

// As the Automator's retry and the Well's boss run start one, whatever is open.
TEST_F(DialogsTest, ARunThatStartsClosesEveryDialogAndItsEndFindsNoneOpen) {
    for (const Dialog dialog : kDialogs) {
        SCOPED_TRACE(NameOf(dialog));
        Open(dialog);
        // Called directly, because the button cannot be reached behind an open dialog.
        UIManager::instance->ClickedOnStartRun();
        Wait(0.6);
        ExpectNoneOpen();
        EXPECT_TRUE(CanPress("ShowHideSettings", {"0"}));
        RunManager::instance->EndRun(false);
        Wait(1);
        ExpectNoneOpen();
        // Back to the menu, where the next round opens its dialog.
        Press("ClickedOnGoToMainMenu");
    }
}

TEST_F(DialogsTest, TheEndingClosesTheSettingsOpenedOverTheRunThatFinishedTheGame) {
    Press("ClickedOnStartRun");
    Press("ShowHideSettings", {"0"});
    FinishManager::instance->PlayEnding_Function();
    Wait(0.6);
    ExpectNoneOpen();
}

TEST_F(MobileDialogsTest, ATapBesideADialogClosesItAndAPhoneHasNoEscape) {
    Open(Dialog::Settings);
    PressKey(Key::Escape);
    // The key is ignored here, so the dialog is still open for the tap that follows.
    EXPECT_TRUE(IsOpen(Dialog::Settings));
    Click(start);
    ExpectNoneOpen();
    EXPECT_FALSE(RunManager::instance->isRunStarted);
}

}  // namespace
