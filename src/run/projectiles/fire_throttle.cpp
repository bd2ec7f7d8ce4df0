/*
 * Limits how many projectiles of a kind fly each second by skipping requests and adding their
 * damage to the next shot. TryConsumeFireSlot finds the state of the kind, lets CountRequest
 * update the smoothed rate and the pending count, and lets SpendCredit decide. The window counters
 * serve the log alone and have no part in that decision.
 */
#include "run/projectiles/fire_throttle.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "root/helpers/number_text.h"
#include "rules/definitions/projectile_info.h"

namespace {

constexpr float kShortestInterval = 0.0001f;  // what requests of the same frame count as

float RatioOr(float dividend, int divisor, float fallback) {
    return divisor > 0 ? dividend / divisor : fallback;
}

std::string ReportLine(const ThrottleState& state, float seconds) {
    // Binds by position, so the names must keep the order in which Window declares its fields.
    const auto& [requests, fired, skipped, multiplierSum, multiplierMax] = state.window;
    return fmt::format(
        "  {}: req={} fired={} skipped={} ({}%) | emaRate={}/s effRate={}/s | mult avg={} max={} | compress={}x\n",
        state.kind->functionName, requests, fired, skipped, FormatFixed(RatioOr(skipped * 100.0f, requests, 0), 1),
        FormatFixed(state.emaFireRate, 2), FormatFixed(fired / seconds, 2),
        FormatFixed(RatioOr(multiplierSum, fired, 1), 2), FormatFixed(multiplierMax, 2),
        FormatFixed(RatioOr(requests, fired, 0), 2));
}

}  // namespace

bool FireThrottle::TryConsumeFireSlot(const ProjectileInfo* info, float& damageMultiplier) {
    damageMultiplier = 1;
    if (!info) return true;
    ThrottleState& state = StateOf(*info);
    CountRequest(state);
    if (!SpendCredit(state)) {
        // The skipped request stays in pendingShots, which only a shot that flies empties.
        damageMultiplier = 0;
        ++state.window.skippedInWindow;
        return false;
    }
    // After two skipped requests the third flies with a factor of 3. The count is emptied even
    // above the cap: 70 pending shots give 64, and the other 6 are gone.
    damageMultiplier = std::min(MaxDamageMultiplier, std::exchange(state.pendingShots, 0.0f));
    RecordFire(state, damageMultiplier);
    return true;
}

void FireThrottle::RecordFire(ThrottleState& t, float damageMultiplier) {
    ++t.window.firedInWindow;
    t.window.multiplierSumInWindow += damageMultiplier;
    t.window.multiplierMaxInWindow = std::max(t.window.multiplierMaxInWindow, damageMultiplier);
}

std::string FireThrottle::TakeReport() {
    std::string lines;
    for (ThrottleState& state : throttles_) {
        if (LogOnlyActive && state.window.requestsInWindow == 0) continue;
        lines += ReportLine(state, LogInterval);
        state.window = {};
    }
    if (LogOnlyActive && lines.empty()) return "";
    return fmt::format("[ProjectileThrottle] window={}s | startRate={}/s | emaTau={}s | maxMult={}\n{}",
                       FormatFixed(LogInterval, 2), FormatFixed(ThrottleStartRate, 1),
                       FormatFixed(RateEmaTimeConstant, 2), FormatFixed(MaxDamageMultiplier, 0), lines);
}

void FireThrottle::LogWhenDue() {
    if (!LogThrottleStats || Time::now - lastLogTime_ < LogInterval) return;
    // Set before the report is made, so an empty one also waits a full interval.
    lastLogTime_ = Time::now;
    if (const std::string report = TakeReport(); !report.empty()) Log::Info(report);
}

ThrottleState& FireThrottle::StateOf(const ProjectileInfo& kind) {
    const auto found = std::ranges::find(throttles_, &kind, &ThrottleState::kind);
    // Kinds are told apart by address, so a ProjectileInfo must stay in place while its state
    // lives. The returned reference holds only until another kind is added, as the vector may then
    // move.
    return found != throttles_.end() ? *found : throttles_.emplace_back(ThrottleState{.kind = &kind});
}

void FireThrottle::CountRequest(ThrottleState& state) const {
    if (state.lastFireTime > 0) {
        // The floor keeps 1 / interval finite when several requests share a frame.
        const float interval = std::max(static_cast<float>(Time::now - state.lastFireTime), kShortestInterval);
        // The longer the gap, the less of the old rate is kept. With a time constant of 0.5, a gap
        // of 0.05 s keeps exp(-0.1), about 90%, so a rate of 0 moves to about 1.9 on its way to
        // 20.
        const float kept = std::exp(-interval / RateEmaTimeConstant);
        state.emaFireRate += (1 / interval - state.emaFireRate) * (1 - kept);
    }
    state.lastFireTime = Time::now;
    ++state.pendingShots;
    ++state.window.requestsInWindow;
}

// A request earns one credit. A shot costs as many as the rate is times over the limit.
bool FireThrottle::SpendCredit(ThrottleState& state) const {
    if (state.emaFireRate <= ThrottleStartRate) {
        state.fireAccumulator = 0;
        return true;
    }
    // At 30 requests a second and a limit of 12 a shot costs 2.5. The third request reaches 3 and
    // flies, leaving 0.5; the fifth reaches 2.5 and flies. Two of five fly, which is 12 a second.
    const float cost = state.emaFireRate / ThrottleStartRate;
    if (++state.fireAccumulator < cost) return false;
    state.fireAccumulator -= cost;
    return true;
}
