/*
 * Ties the controls of the settings panel to the player's record. A handler writes the new value
 * into the record, applies it to the mixer or the screen where that is needed, and redraws its
 * control from the record; on waking, the same helpers bring the stored values back. The panel and
 * its language list share one animation. The panel's position is also part of its state, because
 * only a panel parked off screen may open. The quit button either abandons the run or quits the
 * game, depending on whether a run has started.
 */
#include "shell/settings_manager.h"

#include <fmt/format.h>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/modal.h"
#include "engine/ui/slider.h"
#include "root/build_settings.h"
#include "root/manager_of_the_game.h"
#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "rules/localized_text_object.h"
#include "rules/localizer_manager.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "shell/ui_manager.h"

REGISTER_COMPONENT(SettingsManager);

namespace {

constexpr std::string_view kEffectsVolume = "EffectsVolume";
constexpr std::string_view kUIVolume = "UIVolume";
constexpr std::string_view kEffectsAmount = "EffectsAmount";
constexpr float kLoudestMutedVolume = 5;

// Must lie at or beyond kOffScreenX, since ShowHideSettings takes a panel at that distance for one
// that has finished closing.
const Vec2 kParkingPlace{3000, 3000};
constexpr float kOffScreenX = 1000;

struct Resolution {
    int width;
    int height;
};

// By the stored choice. The dropdown lists the last one first, to have them in order of size.
constexpr std::array<Resolution, 4> kResolutions{{{1920, 1080}, {1600, 900}, {1280, 720}, {2560, 1440}}};
constexpr int kLargestResolution = kResolutions.size() - 1;

// Each language in its own words, by its number.
constexpr std::array<std::string_view, kLanguageCount> Languages_DisplayNames{
    "English", "Português", "Français", "Deutsch", "Русский", "中文",   "Español",
    "日本語",  "Italiano",  "한국어",   "Čeština", "Polski",  "Türkçe", "Українська"};

// A saved language that this build does not know is shown in English.
std::string_view DisplayName(Languages language) {
    // A negative number would turn into a huge index here, so the single comparison below covers
    // both ends of the table.
    const auto index = static_cast<std::size_t>(language);
    return Languages_DisplayNames[index < Languages_DisplayNames.size() ? index : 0];
}

bool IsMobile() {
    return BuildSettings::current.isMobile;
}

std::string VersionName() {
    // Mobile builds show 1 as their first number, whatever the expansion is.
    return fmt::format("v{}.{}.{}", IsMobile() ? 1 : SaveLoadManager::CurrentVersion_Expansion,
                       SaveLoadManager::CurrentVersion_Major, SaveLoadManager::CurrentVersion_Minor);
}

void SetGroupVolume(std::string_view parameterName, float volumePercent) {
    const float volume = Clamp01(volumePercent / 100);
    // The mixer works in decibels: 100 percent gives 0, 50 gives about -6 and 10 gives -20. Zero
    // has no logarithm, so it is sent as kSilence.
    AudioMixer::SetFloat(parameterName, volume > 0 ? 20 * std::log10(volume) : AudioMixer::kSilence);
}

void StoreVolume(float& stored, std::string_view parameterName, float volumePercent) {
    // The lowest stretch of the slider mutes: 5 is stored as 0, while 6 stays 6. The mixer gets
    // the stored value, so what is heard now matches what is restored at the next start.
    stored = volumePercent <= kLoudestMutedVolume ? 0 : volumePercent;
    SetGroupVolume(parameterName, stored);
}

void ShowPercent(Slider& slider, Label& label, float percent) {
    // Set without notifying, so that a redraw is not taken for a new choice by the player. After a
    // muting move this also pulls the handle down to 0.
    slider.SetValueWithoutNotify(percent);
    label.SetText(FormatFixed(percent, 0) + "%");
}

}  // namespace

void SettingsManager::AwakeMe() {
    RegisterInstance(SecondCopy::Destroy);
    RestoreSliders();
    ScientificCheckmark->SetActive(Player().isScientific);
    CheckResolution();
    ResolutionDDManager();
    FillLanguagesMenu();
    // Has to be remembered before the call below, which compares against it. As the two are equal
    // at this point, the restart hint starts hidden.
    LanguageStartedWithTheGame_ = Player().ChoosenLanguage;
    ClickedOnLanguage(LanguageStartedWithTheGame_);
    VersionText->SetText(VersionName());
    ChangeFloatingNumbers(Player().isDamageFloatingShown);
}

