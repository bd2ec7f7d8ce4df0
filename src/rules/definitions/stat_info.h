#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "root/helpers/number_text.h"
#include "rules/placeholders.h"
#include "rules/stats/stats_properties.h"

// Names a player stat and a kind of change, and describes such a change in words.
struct StatInfo {
    // The stat key, such as "DamageFlat". It is also the key of the description text.
    std::string functionName() const { return VariableName + std::string(EnumName(StatsProp)); }

    // Changes the player's stat by `value`; with `isAdd` false, takes that change back.
    void Apply(double value, bool isAdd = true) const;

    // The plain line for one value, as every screen lists it.
    std::string Describe(double value) const { return GetValueDescText_SingleOrMultipleValues({value}, false); }
    // One value fills "#VALUE#", several fill "#VALUE1#" and so on. `isColoredTag` highlights the first.
    std::string GetValueDescText_SingleOrMultipleValues(std::vector<double> values, bool isColoredTag) const;
    std::string GetValueDescText_MultipleValues(std::string_view mainNumberTag,
                                                const Placeholders<double>& NumberValues, TextValues StringValues,
                                                std::string_view ColoredTag) const;

    // `statVersion` names the kind of change whose text is wanted; empty for the record's own.
    std::string GetValueDescText(bool IsStartsWithSign, double TheValue, std::string_view statVersion) const;
    std::string GetValueDescText(double TheValue, std::string_view statVersion) const;
    std::string GetValueDescText(const DoubleAndRoundToNearest& ValueAndRounder) const;
    std::string GetValueDescText_ForTextsValues(std::string_view TheValue, std::string_view statVersion) const;

    std::string VariableName;
    StatsProperties StatsProp = StatsProperties::Flat;
    ValueNumberTypes ValueNumberType = ValueNumberTypes::Int;
    int RoundToNearest = 0;  // Decimals shown.
    bool isNormalyStartsWithSign = false;
    bool isList = false;
    bool isHasTotalVersion = false;

    void Fields(auto& field) {
        field("VariableName", VariableName);
        field("StatsProp", StatsProp);
        field("ValueNumberType", ValueNumberType);
        field("RoundToNearest", RoundToNearest);
        field("isNormalyStartsWithSign", isNormalyStartsWithSign);
        field("isList", isList);
        field("isHasTotalVersion", isHasTotalVersion);
    }
};
