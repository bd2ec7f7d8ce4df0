#pragma once

#include <string_view>

#include "engine/core/signal.h"
#include "engine/scene/singleton.h"
#include "engine/tween/tween.h"
#include "rules/languages.h"

class Dropdown;
class Label;
class LocalizedTextObject;
class Slider;

// The settings panel. Every setting lives in the save record and reaches the disk with the next save.
class SettingsManager : public Singleton<SettingsManager> {
public:
    Handle<Dropdown> ResolutionDD;
    Handle<Object> FullScreenCheckmark;
    Handle<Object> ScientificCheckmark;
    Handle<Slider> EffectsSoundSlider, UISoundSlider, EffectsAmountSlider;
    Handle<Label> EffectsSoundSliderValue, UISoundSliderValue, EffectsAmountSliderValue;
    Handle<Label> VersionText;
    Handle<Object> SettingsUI;
    Handle<Object> DamageFloatingShowButton;  // active while the numbers are shown
    Handle<Object> DamageFloatingHideButton;  // and this one while they are not
    Handle<Object> MainMenuSettingsButtonTransform;
    Handle<Object> LanguagesMenu;
    Handle<Object> LanguagesMenuButtonTransform;
    Handle<Label> CurrentLanguageText;
    Handle<Label> QuitButtonText;
    Handle<LocalizedTextObject> LaunchGameLocalizedObject;  // the hint that a new language needs a restart
    Handle<Object> LaunchGameTextGo;
    Vec2 ShowSettingsPosition{0, 0};
    Ease easeType = Ease::InOutCubic;
    float duration = 0.2f;

    bool isSettingsShown = false;
    bool isLanguagesMenuShown = false;

    // Raised after every switch of the number format.
    Signal<> OnScientificChange;

    void Fields(auto& field) {
        field("ResolutionDD", ResolutionDD);
        field("FullScreenCheckmark", FullScreenCheckmark);
        field("ScientificCheckmark", ScientificCheckmark);
        field("EffectsSoundSlider", EffectsSoundSlider);
        field("UISoundSlider", UISoundSlider);
        field("EffectsAmountSlider", EffectsAmountSlider);
        field("EffectsSoundSliderValue", EffectsSoundSliderValue);
        field("UISoundSliderValue", UISoundSliderValue);
        field("EffectsAmountSliderValue", EffectsAmountSliderValue);
        field("VersionText", VersionText);
        field("SettingsUI", SettingsUI);
        field("DamageFloatingShowButton", DamageFloatingShowButton);
        field("DamageFloatingHideButton", DamageFloatingHideButton);
        field("MainMenuSettingsButtonTransform", MainMenuSettingsButtonTransform);
        field("LanguagesMenu", LanguagesMenu);
        field("LanguagesMenuButtonTransform", LanguagesMenuButtonTransform);
        field("CurrentLanguageText", CurrentLanguageText);
        field("QuitButtonText", QuitButtonText);
        field("LaunchGameLocalizedObject", LaunchGameLocalizedObject);
        field("LaunchGameTextGo", LaunchGameTextGo);
        field("ShowSettingsPosition", ShowSettingsPosition);
        field("easeType", easeType);
        field("duration", duration);
    }

    static void Handlers(auto& handler) {
        handler("SoundSlider_Effects", &SettingsManager::SoundSlider_Effects);
        handler("SoundSlider_UI", &SettingsManager::SoundSlider_UI);
        handler("EffectsSlider", &SettingsManager::EffectsSlider);
        handler("ChangeScientific", &SettingsManager::ChangeScientific);
        handler("ChangeFloatingNumbers", &SettingsManager::ChangeFloatingNumbers);
        handler("ChangeResolution", &SettingsManager::ChangeResolution);
        handler("ChangeFullScreen", &SettingsManager::ChangeFullScreen);
        handler("ClickedOnLanguage", &SettingsManager::ClickedOnLanguage);
        handler("ShowHideLanguagesMenu", &SettingsManager::ShowHideLanguagesMenu);
        handler("ShowHideSettings", static_cast<void (SettingsManager::*)()>(&SettingsManager::ShowHideSettings));
        handler("ShowHideSettings", static_cast<void (SettingsManager::*)(int)>(&SettingsManager::ShowHideSettings));
        handler("QuitGameOrAbandonRun", &SettingsManager::QuitGameOrAbandonRun);
        handler("AbandonRun", &SettingsManager::AbandonRun);
        handler("QuitGame", &SettingsManager::QuitGame);
    }

    void AwakeMe();
    void LateUpdate() override;

    // Percentages.
    void SoundSlider_Effects(float SoundVolume);
    void SoundSlider_UI(float SoundVolume);
    void EffectsSlider(float EffectsAmount);
    // Redraws "EffectsVolume", "UIVolume" or "EffectsAmount".
    void ManageSettingsSliders(std::string_view whichSlider);

    void ChangeScientific();
    void ChangeFloatingNumbers(bool isShow);

    // These do nothing on mobile. `Reso` is an entry of the dropdown.
    void ChangeResolution(int Reso);
    void ChangeFullScreen();
    void CheckResolution();
    void ResolutionDDManager();

    void ClickedOnLanguage(Languages WhichLang);
    void ShowHideLanguagesMenu();

    void ShowHideSettings();
    // With 0 the panel opens and closes in place; otherwise it grows out of the main menu's button.
    void ShowHideSettings(int WhichButtonCalledIt);
    void ForceHideSettings();

    void QuitGameOrAbandonRun();
    void AbandonRun();
    void QuitGame();

private:
    void RestoreSliders();
    void FillLanguagesMenu();
    // Positions are in the space of the element's parent.
    Tween AnimateUIElement(bool show, Object& element, Vec2 startPosition, Vec2 endPosition);
    void ShowQuitText();

    int WhichButtonCalledShowSettings_ = 0;
    Languages LanguageStartedWithTheGame_ = Languages::English;
    Vec2 languagesMenuPosition_{0, 0};  // when open, within the panel
};