// A run may end under the open panel, and the button must not go on offering to abandon it when it would quit the game.
void SettingsManager::LateUpdate() {
    if (isSettingsShown) ShowQuitText();
}

void SettingsManager::RestoreSliders() {
    for (std::string_view slider : {kEffectsVolume, kUIVolume, kEffectsAmount}) ManageSettingsSliders(slider);
    // Redrawing the sliders does not touch the mixer, so the two stored volumes are sent to it
    // separately. The amount of effects has no mixer group.
    SetGroupVolume(kEffectsVolume, Player().SoundVolume_Effects);
    SetGroupVolume(kUIVolume, Player().SoundVolume_UI);
}

void SettingsManager::SoundSlider_Effects(float SoundVolume) {
    StoreVolume(Player().SoundVolume_Effects, kEffectsVolume, SoundVolume);
    ManageSettingsSliders(kEffectsVolume);
}

void SettingsManager::SoundSlider_UI(float SoundVolume) {
    StoreVolume(Player().SoundVolume_UI, kUIVolume, SoundVolume);
    ManageSettingsSliders(kUIVolume);
}

void SettingsManager::EffectsSlider(float EffectsAmount) {
    Player().EffectsAmount = EffectsAmount;
    ManageSettingsSliders(kEffectsAmount);
}

void SettingsManager::ManageSettingsSliders(std::string_view whichSlider) {
    if (whichSlider == kEffectsVolume) {
        ShowPercent(*EffectsSoundSlider, *EffectsSoundSliderValue, Player().SoundVolume_Effects);
    } else if (whichSlider == kUIVolume) {
        ShowPercent(*UISoundSlider, *UISoundSliderValue, Player().SoundVolume_UI);
    } else if (whichSlider == kEffectsAmount) {
        ShowPercent(*EffectsAmountSlider, *EffectsAmountSliderValue, Player().EffectsAmount);
    }
}

void SettingsManager::ChangeScientific() {
    Player().isScientific = !Player().isScientific;
    ScientificCheckmark->SetActive(Player().isScientific);
    // Comes last, so that listeners already find the new format in the record.
    OnScientificChange();
}

void SettingsManager::ChangeFloatingNumbers(bool isShow) {
    // On waking this is called with the stored value itself, just to set the two buttons.
    Player().isDamageFloatingShown = isShow;
    DamageFloatingShowButton->SetActive(isShow);
    DamageFloatingHideButton->SetActive(!isShow);
}

void SettingsManager::ChangeResolution(int Reso) {
    if (IsMobile()) return;
    FXManager::instance->PlayUIClickSound();
    // Entry 0 of the dropdown is the last row of the table and the others are shifted by one:
    // entry 0 stores 3 (2560x1440), entry 1 stores 0 (1920x1080) and entry 3 stores 2 (1280x720).
    Player().ResolutionChoice = Reso == 0 ? kLargestResolution : Reso - 1;
    CheckResolution();
}

void SettingsManager::ChangeFullScreen() {
    if (IsMobile()) return;
    Player().IsFullScreen = !Player().IsFullScreen;
    FullScreenCheckmark->SetActive(Player().IsFullScreen);
    CheckResolution();
}

void SettingsManager::CheckResolution() {
    const int choice = Player().ResolutionChoice;
    // A stored choice outside the table leaves the screen as it is, rather than reading past the
    // end.
    if (IsMobile() || choice < 0 || choice > kLargestResolution) return;
    Screen::SetResolution(kResolutions[choice].width, kResolutions[choice].height, Player().IsFullScreen);
}

void SettingsManager::ResolutionDDManager() {
    if (IsMobile()) return;
    const int choice = Player().ResolutionChoice;
    // The inverse of the mapping in ChangeResolution: choice 3 shows entry 0, and choice 1 shows
    // entry 2. A change to one needs the same change in the other.
    ResolutionDD->SetValueWithoutNotify(choice >= kLargestResolution ? 0 : choice + 1);
    FullScreenCheckmark->SetActive(Player().IsFullScreen);
}

// The list has a button for each language, under the language's member name.
void SettingsManager::FillLanguagesMenu() {
    // Read before the list is first animated, because closing the list moves it onto its button
    // and its open place would be lost.
    languagesMenuPosition_ = LanguagesMenu->LocalPosition();
    for (Languages language : EnumValues<Languages>()) {
        LanguagesMenu->At(EnumName(language)).At("Text").Require<Label>().SetText(DisplayName(language));
    }
}

