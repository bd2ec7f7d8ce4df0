/*
 * Keeps the registry that leads from a stat's name to its object, and applies changes through it.
 * A sheet's RegisterStats passes its fields to a Registrar, which fills StatsDict and counts the
 * elements of each list. ChangeAStat spreads a list's name over its elements, finds the stat and
 * hands it to the function for its type, and numeric stats meet again in Change, which alters one
 * part and recalculates the total. The registry holds plain pointers, so the stats must stay where
 * they are or be registered again.
 */
#include "rules/stats/stats_data.h"

#include <stdexcept>

#include "engine/core/math.h"

namespace {

// Merges several lambdas into one visitor, so that std::visit picks the one for the pointer type
// it finds.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

template <class T>
T Sum(T a, T b) {
    return a + b;
}

// Preferred over the template for ints. The sum is made as a double, because 2,000,000,000 twice
// would overflow an int.
int Sum(int a, int b) {
    return ToInt(static_cast<double>(a) + b);
}

template <class T>
void AddTo(StatsValue<T>& part, T amount) {
    // Starts from the raw value, not the capped one, so that adding and then taking away comes
    // back to the start.
    part.SetOnlyValue(Sum(part.SetOnlyValue(), amount));
}

// Undoing multiplies by the inverse: 25 percent gives x 1.25 and later x 0.8. A percent of -100
// makes the factor 0, which has no inverse.
template <class T>
void Scale(StatsValue<T>& part, T percent, bool isAdd) {
    const double factor = static_cast<T>(1 + percent / 100);
    part.SetOnlyValue(part.SetOnlyValue() * static_cast<T>(isAdd ? factor : 1 / factor));
}

template <class T, class Factor>
T AsFlat(Factor value) {
    if constexpr (std::same_as<T, int>)
        return ToInt(value);
    else
        return value;
}

template <class T, class Factor>
void Change(NumericStat<T>& stat, StatsProperties kind, Factor value, bool isAdd) {
    // Serves the flat and additive cases. The Set cases store `value` as it is whatever `isAdd`
    // says, so they cannot be undone by the opposite call.
    const Factor signedValue = isAdd ? value : -value;
    switch (kind) {
        case StatsProperties::Flat: AddTo(stat.Flat, AsFlat<T>(signedValue)); break;
        case StatsProperties::Additive: AddTo(stat.AdditiveIncreases, signedValue); break;
        case StatsProperties::Multiplicative: Scale(stat.MultiplicativeIncreases, value, isAdd); break;
        case StatsProperties::SetFlat_And_ResetAddMulti: stat.ResetAllDataToZero(); [[fallthrough]];
        case StatsProperties::SetFlatOnly: stat.Flat.SetOnlyValue(AsFlat<T>(value)); break;
        case StatsProperties::SetAdditiveOnly: stat.AdditiveIncreases.SetOnlyValue(value); break;
        case StatsProperties::SetMultiplicativeOnly: stat.MultiplicativeIncreases.SetOnlyValue(value); break;
    }
    stat.CalculateTotal();
}

}  // namespace

void StatsData::Init() {
    // Both maps must be empty first, since Add throws on a name that is already there.
    StatsDict.clear();
    ListsNamesAndCount.clear();
    CreateTheStatsDict();
}

void StatsData::CreateTheStatsDict() {
    Registrar registrar(*this, false);
    RegisterStats(registrar);
}

// Needs a registry from an earlier Init: single stats are skipped, and a list without a count
// makes AddElement throw.
void StatsData::CreateTheStatsDict_ForListsThatAddedMoreElementsInNewPatches() {
    Registrar registrar(*this, true);
    RegisterStats(registrar);
}

void StatsData::ChangeAStat(std::string_view StatFunctionName, StatsProperties SProp, double Value, bool IsAdd) {
    if (const auto list = ListsNamesAndCount.find(StatFunctionName); list != ListsNamesAndCount.end()) {
        // Elements are addressed as the list's name plus 0, 1, 2 and so on, so a map changed this
        // way needs those numbers as keys.
        for (int i = 0; i < list->second; ++i) ChangeAStat(list->first + std::to_string(i), SProp, Value, IsAdd);
        return;
    }
    std::visit(Overloaded{[&](StatsInt* stat) { ChangeStatsInt(*stat, SProp, static_cast<float>(Value), IsAdd); },
                          [&](StatsFloat* stat) { ChangeStatsFloat(*stat, SProp, static_cast<float>(Value), IsAdd); },
                          [&](StatsDouble* stat) { ChangeStatsDouble(*stat, SProp, Value, IsAdd); },
                          [&](StatsBool* stat) { ChangeStatsBool(*stat, SProp, Value, IsAdd); }},
               Find(StatFunctionName));
}

// A list's own name is not in StatsDict, so it throws here although ChangeAStat accepts it.
double StatsData::TotalOf(std::string_view name) const {
    return std::visit(Overloaded{[](StatsBool* stat) -> double { return stat->Value; },
                                 [](auto* stat) -> double { return stat->Value(); }},
                      Find(name));
}

StatsData::AnyStat StatsData::Find(std::string_view name) const {
    const auto found = StatsDict.find(name);
    if (found == StatsDict.end()) throw std::out_of_range("Unknown stat '" + std::string(name) + "'");
    return found->second;
}

void StatsData::ChangeStatsInt(StatsInt& stat, StatsProperties kind, float value, bool isAdd) {
    Change(stat, kind, value, isAdd);
}

void StatsData::ChangeStatsFloat(StatsFloat& stat, StatsProperties kind, float value, bool isAdd) {
    Change(stat, kind, value, isAdd);
}

void StatsData::ChangeStatsDouble(StatsDouble& stat, StatsProperties kind, double value, bool isAdd) {
    Change(stat, kind, value, isAdd);
}

void StatsData::ChangeStatsBool(StatsBool& stat, StatsProperties, double, bool isAdd) {
    // Not counted: after two grants a single removal switches it off.
    stat.Value = isAdd;
}

void StatsData::Registrar::Add(const std::string& name, AnyStat stat) {
    // Also catches a single stat "A1" that collides with element 1 of a list "A".
    if (!sheet_.StatsDict.emplace(name, stat).second) throw std::logic_error("Two stats are named '" + name + "'");
}

void StatsData::Registrar::BeginList(const std::string& name) {
    // When only new elements are added the old count stays, and AddElement goes on from it.
    if (!onlyNewElements_) sheet_.ListsNamesAndCount[name] = 0;
}

void StatsData::Registrar::AddElement(const std::string& list, const std::string& key, AnyStat stat) {
    const auto known = sheet_.StatsDict.find(list + key);
    // If a list grew from 3 to 5, elements 0 to 2 get a fresh pointer, 3 and 4 are added, and the
    // count goes from 3 to 5.
    if (onlyNewElements_ && known != sheet_.StatsDict.end()) {
        known->second = stat;  // A list that has grown may have moved its elements.
        return;
    }
    Add(list + key, stat);
    ++sheet_.ListsNamesAndCount.at(list);
}
