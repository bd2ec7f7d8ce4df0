/*
 * Checks the settings on desktop and on mobile, partly by pressing their controls and partly by
 * calling SettingsManager. The panel has to be opened with ShowHideSettings before its controls
 * can be pressed. Results are read from the player's data, the audio mixer, the requested screen
 * and the visible text, in one test after a restart to show that they were saved. The quit button
 * means different things during a run and outside one, so it is tried in both.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "root/build_settings.h"
#include "run/run_manager.h"
#include "shell/settings_manager.h"
#include "support/game_test.h"

namespace {

using SettingsTest = GameTest;
using MobileSettingsTest = MobileGameTest;

SettingsManager& Settings() {
    return *SettingsManager::instance;
}

TEST_F(SettingsTest, WhatIsSetByPointerHoldsAfterARestart) {
    Press("ShowHideSettings");
    Press("SoundSlider_UI");
    Press("EffectsSlider");
    Press("ChangeFloatingNumbers", {"false"});
    Press("ChangeFullScreen");
    // The first press opens the list and the second picks its entry 0. That entry is stored as
    // choice 3 and must be turned back into entry 0 after the restart.
    Press("ChangeResolution");
    Press("ChangeResolution", {"0"});
    EXPECT_EQ(Player().ResolutionChoice, 3);

    Restart();
    // Pressing a slider in its middle sets half the volume: 20 * log10(0.5) = -6.02 decibels.
    // EffectsSlider sets the amount of effects, not their loudness, so EffectsVolume stays at 0.
    EXPECT_NEAR(AudioMixer::GetFloat("UIVolume"), -6.02, 0.01);
    EXPECT_EQ(AudioMixer::GetFloat("EffectsVolume"), 0);
    EXPECT_EQ(Settings().EffectsAmountSliderValue->Text(), "50%");
    EXPECT_EQ(Screen::Requested().width, 2560);
    EXPECT_FALSE(Screen::Requested().isFullScreen);
    EXPECT_EQ(Settings().ResolutionDD->Value(), 0);
    Press("ShowHideSettings");
    EXPECT_TRUE(CanPress("ChangeFloatingNumbers", {"true"}));
    EXPECT_TRUE(IsShown("v2.0.0"));
}

TEST_F(SettingsTest, AVolumeOfFiveOrLessSnapsToSilence) {
    Settings().SoundSlider_Effects(5);
    Settings().EffectsSlider(5);
    EXPECT_EQ(Player().SoundVolume_Effects, 0);
    EXPECT_EQ(Settings().EffectsSoundSlider->Value(), 0);
    // The logarithm of a zero volume is not finite, so silence is given as -80.
    EXPECT_EQ(AudioMixer::GetFloat("EffectsVolume"), -80);
    // Only volumes snap; the same 5 is kept as an amount of effects.
    EXPECT_EQ(Player().EffectsAmount, 5);
}

TEST_F(SettingsTest, AnotherLanguageAsksForARestart) {
    Press("ShowHideSettings");
    Press("ShowHideLanguagesMenu");
    Press("ClickedOnLanguage", {"Korean"});
    EXPECT_EQ(Player().ChoosenLanguage, Languages::Korean);
    EXPECT_EQ(Settings().CurrentLanguageText->Text(), "한국어");
    EXPECT_TRUE(Settings().LaunchGameTextGo->IsActive());
    // Going back to the language in use takes the request for a restart away again.
    Press("ClickedOnLanguage", {"English"});
    EXPECT_FALSE(Settings().LaunchGameTextGo->IsActive());

    ClickBeside();  // the list
    ClickBeside();  // and the panel
    Press("ClickedOnStartRun");
    Press("ShowHideSettings");
    // Opening the panel again must not bring back the language list.
    EXPECT_FALSE(CanPress("ClickedOnLanguage"));
}

TEST_F(SettingsTest, TheQuitButtonAbandonsARunAndOtherwiseQuits) {
    Press("ClickedOnStartRun");
    Press("ShowHideSettings");
    EXPECT_TRUE(IsShown("Abandon run"));
    Press("QuitGameOrAbandonRun");
    // During a run the button ends only the run, and the game must not be asked to quit.
    EXPECT_FALSE(RunManager::instance->isRunStarted || Application::IsQuitRequested());
    EXPECT_FALSE(CanPress("QuitGameOrAbandonRun"));

    Press("ShowHideSettings", {"1"});
    Press("QuitGameOrAbandonRun");
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(SettingsTest, TheQuitButtonChangesItsWordWhenTheRunEndsUnderIt) {
    Press("ClickedOnStartRun");
    Press("ShowHideSettings");
    RunManager::instance->EndRun(false);
    // The panel stays open while the run ends, and one frame must be enough to change the button's
    // text.
    game->RunFrames(1);
    EXPECT_FALSE(IsShown("Abandon run"));
}

TEST_F(SettingsTest, OnlyLinksWithAnAddressAreShown) {
    BuildSettings::current.CommunityUrl = "https://example.org/community";
    BuildSettings::current.StorePageUrl = BuildSettings::current.MakerPageUrl = "";
    Press("ShowHideSettings");
    EXPECT_TRUE(CanPress("ClickedOnDiscord"));
    EXPECT_FALSE(CanPress("ClickedOnSteam"));
}

TEST_F(MobileSettingsTest, APhoneHasNoScreenMode) {
    Press("ShowHideSettings");
    EXPECT_FALSE(CanPress("ChangeResolution") || CanPress("ChangeFullScreen"));
    EXPECT_TRUE(IsShown("v1.0.0"));
    // No control leads to these two on a phone, so they are called directly; both must leave the
    // player's data as it was.
    Settings().ChangeResolution(3);
    Settings().ChangeFullScreen();
    EXPECT_EQ(Player().ResolutionChoice, 0);
    EXPECT_TRUE(Player().IsFullScreen);
}

}  // namespace
