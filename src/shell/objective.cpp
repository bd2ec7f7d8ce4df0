/*
 * Chooses the line that tells the player what the run is for. CurrentObjective tests the special
 * cases first, namely boss run, well, replay and stages with nothing to unlock, and leaves the
 * next unlock for last. Kill goals are shown as what is left, not what is done.
 */
#include "shell/objective.h"

#include <fmt/format.h>

#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/localizer_manager.h"
#include "run/run_manager.h"

namespace {

constexpr int kLastStage = Balance::MaxMonstersLevelInGameBeforeBoss;

std::string TwoNumbersText(std::string_view key, int first, int second) {
    return LocalizerManager::GetTranslatedThenReplaceValues(
        key, TextValues{{"#VALUE1#", std::to_string(first)}, {"#VALUE2#", std::to_string(second)}});
}

bool IsHeldAtLastStage() {
    return Player().MonstersLevel == kLastStage && !Player().isFinishedTheGame;
}

// The last endless stage has no stage after it to unlock.
bool IsAtFinalStage() {
    return Player().MonstersLevel >= Balance::MaxMonstersLevelInGame;
}

Objective KillBosses(int kills) {
    // Negative once there are more kills than needed: the text stays, but isJustMet holds only at
    // exactly zero.
    const int left = Balance::NumberOfBossesRequiredToFinishBossRun - kills;
    if (left > 0) return {Translated("KillBossesCount_Text", left)};
    return {Translated("AllBossesAreKilled_Text"), left == 0};
}

Objective FillTheWell() {
    const int left = Balance::MaxWellFillCount - Player().WellFillCount;
    return {TwoNumbersText("FillTheWellXTimesToUnlock_Text", Balance::MaxWellFillCount, left)};
}

Objective UnlockNextStage(int stage, int kills) {
    const bool isEndless = stage > kLastStage;
    // Endless stages are numbered from 1 again: on kLastStage + 1 the next one is shown as 2.
    const int shownStage = stage + 1 - (isEndless ? kLastStage : 0);
    // If 100 kills are needed, the 99th leaves 1, the 100th leaves 0 and is just met, and the
    // 101st gives -1 and only repeats the text.
    const int left = Balance::NumberOfMonstersToUnlock(stage + 1) - kills;
    if (left > 0) return {TwoNumbersText(isEndless ? "KillCountEndless_Text" : "KillCount_Text", left, shownStage)};
    return {Translated(isEndless ? "LevelUnlockedEndless_Text" : "LevelUnlocked_Text", shownStage), left == 0};
}

}  // namespace

Objective CurrentObjective() {
    const playerData& player = Player();
    const int kills = player.TotalMonstersKilled_CurrentRun;
    const bool isBossRun = RunManager::instance->IsBossRun;
    if (isBossRun && !player.isFinishedTheGame) return KillBosses(kills);
    if (IsWaitingForWell()) return FillTheWell();
    const bool isReplay = player.MonstersLevel < player.MonstersLevel_MaxReached;
    // No next stage is to be unlocked in these cases, so the kills are merely counted. A player
    // held at the last stage gets here only with a full well or in a replay, the unfilled well
    // having returned above.
    if (isBossRun || isReplay || IsHeldAtLastStage() || IsAtFinalStage()) {
        return {Translated("KilledMonsters_Text", kills)};
    }
    return UnlockNextStage(player.MonstersLevel, kills);
}

bool IsWaitingForWell() {
    return IsHeldAtLastStage() && Player().WellFillCount < Balance::MaxWellFillCount;
}

std::string StageName(int stage, bool isEndless) {
    const std::string word = Translated("Stage_Text");
    if (!isEndless) return fmt::format("{} {}", word, stage);
    // The first endless stage, kLastStage + 1, is shown as 1.
    return fmt::format("{}\n{} {}", Translated("Endless_Text"), word, stage - kLastStage);
}
