#pragma once

#include <algorithm>

#include "engine/core/signal.h"
#include "rules/balance.h"
#include "rules/stats/stats_data.h"

// The health of one monster for one life. Never saved.
class EnemyStatsData final : public StatsData {
public:
    // Full health for the current stage, also on a sheet that has served an earlier life.
    void InitEnemyStats(bool isGhostBoss);
    void ChangeAStat(std::string_view StatFunctionName, StatsProperties SProp, double Value, bool IsAdd) override;

    // Reads from 0 to the maximum, whatever was written.
    double CurrentHealth() const { return currentHealth_ > 0 ? std::min(currentHealth_, Health.Value()) : 0; }
    void SetCurrentHealth(double health) { currentHealth_ = health; }

    StatsDouble Health;
    StatsFloat DamageTaken{Balance::DamageTakenMinMax};
    Signal<> OnStatsUpgrade;
    Signal<> OnHealthChange;

private:
    void RegisterStats(Registrar& registrar) override;
    void ChangeAStat_Health(StatsProperties kind, double value, bool isAdd);

    double currentHealth_ = 0;
};
