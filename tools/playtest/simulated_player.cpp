/*
 * Runs the cycle of a whole game: start a run, fight, note the result, return to the menu, shop.
 * PlayUntilStage repeats it until the stage is open, while WalkAway starts one last run and then
 * just lets time pass. CurrentStage must come before a run, because it sets the stage under which
 * the hits and results of that run are booked.
 */
#include "playtest/simulated_player.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "run/monsters/hit_signal.h"
#include "run/run_manager.h"

namespace {

constexpr int kHopelessRuns = 100;
constexpr int kRunsBetweenBossRuns = 3;
constexpr double kLootReadingSeconds = 2;
constexpr std::string_view kBossSlot = "8";

double Now() {
    return Player().SecondsPlayed_FullGame;
}

std::vector<std::string> OpenSystemsAndSkills() {
    std::vector<std::string> names;
    for (const auto& [system, isOpen] : Player().UnlockedSystems) {
        if (isOpen) names.emplace_back(EnumName(system));
    }
    for (const auto& [skill, isOpen] : Player().SkillIsUnlocked) {
        if (isOpen) names.push_back(skill);
    }
    if (Player().isUnlockedAutomator) names.emplace_back(kAutomatorTab);
    return names;
}

}  // namespace

// The shopper gets a different seed so that its choices do not repeat the fighter's random
// sequence. What is already open in a loaded save goes into `opened_` at once and is not reported
// as an opening.
SimulatedPlayer::SimulatedPlayer(HeadlessGame& game, Buying buying, std::uint64_t seed)
    : hand_(game), fighter_(hand_, seed), shopper_(hand_, buying, seed + 1), opened_(OpenSystemsAndSkills()) {
    OnMonsterHit.Subscribe(this, [this](std::string_view source, double shareOfHealth) {
        // `playedStage_` does not change during a run, so hits after a new stage opens still count
        // for the stage in which the run began.
        report_.stages[playedStage_].healthTaken[SourceOf(source)] += shareOfHealth;
    });
    hand_.Pause(kLootReadingSeconds);
    shopper_.LookAround();
}

void SimulatedPlayer::PlayUntilStage(int stage) {
    while (Player().MonstersLevel_MaxReached < stage) PlayOneRun();
}

int SimulatedPlayer::WalkAway(double seconds, double lookSeconds, const std::function<void(double)>& look) {
    // Hits of the unattended time stay out of the report, which covers the attended game.
    OnMonsterHit.Unsubscribe(this);
    const int stageBefore = Player().MonstersLevel_MaxReached;
    StartRun();
    hand_.MoveTo(kWorldView.max);
    if (lookSeconds <= 0) lookSeconds = seconds;
    for (double gone = 0; gone < seconds;) {
        // The last step is cut to fit: 600 seconds with a look every 240 gives steps of 240, 240
        // and 120, and calls at 240, 480 and 600. Without a look interval there is one step of the
        // full length.
        const double step = std::min(lookSeconds, seconds - gone);
        hand_.Pause(step);
        gone += step;
        if (look) look(gone);
    }
    return Player().MonstersLevel_MaxReached - stageBefore;
}

StageReport& SimulatedPlayer::CurrentStage() {
    playedStage_ = Player().MonstersLevel_MaxReached;
    // An existing entry is left as it is, so the start time is that of the first run in the stage.
    // The reference stays valid while hits are added, since a std::map does not move its entries.
    return report_.stages.try_emplace(playedStage_, StageReport{.startSeconds = Now()}).first->second;
}

void SimulatedPlayer::PlayOneRun() {
    StageReport& stage = CurrentStage();
    // Checked before the run: after 100 runs in one stage, the next attempt throws.
    if (stage.runs == kHopelessRuns)
        throw std::runtime_error(fmt::format("The player is stuck at stage {}", playedStage_));
    StartRun();
    fighter_.Fight();
    NoteRun(stage);
    ReturnToMenu();
    Shop(stage);
    // Set after shopping and overwritten by every run, so the time of a stage includes its last
    // visit to the menu.
    stage.endSeconds = Now();
}

bool SimulatedPlayer::WantsBossRun() const {
    return !Player().isFinishedTheGame && Player().WellFillCount >= Balance::MaxWellFillCount &&
           runsBeforeNextBossRun_ <= 0;
}

void SimulatedPlayer::StartRun() {
    if (WantsBossRun()) {
        // Three ordinary runs bring this back to 0, and the next one may be a boss run again. As
        // it starts at 0, the first boss run waits only for the full well.
        runsBeforeNextBossRun_ = kRunsBetweenBossRuns;
        ++report_.bossRuns;
        shopper_.OpenTab("Well");
        hand_.Insist("ClickedOnWellPower", {std::string(kBossSlot)});
        hand_.Insist("ClickedOnUpgrade");
        return;
    }
    --runsBeforeNextBossRun_;
    while (Player().MonstersLevel < Player().MonstersLevel_MaxReached) hand_.Insist("ClickedOnRightButton");
    hand_.Insist("ClickedOnStartRun");
}

void SimulatedPlayer::NoteRun(StageReport& stage) {
    const playerData& player = Player();
    if (++stage.runs == 1) stage.firstRunKills = player.TotalMonstersKilled_CurrentRun;
    stage.kills += player.TotalMonstersKilled_CurrentRun;
    // Dividing by the gold of a plain kill makes stages comparable: 500 gold where a kill gives 10
    // counts as 50 kills.
    stage.goldInKills +=
        player.TotalCurrenciesGained_CurrentRun[Currencies::Gold] / Balance::EnemyGold(playedStage_, true);
    stage.playerLevel = player.PlayerLevel;
    stage.damageLevel = player.AzrarLevels["Damage"];
}

void SimulatedPlayer::ReturnToMenu() {
    hand_.Pause(kLootReadingSeconds);
    // `playedStage_` still holds the stage from before the run, which tells the run that finishes
    // the game from later ones in higher stages. The ending is left through a different control.
    const bool isEnding = playedStage_ == Balance::MaxMonstersLevelInGameBeforeBoss && Player().isFinishedTheGame;
    if (isEnding) report_.endingSeconds = Now();
    hand_.Insist(isEnding ? "GoToMainMenu" : "ClickedOnGoToMainMenu");
}

void SimulatedPlayer::Shop(StageReport& stage) {
    const int purchases = shopper_.Shop();
    stage.purchases += purchases;
    if (purchases > 0 && !report_.firstPurchaseSeconds) report_.firstPurchaseSeconds = Now();
    // Counts runs since the last purchase; the report keeps the longest such streak.
    runsWithoutPurchase_ = purchases > 0 ? 0 : runsWithoutPurchase_ + 1;
    report_.mostRunsWithoutPurchase = std::max(report_.mostRunsWithoutPurchase, runsWithoutPurchase_);
    // Comes after shopping, so that it catches what the run opened as well as what was just
    // bought.
    NoteOpenings();
}

void SimulatedPlayer::NoteOpenings() {
    for (const std::string& name : OpenSystemsAndSkills()) {
        // Names are added to `opened_` when first seen, so each is reported once, with the stage
        // and time at which it was noticed.
        if (std::ranges::count(opened_, name) > 0) continue;
        opened_.push_back(name);
        report_.openings.push_back({name, Player().MonstersLevel_MaxReached, Now()});
    }
}
