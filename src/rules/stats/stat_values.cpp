/*
 * Does the arithmetic of a single stat. Each part keeps its raw value beside a capped one;
 * CalculateTotal multiplies the capped parts, rounds the product and stores it in the total, which
 * has caps of its own. Setting a part does not touch the total, so CalculateTotal has to follow.
 */
#include "rules/stats/stat_values.h"

#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "root/helpers/comparisons.h"
#include "root/helpers/number_text.h"
#include "rules/rounding.h"

namespace {

// Keeps the additive part from wiping out a stat: at -90 the multiplier is still 1 - 0.9 = 0.1.
constexpr double kLowestAdditive = -90;
// A maximum from here up counts as no cap, which includes the default one for doubles.
constexpr double kUncappedFrom = 1e100;
constexpr double kFractionsKeptBelow = 1000;

template <class T>
constexpr double kDefaultCap = std::numeric_limits<T>::max();
template <>
constexpr double kDefaultCap<int> = std::numeric_limits<int>::max() - 1000;

template <class T>
T Narrow(double value) {
    if constexpr (std::same_as<T, int>) return ToInt(value);
    return static_cast<T>(value);
}

// For three doubles the plain function below wins over this template.
template <class T>
T Capped(T value, T min, T max) {
    return FunctionsNeeded::Clamp(value, min, max);
}

// A double may grow to infinity unless it has a cap that is meant as one.
double Capped(double value, double min, double max) {
    if (value <= min) return min;
    return max < kUncappedFrom && value > max ? max : value;
}

}  // namespace

// The value stays 0 until the first SetOnlyValue, even when the minimum is higher.
template <class T>
StatsValue<T>::StatsValue(MinMax caps) : Max(Narrow<T>(caps.MaximumValue)), Min(Narrow<T>(caps.MinimumValue)) {}

// With a cap of 100, 80 plus 50 is kept as 130 and reads 100; taking the 50 away again gives 80.
template <class T>
void StatsValue<T>::SetOnlyValue(T value) {
    raw_ = value;
    RealValue = Capped(value, Min, Max);
}

// Clamps the raw value afresh, so a RealValue that was read from a save is not carried over.
template <class T>
StatsValue<T> StatsValue<T>::CopyMe() const {
    StatsValue copy = *this;
    copy.SetOnlyValue(raw_);
    return copy;
}

template <class T>
NumericStat<T>::NumericStat()
    : NumericStat({0, kDefaultCap<T>}, {0, kDefaultCap<T>}, {kLowestAdditive, kDefaultCap<T>}) {}

template <class T>
NumericStat<T>::NumericStat(MinMax totalAndFlat)
    : NumericStat(totalAndFlat, totalAndFlat, {kLowestAdditive, kDefaultCap<Factor>}) {}

template <class T>
NumericStat<T>::NumericStat(MinMax total, MinMax flat, MinMax additive)
    : MinTotal(Narrow<T>(total.MinimumValue)),
      MaxTotal(Narrow<T>(total.MaximumValue)),
      MinFlat(Narrow<T>(flat.MinimumValue)),
      MaxFlat(Narrow<T>(flat.MaximumValue)),
      MinAddi(Narrow<Factor>(additive.MinimumValue)),
      MaxAddi(Narrow<Factor>(additive.MaximumValue)),
      Flat(flat),
      Total(total),
      AdditiveIncreases(additive),
      MultiplicativeIncreases(additive) {
    // A part starts at 0, which as a factor would turn every total into 0.
    MultiplicativeIncreases.SetOnlyValue(1);
}

template <class T>
void NumericStat<T>::CalculateTotal() {
    const auto flat = static_cast<Factor>(Flat.RealValue);
    const Factor total = flat * (1 + AdditiveIncreases.RealValue / 100) * MultiplicativeIncreases.RealValue;
    // The flat value decides, not the total: as doubles, 999 with +50% stays 1498.5, while 1001
    // with +50% becomes 1502.
    const bool keepsFraction =
        std::same_as<T, float> || (std::same_as<T, double> && std::abs(flat) < kFractionsKeptBelow);
    Total.SetOnlyValue(Narrow<T>(RoundHalfToEven(total, keepsFraction ? 2 : 0)));
}

// The caps still hold, so a stat whose minimum total is above 0 ends at that minimum.
template <class T>
void NumericStat<T>::ResetAllDataToZero() {
    Flat.SetOnlyValue(0);
    AdditiveIncreases.SetOnlyValue(0);
    MultiplicativeIncreases.SetOnlyValue(1);
    CalculateTotal();
}

template <class T>
NumericStat<T> NumericStat<T>::CopyMe() const {
    NumericStat copy = *this;
    copy.Flat = Flat.CopyMe();
    copy.AdditiveIncreases = AdditiveIncreases.CopyMe();
    copy.MultiplicativeIncreases = MultiplicativeIncreases.CopyMe();
    copy.CalculateTotal();
    return copy;
}

template <class T>
std::string NumericStat<T>::ToString() const {
    if constexpr (std::same_as<T, int>)
        return std::to_string(Value());
    else if constexpr (std::same_as<T, float>)
        return FormatFixed(Value(), 2);
    else
        return MyExtensions::ToReadable(Value(), false, 2);
}

// The template bodies are in this file, so a stat of another number type needs its own lines here
// to link.
template class StatsValue<int>;
template class StatsValue<float>;
template class StatsValue<double>;
template struct NumericStat<int>;
template struct NumericStat<float>;
template struct NumericStat<double>;
