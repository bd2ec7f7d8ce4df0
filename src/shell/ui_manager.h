#pragma once

#include <set>
#include <string>

#include "engine/scene/singleton.h"
#include "engine/tween/tween.h"
#include "root/save/enums.h"

class Image;
class Label;
class TooltipController;

// The screens around a run: the currency line, the stage selector, the objective, and the way from the menu to the run
// to its end and back. Hidden panels stay active: they are only slid aside and faded.
class UIManager : public Singleton<UIManager> {
public:
    Handle<Label> GoldText;
    Handle<Label> EndOfRun_TotalCurrencies;
    Handle<Object> RunEndPanel;
    Handle<Label> RunEnd_CurrenciesGained;
    Handle<Object> RunEnd_NothingGained;
    Handle<Object> RunEnd_TimeUp;  // the two headings of the end-of-run panel
    Handle<Object> RunEnd_StageCleared;
    Handle<Object> NonRunPanel;
    Handle<Object> RunPanel;
    Handle<Image> Blacklayout;
    Handle<Object> KillMonstersGO;
    Handle<Label> KillMonstersText;  // has a Breather
    Handle<Label> CurrentLevelText;
    Handle<Object> RightButtonGO;
    Handle<Object> LeftButtonGO;
    float InOutDuration = 0.25f;
    Ease InOutEase = Ease::InOutCubic;
    float XHidePosition = 2000;
    Color KillText_NormalColor;
    Color KillText_FilledWellColor;
    Color PlayMonsterLevelText_NormalColor;
    Color PlayMonsterLevelText_EndlessColor;
    Handle<TooltipController> GlobalTooltip;

    void Fields(auto& field) {
        field("GlobalTooltip", GlobalTooltip);
        field("GoldText", GoldText);
        field("EndOfRun_TotalCurrencies", EndOfRun_TotalCurrencies);
        field("RunEndPanel", RunEndPanel);
        field("RunEnd_CurrenciesGained", RunEnd_CurrenciesGained);
        field("RunEnd_NothingGained", RunEnd_NothingGained);
        field("RunEnd_TimeUp", RunEnd_TimeUp);
        field("RunEnd_StageCleared", RunEnd_StageCleared);
        field("NonRunPanel", NonRunPanel);
        field("RunPanel", RunPanel);
        field("Blacklayout", Blacklayout);
        field("KillMonstersGO", KillMonstersGO);
        field("KillMonstersText", KillMonstersText);
        field("CurrentLevelText", CurrentLevelText);
        field("RightButtonGO", RightButtonGO);
        field("LeftButtonGO", LeftButtonGO);
        field("InOutDuration", InOutDuration);
        field("InOutEase", InOutEase);
        field("XHidePosition", XHidePosition);
        field("KillText_NormalColor", KillText_NormalColor);
        field("KillText_FilledWellColor", KillText_FilledWellColor);
        field("PlayMonsterLevelText_NormalColor", PlayMonsterLevelText_NormalColor);
        field("PlayMonsterLevelText_EndlessColor", PlayMonsterLevelText_EndlessColor);
    }

    static void Handlers(auto& handler) {
        handler("LoadFunction", &UIManager::LoadFunction);
        handler("ClickedOnRightButton", &UIManager::ClickedOnRightButton);
        handler("ClickedOnLeftButton", &UIManager::ClickedOnLeftButton);
        handler("ClickedOnStartRun", &UIManager::ClickedOnStartRun);
        handler("ClickedOnPlayAgain", &UIManager::ClickedOnPlayAgain);
        handler("ClickedOnGoToMainMenu", &UIManager::ClickedOnGoToMainMenu);
    }

    void AwakeMe();
    void LateUpdate() override;

    // Redraws the currency line, with the damage, and the total of the end-of-run panel.
    void CurrenciesTextManager();
    void LoadFunction() { CurrenciesTextManager(); }
    // A stat change alone redraws nothing: the damage follows with the next change of a currency.
    void UpdateStatsTexts() {}

    void ManagePlayMonsterLevelTextAndButtons();
    // The arrows check no bound: they are only shown where there is a stage to go to.
    void ClickedOnRightButton() { StepStage(1); }
    void ClickedOnLeftButton() { StepStage(-1); }

    // Redraws the objective.
    void ManageKillText(bool isStartRun);
    // Announces the Well's last fill, which then stays on show for the rest of the run.
    void PopText_WellManager();

    void ClickedOnStartRun();
    void ClickedOnPlayAgain() { ClickedOnStartRun(); }
    void ClickedOnGoToMainMenu();
    void ShowEndRunPanel(const std::string& currenciesGained);
    void ShowHideBlacklayout(bool isShow, bool isForce);

private:
    void OnCurrencyChanged();
    std::string BalancesText();
    void StepStage(int step);
    void CelebrateObjective();
    void ShowOutcome();
    void ShowHideTransformsPanel(Object& panel, bool isShow);

    float BlacklayoutAlpha_ = 0;
    int bestStageBeforeRun_ = 0;
    Tween blacklayoutFade_;
    std::set<Currencies> WasShownBefore_;
    bool isCurrencyLineStale_ = false;
    bool isFilledTheWellThisRun_ = false;
};
