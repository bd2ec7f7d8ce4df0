#pragma once

#include "engine/scene/singleton.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Image;
class Label;

// The ending: dawn fades in, the story of the player's game is typed out, and the way on appears.
class FinishManager : public Singleton<FinishManager> {
public:
    Handle<Object> FinishGamePanelGO;
    Handle<Image> FinishGamePanel;
    Handle<CanvasGroup> Cast;  // the figures that stand in the picture, and fade in with it
    Handle<Label> FinishGameText;
    float baseCharDelay = 0.035f;  // seconds, as are the pauses
    int tickEveryNChars = 3;
    float commaPause = 0.08f;
    float periodPause = 0.2f;
    float newlinePause = 0.1f;
    float sentencePunch = 0.1f;
    float sentencePunchTime = 0.18f;
    Handle<Object> StorePageButtonGO;
    Handle<Object> MenuButtonGO;
    Handle<Object> QuitButtonGO;

    bool isTyping = false;

    void Fields(auto& field) {
        field("FinishGamePanelGO", FinishGamePanelGO);
        field("FinishGamePanel", FinishGamePanel);
        field("Cast", Cast);
        field("FinishGameText", FinishGameText);
        field("baseCharDelay", baseCharDelay);
        field("tickEveryNChars", tickEveryNChars);
        field("commaPause", commaPause);
        field("periodPause", periodPause);
        field("newlinePause", newlinePause);
        field("sentencePunch", sentencePunch);
        field("sentencePunchTime", sentencePunchTime);
        field("StorePageButtonGO", StorePageButtonGO);
        field("MenuButtonGO", MenuButtonGO);
        field("QuitButtonGO", QuitButtonGO);
    }

    static void Handlers(auto& handler) { handler("GoToMainMenu", &FinishManager::GoToMainMenu); }

    void AwakeMe();
    void PlayEnding_Function();
    void GoToMainMenu();

private:
    Routine PlayEnding();
    void FadeIn();
    // Ends by showing the buttons.
    Routine TypewriterReveal(std::string fullText);
    // Answers the seconds until the next one.
    float RevealNextCharacter();
    float PauseAfter(char32_t character) const;
    void SentencePunch();

    Tween panelSeq_;
    RoutineHandle typewriterCR_;
    int soundCounter_ = 0;
    int jumpCounter_ = 0;
};
