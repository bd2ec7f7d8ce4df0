#pragma once

#include <string_view>

#include "engine/core/signal.h"
#include "rules/stats/damage_data.h"
#include "rules/stats/stats_data.h"

// Every tunable number of the player, and the damage that follows from them. Read a total as
// `PlayerStats().MouseRadius.Value()` and a switch as `PlayerStats().Well_BountiesAutoCollect.IsOn()`.
class PlayerStatsData final : public StatsData {
public:
    static constexpr std::string_view kTypeName = "PlayerStatsData";

    PlayerStatsData();
    ~PlayerStatsData() override;

    // Gives a new player's base values.
    void InitData();
    // Gives one stat the base value of a new player, on top of what it holds. Throws for a stat that has none.
    void AddBaseValue(std::string_view stat);

    // Also brings everything that depends on the stat up to date, through RuleHooks.
    void ChangeAStat(std::string_view StatFunctionName, StatsProperties SProp, double Value, bool IsAdd) override;

    // `source` is "mouse" or a projectile's name, `moreinfo` the key of its coefficient ("damage1" or "damage2").
    DamageData DamageCalculation(std::string_view source, std::string_view moreinfo, double multiplier = 1) const;
    // Without the doubling and tripling rolls, and not rounded.
    double DamageCalculationBase_NoRandom(std::string_view source, std::string_view moreinfo,
                                          double multiplier = 1) const;
    // The product of the seven per-count factors that the damage read-outs show; the other four exist only in a fight.
    double ShownPerCountFactor() const;

    // By the skill projectile's name. A skill without that stat is logged and gets a harmless default.
    int GetCallCount(std::string_view skillName) const;
    float GetDamageIncreaseForEachCallCount(std::string_view skillName) const;
    int GetChainCount(std::string_view skillName) const;
    float GetDamageIncreasePerChain(std::string_view skillName) const;
    float ChanceForTwinFall(std::string_view skillName) const;
    float GetChanceToForkAfterEachChain(std::string_view skillName) const;
    float GetRadiusOfEffectArea(std::string_view skillName) const;
    float GetTime(std::string_view skillName) const;
    float GetDamageIncreasedGainedEachSecond(std::string_view skillName) const;
    float GetChanceToResetAfterFinishing(std::string_view skillName) const;

    void Fields(auto& field) {
#define STAT(Kind, name, ...) field(#name, name);
#include "rules/stats/player_stats.inc"
#undef STAT
    }

#define STAT(Kind, name, ...) Kind name{__VA_ARGS__};
#include "rules/stats/player_stats.inc"
#undef STAT

    Signal<> OnStatsUpgrade;
    Signal<> OnAttackSpeedUpgrade;

private:
    void RegisterStats(Registrar& registrar) override;
    double SkillsMultiplier(std::string_view source, std::string_view moreinfo) const;
};
