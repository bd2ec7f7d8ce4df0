/*
 * Applies a stat's value to the player and turns values into translated description lines. Texts
 * with several numbers go through GetValueDescText_MultipleValues, which fills one tagged
 * placeholder for each; the single-value variant names the tags and then delegates to it. The
 * GetValueDescText overloads put one number into a line through OneValueLine. The sign is
 * generally kept apart from the magnitude, so that each can be formatted by itself.
 */
#include "rules/definitions/stat_info.h"

#include <cmath>

#include <fmt/format.h>

#include "root/helpers/color_tags.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/hooks.h"
#include "rules/localizer_manager.h"

namespace {

// Fixed numbers that these stats' texts mention after the value.
constexpr std::pair<std::string_view, double> kExtraValues[] = {
    {"Well_SkillsChanceForEmpoweredEffects", Balance::NumberOfEffectsForEmpoweredSkills},
    {"ChanceToManyXGoldGained", Balance::XAmountToManyXGoldGained},
    {"TimerOnMonsterDeath", Balance::MaxTimerOnMonsterDeath},
};

// Callers format the absolute value, so an unsigned stat shows -5 as 5. Zero counts as positive
// and gets a plus when signed.
std::string SignOf(double value, bool isSigned) {
    if (!isSigned) return "";
    return value < 0 ? "-" : "+";
}

std::string Highlighted(std::string_view text) {
    return "<b>" + MyExtensions::ToColored(text, Hooks().TreeMainStatColor) + "</b>";
}

// For Mythic, the translation of "Mythic_Text" is inserted into the text
// "IsUnlockedMythicRarityFlat". The word stays uncoloured when the hook is not set.
std::string RarityUnlockText(Rarity rarity) {
    std::string word = LocalizerManager::GetTranslatedValue(fmt::format("{}_Text", EnumName(rarity)));
    if (Hooks().RarityTextColor) word = MyExtensions::ToColored(word, Hooks().RarityTextColor(rarity));
    return LocalizerManager::GetTranslatedThenReplaceValues(fmt::format("IsUnlocked{}RarityFlat", EnumName(rarity)),
                                                            word);
}

// Two stats read better in another unit than they are kept in.
double AsShown(std::string_view stat, double value) {
    // 0.5 is shown as 1.5 here, and 200 as 2 on the next line.
    if (stat == "SkillsMoreDamageMultiplier") return value + 1;
    if (stat == "Archer_AdditionalProjectiles") return value / 100;
    return value;
}

std::string ValueText(const StatInfo& stat, double value, bool isMain, bool isHighlighted) {
    const std::string sign = SignOf(value, stat.isNormalyStartsWithSign);
    // A Double that is the main or the highlighted number is written by ToReadable and ignores
    // RoundToNearest; other numbers take the rounding route below.
    if (stat.ValueNumberType == ValueNumberTypes::Double && (isMain || isHighlighted)) {
        const std::string whole = MyExtensions::ToReadable(std::abs(value));
        return isHighlighted ? Highlighted(whole) : sign + whole;
    }
    const std::string text = LocalizerManager::NumberText({std::abs(value), stat.RoundToNearest, sign});
    return isHighlighted ? Highlighted(text) : text;
}

// VariableName "Damage" with version "Flat" gives "DamageFlat"; without a version the stat's own
// functionName() is the key.
std::string TextKey(const StatInfo& stat, std::string_view statVersion) {
    return statVersion.empty() ? stat.functionName() : stat.VariableName + std::string(statVersion);
}

// A whole number is inserted as finished text, so its sign has to be put in front by hand.
std::string OneValueLine(std::string_view key, const DoubleAndRoundToNearest& number, bool isWhole) {
    if (!isWhole) return LocalizerManager::GetTranslatedThenReplaceValues(key, number);
    return LocalizerManager::GetTranslatedThenReplaceValues(
        key, number.StartingSign + MyExtensions::ToReadable(number.DoubleValue));
}

}  // namespace

