#pragma once

#include <string>
#include <string_view>

#include "engine/core/strings.h"
#include "engine/scene/singleton.h"

class Label;
struct AutomatorInfo;
struct AutomatorShop;

// The Automator at work: it shops at the end of every run, then counts down and starts the next one.
class AutomatorFunctionManager : public Singleton<AutomatorFunctionManager> {
public:
    // The current run began while a retry was pending.
    static inline bool IsAutomatorActive = false;

    Handle<Label> RetryRunCooldownText;  // optional
    bool LogActivity = true;

    void Fields(auto& field) {
        field("RetryRunCooldownText", RetryRunCooldownText);
        field("LogActivity", LogActivity);
    }

    void AwakeMe();
    void Update() override;

    void OnRunStarted();
    void OnRunEnded();
    void CancelPendingRetryRun();

    // Bought, and not switched off.
    static bool IsFunctionActive(const std::string& functionName);
    // Gives the switch's new state.
    static bool ToggleAutomator(const std::string& functionName);
    // Changes the function's stat by what reaching `level` adds.
    static void ApplyAutomatorLevelDelta(const AutomatorInfo& info, int level);

    void Log(std::string_view msg) const;

private:
    static constexpr int kNone = -1;

    void DispatchEndOfRunPurchases();
    void TickAndTry(const AutomatorShop& shop);

    void QueueRetryRun();
    bool IsCountingDown() const { return retryRunCooldownTimer_ >= 0; }
    void StopCountdown();
    void TriggerAutomatedRun();
    void WriteCooldownText(int secondsRemaining);
    void ClearCooldownText();

    StringMap<int> tryCounters_;  // run ends since each shop's last attempt
    float retryRunCooldownTimer_ = kNone;
    bool retryRunQueued_ = false;
    int lastDisplayedCooldownInt_ = kNone;
    int lastLoggedCooldownInt_ = kNone;
};
