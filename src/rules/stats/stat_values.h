#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "rules/stats/min_max.h"

// One part of a stat: the value that it was last given, and that value held to the part's caps.
template <class T>
class StatsValue {
public:
    static constexpr std::string_view kTypeName = std::same_as<T, int>     ? "StatsValueInt"
                                                  : std::same_as<T, float> ? "StatsValueFloat"
                                                                           : "StatsValueDouble";

    StatsValue() = default;
    explicit StatsValue(MinMax caps);

    // The raw value. Changes start from it, so that what a cap cut off can be taken away again.
    T SetOnlyValue() const { return raw_; }
    void SetOnlyValue(T value);
    StatsValue CopyMe() const;

    void Fields(auto& field) {
        field(std::same_as<T, float> ? "_Value" : "SetOnlyValue", raw_);
        field("RealValue", RealValue);
        field("Max", Max);
        field("Min", Min);
        if constexpr (std::same_as<T, float>) field("SetOnlyValue", raw_);
    }

    // A saved "SetOnlyValue" is clamped to the caps read so far, and a "RealValue" that follows it has the last word.
    void AfterReading(std::string_view member) {
        if (member == "SetOnlyValue") SetOnlyValue(raw_);
    }

    T RealValue = 0;
    T Max = 0;
    T Min = 0;

private:
    T raw_ = 0;
};

using StatsValueInt = StatsValue<int>;
using StatsValueFloat = StatsValue<float>;
using StatsValueDouble = StatsValue<double>;

// A tunable number: flat value x (1 + additive percent / 100) x factor, rounded and capped.
template <class T>
struct NumericStat {
    using Factor = std::conditional_t<std::same_as<T, double>, double, float>;

    static constexpr std::string_view kTypeName = std::same_as<T, int>     ? "StatsInt"
                                                  : std::same_as<T, float> ? "StatsFloat"
                                                                           : "StatsDouble";
    static constexpr int kSwitchThreshold = 50;

    NumericStat();
    explicit NumericStat(MinMax totalAndFlat);
    NumericStat(MinMax total, MinMax flat, MinMax additive);

    T Value() const { return Total.RealValue; }

    // Whole-number stats double as switches, which upgrades turn on by granting 100.
    bool IsOn() const requires std::same_as<T, int> { return Value() > kSwitchThreshold; }

    void CalculateTotal();
    void ResetAllDataToZero();
    NumericStat CopyMe() const;
    std::string ToString() const;

    void Fields(auto& field) {
        field("MinTotal", MinTotal);
        field("MaxTotal", MaxTotal);
        field("MinFlat", MinFlat);
        field("MaxFlat", MaxFlat);
        field("MinAddi", MinAddi);
        field("MaxAddi", MaxAddi);
        // The save format has the total first for whole numbers only.
        if constexpr (std::same_as<T, int>) field("Total", Total);
        field("Flat", Flat);
        if constexpr (!std::same_as<T, int>) field("Total", Total);
        field("AdditiveIncreases", AdditiveIncreases);
        field("MultiplicativeIncreases", MultiplicativeIncreases);
    }

    T MinTotal, MaxTotal;
    T MinFlat, MaxFlat;
    Factor MinAddi, MaxAddi;
    StatsValue<T> Flat;
    StatsValue<T> Total;
    StatsValue<Factor> AdditiveIncreases;  // Percentage points.
    StatsValue<Factor> MultiplicativeIncreases;
};

using StatsInt = NumericStat<int>;
using StatsFloat = NumericStat<float>;
using StatsDouble = NumericStat<double>;

struct StatsBool {
    static constexpr std::string_view kTypeName = "StatsBool";

    std::string ToString() const { return Value ? "True" : "False"; }
    void Fields(auto& field) { field("Value", Value); }

    bool Value = false;
};