void StatInfo::Apply(double value, bool isAdd) const {
    PlayerStats().ChangeAStat(VariableName, StatsProp, value, isAdd);
}

std::string StatInfo::GetValueDescText_SingleOrMultipleValues(std::vector<double> values, bool isColoredTag) const {
    // The two rarity stats have a text of their own, so the values and the colour flag are
    // ignored.
    if (VariableName == "IsUnlockedMythicRarity") return RarityUnlockText(Rarity::Mythic);
    if (VariableName == "IsUnlockedEternalRarity") return RarityUnlockText(Rarity::Eternal);
    for (const auto& [stat, extra] : kExtraValues) {
        // Must happen before the tags are named: one value for "ChanceToManyXGoldGained" becomes
        // two, which turns "#VALUE#" into "#VALUE1#" and "#VALUE2#". The vector is a copy, so the
        // caller's list stays as it was.
        if (VariableName == stat) values.push_back(extra);
    }
    Placeholders<double> numbers;
    for (size_t i = 0; i < values.size(); ++i) {
        // Only the first value is the stat's own and changes unit; the others are inserted as they
        // are.
        numbers.emplace_back(values.size() == 1 ? "#VALUE#" : fmt::format("#VALUE{}#", i + 1),
                             i == 0 ? AsShown(VariableName, values[i]) : values[i]);
    }
    const std::string_view mainTag = values.size() == 1 ? "#VALUE#" : "#VALUE1#";
    // An empty coloured tag matches no placeholder, so nothing is highlighted.
    return GetValueDescText_MultipleValues(mainTag, numbers, {}, isColoredTag ? mainTag : "");
}

std::string StatInfo::GetValueDescText_MultipleValues(std::string_view mainNumberTag,
                                                      const Placeholders<double>& NumberValues, TextValues StringValues,
                                                      std::string_view ColoredTag) const {
    // A Bool stat has no number to show, but the caller's string values are still filled in.
    if (ValueNumberType != ValueNumberTypes::Bool) {
        for (const auto& [tag, value] : NumberValues) {
            StringValues.emplace_back(tag, ValueText(*this, value, tag == mainNumberTag, tag == ColoredTag));
        }
    }
    return LocalizerManager::GetTranslatedThenReplaceValues(functionName(), StringValues);
}

std::string StatInfo::GetValueDescText(bool IsStartsWithSign, double TheValue, std::string_view statVersion) const {
    if (ValueNumberType == ValueNumberTypes::Bool) return "";
    const std::string key = TextKey(*this, statVersion);
    // Also true without a version when functionName() is itself the Flat key. Other versions of a
    // Double stat keep their rounding.
    const bool isWhole = ValueNumberType == ValueNumberTypes::Double && key == TextKey(*this, "Flat");
    return OneValueLine(key, {std::abs(TheValue), RoundToNearest, SignOf(TheValue, IsStartsWithSign)}, isWhole);
}

std::string StatInfo::GetValueDescText(double TheValue, std::string_view statVersion) const {
    return GetValueDescText(isNormalyStartsWithSign, TheValue, statVersion);
}

// Takes the number as given: the caller supplies the magnitude, the rounding and the sign, and
// isNormalyStartsWithSign is not consulted.
std::string StatInfo::GetValueDescText(const DoubleAndRoundToNearest& ValueAndRounder) const {
    if (ValueNumberType == ValueNumberTypes::Bool) return "";
    return OneValueLine(functionName(), ValueAndRounder, ValueNumberType == ValueNumberTypes::Double);
}

// The value is ready-made text, so no sign, rounding or Bool test applies.
std::string StatInfo::GetValueDescText_ForTextsValues(std::string_view TheValue, std::string_view statVersion) const {
    return LocalizerManager::GetTranslatedThenReplaceValues(TextKey(*this, statVersion), TheValue);
}
