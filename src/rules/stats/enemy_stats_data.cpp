/*
 * Sets an enemy's stats for the current monster level and keeps its current health in step with
 * the Health stat.
 */
#include "rules/stats/enemy_stats_data.h"

#include "root/save/player_data.h"

void EnemyStatsData::InitEnemyStats(bool isGhostBoss) {
    // The stats are registered only once; the resets below make the object ready for use again.
    if (StatsDict.empty()) Init();
    DamageTaken.ResetAllDataToZero();
    const double health = Balance::EnemyHealth(Player().MonstersLevel) * (isGhostBoss ? 2 : 1);
    ChangeAStat("Health", StatsProperties::SetFlat_And_ResetAddMulti, health, true);
    // ChangeAStat_Health does not adjust the current health for this kind of change, so it is
    // filled up here.
    currentHealth_ = Health.Value();
}

void EnemyStatsData::ChangeAStat(std::string_view StatFunctionName, StatsProperties SProp, double Value, bool IsAdd) {
    if (StatFunctionName == "Health")
        ChangeAStat_Health(SProp, Value, IsAdd);
    else
        StatsData::ChangeAStat(StatFunctionName, SProp, Value, IsAdd);
    OnStatsUpgrade();
}

void EnemyStatsData::RegisterStats(Registrar& registrar) {
    registrar("Health", Health);
    registrar("DamageTaken", DamageTaken);
}

// A flat change moves the current health by the same amount; a proportional one keeps its fraction.
void EnemyStatsData::ChangeAStat_Health(StatsProperties kind, double value, bool isAdd) {
    // Both must be read before the stat changes.
    const double oldTotal = Health.Value();
    const double oldCurrent = CurrentHealth();
    ChangeStatsDouble(Health, kind, value, isAdd);
    if (kind == StatsProperties::Flat) {
        // 40 of 100 with 50 more becomes 90 of 150.
        currentHealth_ = oldCurrent + (Health.Value() - oldTotal);
    } else if (kind == StatsProperties::Additive || kind == StatsProperties::Multiplicative) {
        // 40 of 100 becomes 60 when the total rises to 150; a former total of 0 would divide by
        // zero.
        currentHealth_ = oldTotal == 0 ? 0 : oldCurrent / oldTotal * Health.Value();
    }
    OnHealthChange();
}
