#pragma once

#include <string>
#include <vector>

struct ProjectileInfo;

// How fast one kind of projectile has been asked for.
struct ThrottleState {
    struct Window {
        int requestsInWindow = 0;
        int firedInWindow = 0;
        int skippedInWindow = 0;
        float multiplierSumInWindow = 0;
        float multiplierMaxInWindow = 0;
    };

    const ProjectileInfo* kind = nullptr;
    double lastFireTime = 0;    // of the last request; 0 before the first
    float emaFireRate = 0;      // requests a second
    float fireAccumulator = 0;  // credit towards the next shot
    float pendingShots = 0;     // requests since the last shot that flew
    Window window{};            // since the last report
};

// Bounds the bursts of each kind a second. What it drops is not lost: the next shot carries that damage too.
class FireThrottle {
public:
    float ThrottleStartRate = 12;      // requests a second
    float RateEmaTimeConstant = 0.5f;  // seconds
    float MaxDamageMultiplier = 64;
    bool LogThrottleStats = false;
    float LogInterval = 2;
    bool LogOnlyActive = true;

    void Fields(auto& field) {
        field("ThrottleStartRate", ThrottleStartRate);
        field("RateEmaTimeConstant", RateEmaTimeConstant);
        field("MaxDamageMultiplier", MaxDamageMultiplier);
        field("LogThrottleStats", LogThrottleStats);
        field("LogInterval", LogInterval);
        field("LogOnlyActive", LogOnlyActive);
    }

    // Whether this request may fly, and the factor of its damage.
    bool TryConsumeFireSlot(const ProjectileInfo* info, float& damageMultiplier);
    static void RecordFire(ThrottleState& t, float damageMultiplier);

    // Starts a new window. Empty when there is nothing to tell.
    std::string TakeReport();

protected:
    void LogWhenDue();
    void ForgetRates() { throttles_.clear(); }

private:
    ThrottleState& StateOf(const ProjectileInfo& kind);
    void CountRequest(ThrottleState& state) const;
    bool SpendCredit(ThrottleState& state) const;

    std::vector<ThrottleState> throttles_;
    double lastLogTime_ = 0;
};
