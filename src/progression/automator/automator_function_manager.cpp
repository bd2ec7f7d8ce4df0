/*
 * Acts for the player between runs. When a run ends, it gives each automator shop its turn to buy,
 * and then, if the retry function is active, starts a countdown that Update runs down and that
 * ends in ClickedOnPlayAgain. `retryRunQueued_` stays set from the queueing until OnRunStarted,
 * which uses it up to tell an automated run from a manual one. The countdown is separate from that
 * flag and can be stopped without clearing it.
 */
#include "progression/automator/automator_function_manager.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "engine/ui/label.h"
#include "progression/automator/automator_shops.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/definition_checks.h"
#include "rules/expression_evaluator.h"
#include "run/run_manager.h"
#include "shell/ui_manager.h"

REGISTER_COMPONENT(AutomatorFunctionManager);

namespace {

const std::string kRetryRun = "RetryRun";

int RetryRunLevel() {
    return Player().AutomatorLevels.GetOr(kRetryRun, 0);
}

int WholeSeconds(float seconds) {
    // Rounded up, so the display stays at 1 until the last second has fully passed.
    return ToInt(std::ceil(seconds));
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// IsFunctionActive merely reports a name without a record as inactive, so the names that the code
// relies on are checked once at the start.
void RequireKnownFunctions() {
    RequireRecord(DatabaseManager::AutomatorDict, "AutomatorInfos", kRetryRun);
    for (const AutomatorShop& shop : AutomatorShops()) {
        RequireRecord(DatabaseManager::AutomatorDict, "AutomatorInfos", shop.functionName);
    }
}

}  // namespace

void AutomatorFunctionManager::AwakeMe() {
    if (!RegisterInstance()) return;
    RequireKnownFunctions();
    IsAutomatorActive = false;
    StopCountdown();
}

// --- Functions

bool AutomatorFunctionManager::IsFunctionActive(const std::string& functionName) {
    const AutomatorInfo* info = DatabaseManager::AutomatorDict.GetOr(functionName, nullptr);
    if (!info || Player().AutomatorLevels.GetOr(functionName, 0) <= 0) return false;
    // A function that cannot be toggled runs as soon as it has a level. One that can be counts as
    // on while no choice is saved.
    return !info->CanBeToggled || Player().AutomatorIsToggleOn.GetOr(functionName, true);
}

// Returns the state after the call: false for an unknown name, and true for a function that cannot
// be switched off.
bool AutomatorFunctionManager::ToggleAutomator(const std::string& functionName) {
    const AutomatorInfo* info = DatabaseManager::AutomatorDict.GetOr(functionName, nullptr);
    if (!info) return false;
    if (!info->CanBeToggled) return true;
    bool& isOn = Player().AutomatorIsToggleOn[functionName];
    return isOn = !isOn;
}

// Applies only what this level adds, and the first level brings its whole value. Apply takes size
// and direction apart: a value that falls from 10 to 8 is passed on as 2 and false.
void AutomatorFunctionManager::ApplyAutomatorLevelDelta(const AutomatorInfo& info, int level) {
    if (!info.Stat || info.ValueEquation.empty()) return;
    const double before = level >= 2 ? ExpressionEvaluator::Evaluate(info.ValueEquation, level - 1) : 0;
    const double delta = ExpressionEvaluator::Evaluate(info.ValueEquation, level) - before;
    if (delta != 0) info.Stat->Apply(std::abs(delta), delta > 0);
}

// --- Runs

void AutomatorFunctionManager::OnRunStarted() {
    IsAutomatorActive = std::exchange(retryRunQueued_, false);
    Log(IsAutomatorActive ? "Run STARTED (automator-driven)" : "Run STARTED (manual)");
    StopCountdown();
}

void AutomatorFunctionManager::OnRunEnded() {
    IsAutomatorActive = false;
    if (!Player().isUnlockedAutomator) return;
    // Comes before the retry is decided, so levels and cooldowns changed by a purchase already
    // count for it.
    DispatchEndOfRunPurchases();
    if (IsFunctionActive(kRetryRun)) return QueueRetryRun();
    Log(fmt::format("RetryRun inactive (level={}, toggle={}) — no auto-retry scheduled", RetryRunLevel(),
                    BoolText(Player().AutomatorIsToggleOn.GetOr(kRetryRun, false))));
}

void AutomatorFunctionManager::DispatchEndOfRunPurchases() {
    Log("Run ENDED — dispatching end-of-run purchases");
    for (const AutomatorShop& shop : AutomatorShops()) TickAndTry(shop);
}

void AutomatorFunctionManager::TickAndTry(const AutomatorShop& shop) {
    const std::string& name = shop.functionName;
    if (!IsFunctionActive(name)) return Log(name + " inactive — skipped");
    // A cooldown of zero or less means an attempt after every run. With 3, two runs pass and the
    // third one buys.
    const int threshold = std::max(1, (PlayerStats().*shop.triesCooldown).Value());
    int& tries = tryCounters_[name];
    if (++tries < threshold) return Log(fmt::format("{} try {}/{} — waiting", name, tries, threshold));
    Log(fmt::format("{} try threshold reached ({}) — attempting purchase", name, threshold));
    // Reset whatever comes of the purchase, so an attempt that buys nothing also waits for a full
    // round. While a shop is inactive its count stands still.
    tries = 0;
    shop.purchaseAction();
}

// --- The retry

void AutomatorFunctionManager::QueueRetryRun() {
    retryRunCooldownTimer_ = std::max(0.0f, PlayerStats().Automator_RetryRunCooldown.Value());
    retryRunQueued_ = true;
    // Forgotten so that Update logs the first second of this countdown even if the last one ended
    // on the same number.
    lastLoggedCooldownInt_ = kNone;
    WriteCooldownText(WholeSeconds(retryRunCooldownTimer_));
    Log("RetryRun queued in " + FormatNumber(retryRunCooldownTimer_, "0.#") + "s");
}

void AutomatorFunctionManager::Update() {
    if (!IsCountingDown() || !Player().isUnlockedAutomator || RunManager::instance->isRunStarted) return;
    retryRunCooldownTimer_ -= Time::deltaTime;
    const int seconds = WholeSeconds(retryRunCooldownTimer_);
    // Runs every frame but logs each whole second once, since the exchange remembers the last one.
    if (seconds >= 0 && std::exchange(lastLoggedCooldownInt_, seconds) != seconds)
        Log(fmt::format("RetryRun cooldown: {}s remaining", seconds));
    if (seconds != lastDisplayedCooldownInt_) WriteCooldownText(seconds);
    if (retryRunCooldownTimer_ > 0) return;
    // Stopped before the trigger, so the countdown fires once. The queued flag survives this for
    // OnRunStarted to read.
    StopCountdown();
    TriggerAutomatedRun();
}

// Both refusals clear the queued flag, or the next run that the player starts would pass for an
// automated one.
void AutomatorFunctionManager::TriggerAutomatedRun() {
    if (!IsFunctionActive(kRetryRun)) {
        retryRunQueued_ = false;
        Log("RetryRun cooldown elapsed but function no longer active — skipping");
    } else if (!UIManager::instance->RunEndPanel->IsActive()) {
        retryRunQueued_ = false;
        Log("RetryRun cooldown elapsed but RunEndPanel not visible — player navigated away, skipping");
    } else {
        Log("RetryRun cooldown elapsed → triggering ClickedOnPlayAgain");
        UIManager::instance->ClickedOnPlayAgain();
    }
}

void AutomatorFunctionManager::CancelPendingRetryRun() {
    if (!retryRunQueued_ && !IsCountingDown()) return;
    // Logged before the reset below, because the message reports the timer and the flag as they
    // were.
    Log(fmt::format("RetryRun cancelled — player went to main menu (cooldown was at {}, queued={})",
                    IsCountingDown() ? FormatNumber(retryRunCooldownTimer_, "0.#") + "s" : "n/a",
                    BoolText(retryRunQueued_)));
    retryRunQueued_ = false;
    StopCountdown();
}

void AutomatorFunctionManager::StopCountdown() {
    retryRunCooldownTimer_ = kNone;
    lastLoggedCooldownInt_ = kNone;
    ClearCooldownText();
}

void AutomatorFunctionManager::WriteCooldownText(int secondsRemaining) {
    // Remembered even when there is no label, so Update does not come back here until the second
    // changes.
    lastDisplayedCooldownInt_ = secondsRemaining;
    if (!RetryRunCooldownText) return;
    const int seconds = std::max(0, secondsRemaining);
    // 75 seconds read as 1:15 and 5 as 0:05. Without a level in the retry function the label stays
    // empty.
    RetryRunCooldownText->SetText(RetryRunLevel() > 0 ? fmt::format("{}:{:02}", seconds / 60, seconds % 60) : "");
}

void AutomatorFunctionManager::ClearCooldownText() {
    lastDisplayedCooldownInt_ = kNone;
    if (RetryRunCooldownText) RetryRunCooldownText->SetText("");
}

void AutomatorFunctionManager::Log(std::string_view msg) const {
    // The leading colons are needed because this method hides the global Log.
    if (LogActivity) ::Log::Info(fmt::format("[Automator] {}", msg));
}
