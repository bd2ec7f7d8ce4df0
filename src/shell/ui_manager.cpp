/*
 * Moves the player between menu, run and end-of-run panel, and keeps the texts around them
 * current. Currency events mark the currency line as stale, and LateUpdate redraws it.
 * ClickedOnStartRun records the best stage before the run, which ShowEndRunPanel later compares
 * with the new best to pick its heading. Panels and the dark overlay are animated separately, and
 * each animation first cancels the one before it, so quick switching back and forth ends in the
 * state asked for last.
 */
#include "shell/ui_manager.h"

#include <fmt/format.h>

#include "engine/render/canvas.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/automator/automator_function_manager.h"
#include "progression/upgrades/azrar_manager.h"
#include "root/helpers/price_text.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/localizer_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/player_manager.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"
#include "shell/animators/breather.h"
#include "shell/objective.h"
#include "shell/settings_manager.h"
#include "shell/stats_summary.h"
#include "shell/tooltip_controller.h"

REGISTER_COMPONENT(UIManager);

namespace {

// In the order of the currency line. Each appears with its first balance; gold is always there, and comes last.
constexpr std::array kLaterCurrencies{Currencies::ArmoredCurrency, Currencies::WellCurrency,
                                      Currencies::GemCurrency,     Currencies::CharacterCurrency,
                                      Currencies::LevelPoints,     Currencies::ClearCurrency};

std::string BalanceText(Currencies currency) {
    return PriceText(currency, Player().BalanceOf(currency));
}

}  // namespace

void UIManager::AwakeMe() {
    RegisterInstance(SecondCopy::Destroy);
    for (Currencies currency : EnumValues<Currencies>()) {
        PlayerManager::instance->OnCurrencyChange[currency].Subscribe(this, &UIManager::OnCurrencyChanged);
    }
    PlayerStats().OnStatsUpgrade.Subscribe(this, &UIManager::UpdateStatsTexts);
    CurrenciesTextManager();
    SettingsManager::instance->OnScientificChange.Subscribe(this, &UIManager::CurrenciesTextManager);
    // Kept as the target of later fades, because the fades overwrite the alpha of the image
    // itself.
    BlacklayoutAlpha_ = Blacklayout->color.a;
    // The selector starts at the highest stage reached, so the right arrow has nowhere to go until
    // the player steps down.
    Player().MonstersLevel = Player().MonstersLevel_MaxReached;
    ManagePlayMonsterLevelTextAndButtons();
}

// Shops take the price before they grant the upgrade, so the line is drawn at the frame's end, with the new damage.
// In a run, where one frame can pay for hundreds of kills, that is the only time.
void UIManager::OnCurrencyChanged() {
    isCurrencyLineStale_ = true;
    // Outside a run the line is also drawn right away, and LateUpdate draws it once more with
    // whatever was granted in between.
    if (!RunManager::instance->isRunStarted) CurrenciesTextManager();
}

void UIManager::LateUpdate() {
    if (std::exchange(isCurrencyLineStale_, false)) CurrenciesTextManager();
}

void UIManager::CurrenciesTextManager() {
    const std::string balances = BalancesText();
    const std::string total = Translated("Total_Text");
    EndOfRun_TotalCurrencies->SetText(fmt::format("{}: {}", total, balances));
    GoldText->SetText(fmt::format("{}   <sprite name=Damage>{}", balances, ShownDamageText()));
}

std::string UIManager::BalancesText() {
    std::string line;
    for (Currencies currency : kLaterCurrencies) {
        // Once a currency has had a balance it stays in the line, even when it is spent down to
        // zero.
        if (Player().BalanceOf(currency) > 0) WasShownBefore_.insert(currency);
        if (WasShownBefore_.contains(currency)) line += BalanceText(currency) + "   ";
    }
    return line + BalanceText(Currencies::Gold);
}

void UIManager::ManagePlayMonsterLevelTextAndButtons() {
    const playerData& player = Player();
    const bool isPastLastStage = player.MonstersLevel > Balance::MaxMonstersLevelInGameBeforeBoss;
    const bool isEndless = player.isUnlockedEndless && isPastLastStage;
    CurrentLevelText->color = isEndless ? PlayMonsterLevelText_EndlessColor : PlayMonsterLevelText_NormalColor;
    CurrentLevelText->SetText(StageName(player.MonstersLevel, isEndless));
    // Without the endless unlock the arrows are left as they are.
    if (!player.isUnlockedEndless) return;
    // These two conditions are what bounds StepStage. Say the last stage before the boss is 10 and
    // the best reached is 13: the left arrow shows from 11 up, so stepping down ends at 10, and
    // the right arrow disappears at 13.
    LeftButtonGO->SetActive(isPastLastStage);
    RightButtonGO->SetActive(player.MonstersLevel < player.MonstersLevel_MaxReached);
}

void UIManager::StepStage(int step) {
    Player().MonstersLevel += step;
    ManagePlayMonsterLevelTextAndButtons();
}

void UIManager::ManageKillText(bool) {
    // After the Well's last fill the message from PopText_WellManager must stay, so later kills
    // may not overwrite it.
    if (!RunManager::instance->isRunStarted || isFilledTheWellThisRun_) return;
    const Objective objective = CurrentObjective();
    KillMonstersGO->SetActive(true);
    KillMonstersText->SetText(objective.text);
    if (objective.isJustMet) CelebrateObjective();
}

