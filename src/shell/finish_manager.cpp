/*
 * Plays the ending as nested routines. PlayEnding fades the panel in, waits, then runs
 * TypewriterReveal, which uncovers the text one character at a time and finally shows the buttons.
 * RevealNextCharacter plays the sounds and answers the wait that paces the loop. The label's
 * maxVisibleCharacters serves as the position in the text, and isTyping stays true from the start
 * of the fade until the last button is out.
 */
#include "shell/finish_manager.h"

#include "engine/render/canvas.h"
#include "engine/scene/registry.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/modal.h"
#include "root/build_settings.h"
#include "root/helpers/price_text.h"
#include "root/manager_of_the_game.h"
#include "root/save/player_data.h"
#include "rules/localizer_manager.h"
#include "run/services/fx_manager.h"
#include "shell/ui_manager.h"

REGISTER_COMPONENT(FinishManager);

namespace {

// Longer than kTypingDelay, so the first characters appear while the picture is still fading in.
constexpr float kFadeSeconds = 3.6f;
constexpr float kZoomSeconds = 1.6f;
constexpr float kZoom = 1.02f;
constexpr float kTypingDelay = 1.25f;
constexpr float kFinalPace = 0.85f;  // the share of its delay that the last character takes
constexpr float kButtonDelay = 0.7f;
constexpr int kPunchVibrato = 6;
constexpr float kPunchElasticity = 0.9f;

// Lists the lifetime total of each currency but ArmoredCurrency, with one space before Gold and
// two before the others.
std::string LifetimeCurrenciesText() {
    std::string text;
    for (Currencies currency : EnumValues<Currencies>()) {
        if (currency == Currencies::ArmoredCurrency) continue;
        text += currency == Currencies::Gold ? " " : "  ";
        text += PriceText(currency, Player().TotalCurrenciesGained_FullGame[currency]);
    }
    return text;
}

long long LifetimeItems() {
    long long items = 0;
    for (Rarity rarity : EnumValues<Rarity>()) items += Player().TotalItemsDropped_FullGame[rarity];
    return items;
}

std::string EndingText() {
    const playerData& player = Player();
    // Split into hours, minutes and seconds: 7384 gives 7384 / 3600 = 2, 184 / 60 = 3 and 7384 %
    // 60 = 4.
    const int seconds = ToInt(player.SecondsPlayed_FullGame);
    const TextValues values{{"#VALUE1#", std::to_string(player.TotalMonstersKilled_FullGame)},
                            {"#VALUE2#", std::to_string(player.TotalMouseAttacks_FullGame)},
                            {"#VALUE3#", LifetimeCurrenciesText()},
                            {"#VALUE4#", std::to_string(LifetimeItems())},
                            {"#VALUE5#", std::to_string(player.TotalRunsPlayed_FullGame)},
                            {"#VALUE6#", std::to_string(seconds / 3600)},
                            {"#VALUE7#", std::to_string(seconds % 3600 / 60)},
                            {"#VALUE8#", std::to_string(seconds % 60)}};
    const bool isMobile = BuildSettings::current.isMobile;
    return LocalizerManager::GetTranslatedThenReplaceValues(isMobile ? "FinishGameMobile_Text" : "FinishGame_Text",
                                                            values);
}

}  // namespace

void FinishManager::AwakeMe() {
    RegisterInstance(SecondCopy::Destroy);
}

void FinishManager::PlayEnding_Function() {
    // A second call while the ending runs does nothing, so two routines do not uncover the same
    // label.
    if (!typewriterCR_.IsRunning()) typewriterCR_ = StartRoutine(PlayEnding());
}

Routine FinishManager::PlayEnding() {
    isTyping = true;
    FadeIn();
    co_await Seconds(kTypingDelay);
    const RoutineHandle typing = StartRoutine(TypewriterReveal(EndingText()));
    // This waits for the buttons too, because TypewriterReveal ends only after showing them.
    while (typing.IsRunning()) {
        co_await NextFrame();
    }
    isTyping = false;
}