void SettingsManager::ClickedOnLanguage(Languages WhichLang) {
    LocalizerManager::ChangeLanguage(WhichLang);
    // Going back to the language that the game started with hides the hint again.
    const bool needsRestart = WhichLang != LanguageStartedWithTheGame_;
    // The hint is refreshed after the change of language and before it is shown.
    if (needsRestart) LaunchGameLocalizedObject->UpdateFromOutside();
    LaunchGameTextGo->SetActive(needsRestart);
    CurrentLanguageText->SetText(DisplayName(WhichLang));
}

// The list and its button have one parent, so the list stays in place while the panel moves and scales.
void SettingsManager::ShowHideLanguagesMenu() {
    isLanguagesMenuShown = !isLanguagesMenuShown;
    const Vec2 button = LanguagesMenuButtonTransform->LocalPosition();
    AnimateUIElement(isLanguagesMenuShown, *LanguagesMenu, button, languagesMenuPosition_);
    LanguagesMenu->Require<Modal>().SetOpen(isLanguagesMenuShown);
}

void SettingsManager::ShowHideSettings(int WhichButtonCalledIt) {
    // Kept for later calls without a number, so the panel shrinks back to the place it grew from.
    WhichButtonCalledShowSettings_ = WhichButtonCalledIt;
    ShowHideSettings();
}

// A panel that is still on its way out does not open again: abandoning a run asks twice, and both mean "close".
void SettingsManager::ShowHideSettings() {
    // The list moves with the panel, so it is closed first and does not reappear open with the
    // next showing.
    if (isLanguagesMenuShown) ShowHideLanguagesMenu();
    // An open panel always closes. A closed one opens only from x = 1000 on, so it must also start
    // out there in the scene; while it is still shrinking near the centre, the result stays false.
    isSettingsShown = !isSettingsShown && SettingsUI->Position().x >= kOffScreenX;
    const bool isInPlace = WhichButtonCalledShowSettings_ == 0;
    const Vec2 origin = isInPlace ? ShowSettingsPosition : MainMenuSettingsButtonTransform->Position();
    const Tween pop = AnimateUIElement(isSettingsShown, *SettingsUI, origin, ShowSettingsPosition);
    // Parking is what allows the next opening, and it waits for the animation so that the panel is
    // seen shrinking.
    if (!isSettingsShown) pop.OnComplete([panel = SettingsUI] { panel->SetPosition(kParkingPlace); });
    SettingsUI->Require<Modal>().SetOpen(isSettingsShown);
    ShowQuitText();
}

void SettingsManager::ForceHideSettings() {
    if (isSettingsShown) ShowHideSettings(0);
}

Tween SettingsManager::AnimateUIElement(bool show, Object& element, Vec2 startPosition, Vec2 endPosition) {
    // The element's address serves as the id, so a new animation replaces the one still running on
    // that element and leaves others alone.
    Tween::KillAllWithId(&element);
    // Only showing resets the place and the scale. Hiding goes on from wherever the element is, so
    // closing it halfway through its opening causes no jump.
    if (show) {
        element.SetActive(true);
        element.SetScale(0);
        element.SetLocalPosition(startPosition);
    }
    const Tween pop = Tween::Sequence(element).SetId(&element);
    pop.Append(Tween::LocalMove(element, show ? endPosition : startPosition, duration).SetEase(easeType));
    pop.Join(Tween::Scale(element, show ? 1.0f : 0.0f, duration).SetEase(easeType));
    // Appended after the move and the scaling, so the element stays active until it has shrunk to
    // nothing. The callback keeps a reference, so the element must outlive the animation.
    return show ? pop : pop.AppendCallback([&element] { element.SetActive(false); });
}

void SettingsManager::ShowQuitText() {
    const bool isInRun = RunManager::instance->isRunStarted;
    QuitButtonText->SetText(Translated(isInRun ? "AbandonRun_Text" : "QuitGame_Text"));
}

void SettingsManager::QuitGameOrAbandonRun() {
    if (!RunManager::instance->isRunStarted) return QuitGame();
    ShowHideSettings();
    AbandonRun();
}

void SettingsManager::AbandonRun() {
    ShowHideSettings();
    RunManager::instance->EndRun(true);
    UIManager::instance->ClickedOnGoToMainMenu();
}

void SettingsManager::QuitGame() {
    ManagerOfTheGame::instance->QuitGame();
}