void UIManager::PopText_WellManager() {
    CelebrateObjective();
    KillMonstersText->SetText(Translated("FillTheWellXTimesToUnlocked_Text"));
    isFilledTheWellThisRun_ = true;
}

void UIManager::CelebrateObjective() {
    FXManager::instance->PlayGeneralSound(GeneralSounds::card_activation);
    KillMonstersText->Owner().Require<Breather>().Pop();
}

void UIManager::ClickedOnStartRun() {
    FXManager::instance->PlayGeneralSound(GeneralSounds::menu_whoosh);
    ShowHideTransformsPanel(*NonRunPanel, false);
    ShowHideTransformsPanel(*RunEndPanel, false);
    ShowHideTransformsPanel(*RunPanel, true);
    ShowHideBlacklayout(false, false);
    // Has to be read before the run starts, as the run can raise MonstersLevel_MaxReached and
    // ShowOutcome needs the old value.
    bestStageBeforeRun_ = Player().MonstersLevel_MaxReached;
    RunManager::instance->StartRun();
    KillMonstersText->color = IsWaitingForWell() ? KillText_FilledWellColor : KillText_NormalColor;
}

void UIManager::ClickedOnGoToMainMenu() {
    FXManager::instance->PlayGeneralSound(GeneralSounds::menu_whoosh);
    RunManager::instance->IsBossRun = false;
    ShowHideTransformsPanel(*RunEndPanel, false);
    ShowHideTransformsPanel(*NonRunPanel, true);
    ShowHideTransformsPanel(*RunPanel, false);
    ShowHideBlacklayout(false, false);
    EnemiesManager::instance->DeSpawnAllEnemies();
    StartRoutine(AzrarManager::instance->ClickedOnEndRun());
    // The automator's manager may not exist, hence the check.
    if (AutomatorFunctionManager::instance) AutomatorFunctionManager::instance->CancelPendingRetryRun();
}

void UIManager::ShowEndRunPanel(const std::string& currenciesGained) {
    // Without this reset, ManageKillText would return early throughout the next run and its
    // objective would never be drawn.
    isFilledTheWellThisRun_ = false;
    FXManager::instance->PlayGeneralSound(GeneralSounds::menu_whoosh);
    FXManager::instance->PlayGeneralSound(GeneralSounds::gold_gain_one);
    ShowHideBlacklayout(true, false);
    ShowHideTransformsPanel(*RunEndPanel, true);
    ShowHideTransformsPanel(*NonRunPanel, false);
    RunEnd_CurrenciesGained->SetText(currenciesGained);
    RunEnd_NothingGained->SetActive(RunEnd_CurrenciesGained->PlainText().empty());
    ShowOutcome();
}

// Activating a heading afresh plays its effects again.
void UIManager::ShowOutcome() {
    RunEnd_TimeUp->SetActive(false);
    RunEnd_StageCleared->SetActive(false);
    // With a best of 7 before the run, reaching 8 counts as cleared. A run on an earlier stage
    // leaves the best at 7 and so ends under the RunEnd_TimeUp heading.
    const bool isCleared = Player().MonstersLevel_MaxReached > bestStageBeforeRun_;
    (isCleared ? RunEnd_StageCleared : RunEnd_TimeUp)->SetActive(true);
}

void UIManager::ShowHideTransformsPanel(Object& panel, bool isShow) {
    CanvasGroup& group = panel.GetOrAdd<CanvasGroup>();
    // Input is switched at once rather than when the animation ends, so a panel that is sliding
    // out takes no more clicks.
    group.interactable = group.blocksRaycasts = isShow;
    // The slide and the fade share the group's address as their id. This stops both of them for
    // this panel and leaves the other panels' animations running; otherwise an unfinished hide
    // would fight with a new show.
    Tween::KillAllWithId(&group);
    Tween::LocalMoveX(panel, isShow ? 0 : XHidePosition, InOutDuration).SetEase(InOutEase).SetId(&group);
    // By default a hidden panel ends at x 2000 with alpha 0 after 0.25 seconds, and a shown one at
    // x 0 with alpha 1.
    Tween::To(group, group.alpha, isShow ? 1 : 0, InOutDuration).SetId(&group);
}

void UIManager::ShowHideBlacklayout(bool isShow, bool isForce) {
    Object& overlay = Blacklayout->Owner();
    // A fade-out that is still running would switch the overlay off at its end, even if it had
    // been shown again since.
    blacklayoutFade_.Kill();
    if (isForce) {
        // A forced change skips the fade. The full alpha is restored even when hiding, in case an
        // earlier fade was cut short.
        Blacklayout->color.a = BlacklayoutAlpha_;
        overlay.SetActive(isShow);
    } else if (isShow) {
        overlay.SetActive(true);
        // Showing starts from transparent each time, while hiding below starts from whatever alpha
        // the overlay has at that moment. An overlay that is already inactive needs no fade.
        Blacklayout->color.a = 0;
        blacklayoutFade_ = Tween::Fade(*Blacklayout, BlacklayoutAlpha_, InOutDuration).SetEase(InOutEase);
    } else if (overlay.IsActiveSelf()) {
        blacklayoutFade_ = Tween::Fade(*Blacklayout, 0, InOutDuration).SetEase(InOutEase);
        // The overlay is switched off only after the fade, or it would vanish at once. The capture
        // refers to the object itself and not to a local, so it remains valid after this call for
        // as long as that object exists.
        blacklayoutFade_.OnComplete([&overlay] { overlay.SetActive(false); });
    }
}