Routine FinishManager::TypewriterReveal(std::string fullText) {
    // The whole text is set at once and only the visible count grows, so CharacterCount is the
    // full length from the start.
    FinishGameText->SetText(fullText);
    while (FinishGameText->maxVisibleCharacters < FinishGameText->CharacterCount()) {
        const float delay = RevealNextCharacter();
        co_await Seconds(delay);
    }
    co_await Seconds(kButtonDelay);
    // On mobile the menu button comes alone after 0.7 seconds; elsewhere the store button takes
    // that moment, and quit and menu follow together after 0.7 more.
    if (!BuildSettings::current.isMobile) {
        StorePageButtonGO->SetActive(true);
        co_await Seconds(kButtonDelay);
        QuitButtonGO->SetActive(true);
    }
    MenuButtonGO->SetActive(true);
}

// A dialog left open over the run that finished the game would keep the ending's buttons out of reach.
void FinishManager::FadeIn() {
    Modal::DismissAll();
    FinishGamePanelGO->SetActive(true);
    FinishGameText->SetText("");
    FinishGameText->maxVisibleCharacters = 0;
    soundCounter_ = 0;
    // Start values for the tweens below; a repeated ending would otherwise begin with the panel
    // already visible and enlarged.
    FinishGamePanel->color.a = Cast->alpha = 0;
    FinishGamePanel->Owner().SetScale(1);
    panelSeq_.Kill();
    // The joined tweens run side by side: the zoom is over after 1.6 seconds, the fades after 3.6.
    panelSeq_ = Tween::Sequence(*FinishGamePanel)
                    .Append(Tween::Fade(*FinishGamePanel, 1, kFadeSeconds).SetEase(Ease::InOutSine))
                    .Join(Tween::To(*Cast, Cast->alpha, 1.0f, kFadeSeconds).SetEase(Ease::InQuad))
                    .Join(Tween::Scale(FinishGamePanel->Owner(), kZoom, kZoomSeconds).SetEase(Ease::OutCubic));
}

// The caller must make sure that a character is left, which also keeps the division by
// CharacterCount from meeting zero.
float FinishManager::RevealNextCharacter() {
    Label& label = *FinishGameText;
    const char32_t character = label.CharacterAt(label.maxVisibleCharacters++);
    // White space does not advance the counter: at 3, the 1st, 4th and 7th of the other characters
    // tick. tickEveryNChars must not be zero.
    if (!IsWhiteSpace(character) && soundCounter_++ % tickEveryNChars == 0)
        FXManager::instance->PlayGeneralSound(GeneralSounds::stat_winlose_tick);
    if (character == '\n') FXManager::instance->PlayGeneralSound(GeneralSounds::space_enter_tick);
    if (character == '!') SentencePunch();
    const float progress = static_cast<float>(label.maxVisibleCharacters) / label.CharacterCount();
    // The pace quickens toward the end: by default a full stop takes about 0.235 seconds early on
    // and about 0.2 as the last character.
    return (baseCharDelay + PauseAfter(character)) * Lerp(1.0f, kFinalPace, Eased(Ease::SmoothStep, progress));
}

float FinishManager::PauseAfter(char32_t character) const {
    const auto isOneOf = [character](std::u32string_view marks) { return marks.find(character) != marks.npos; };
    if (isOneOf(U",:;")) return commaPause;
    if (isOneOf(U".!?")) return periodPause;
    // The pause comes on top of baseCharDelay, so an ordinary character adds nothing.
    return character == '\n' ? newlinePause : 0;
}

void FinishManager::SentencePunch() {
    Object& text = FinishGameText->Owner();
    // Clears the tweens on the text first, so that close exclamation marks do not pile one punch
    // on another.
    Tween::KillAllOf(text, true);
    Tween::PunchScale(text, Vec2(sentencePunch), sentencePunchTime, kPunchVibrato, kPunchElasticity);
    // Only the punch that brings the count to two has this sound.
    if (++jumpCounter_ == 2) FXManager::instance->PlayGeneralSound(GeneralSounds::card_activation);
}

void FinishManager::GoToMainMenu() {
    if (BuildSettings::current.isMobile) ManagerOfTheGame::instance->ReviewGame();
    FinishGamePanelGO->SetActive(false);
    UIManager::instance->ClickedOnGoToMainMenu();
}
