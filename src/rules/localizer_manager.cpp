/*
 * Loads the translation table and turns keys and values into finished texts. AwakeMe fills
 * AllTextData from the data file, one row for each key, and later lookups read from it. The
 * overloads that replace values get their wording from GetTranslatedValue, some of them after
 * choosing between a singular and a plural row, and put the values in through Placed. The language
 * is read from the player record at each lookup, so a change shows in the next text that is built.
 */
#include "rules/localizer_manager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene_state.h"
#include "engine/platform/application.h"
#include "engine/scene/registry.h"
#include "root/build_settings.h"
#include "root/helpers/color_tags.h"
#include "root/helpers/comparisons.h"
#include "root/save/player_data.h"
#include "rules/rounding.h"

REGISTER_COMPONENT(LocalizerManager);

namespace {

// The position is the number in Languages, which also indexes LocalizedInformation, so both orders
// must agree.
constexpr std::array<std::string_view, kLanguageCount> kColumns{
    "English_Value", "PORTUGUESE_Value", "FRENCH_Value",   "GERMAN_Value",    "RUSSIAN_Value",
    "CHINESE_Value", "SPANISH_Value",    "JAPANESE_Value", "ITALIAN_Value",   "KOREAN_Value",
    "CZECH_Value",   "POLISH_Value",     "TURKISH_Value",  "UKRAINIAN_Value",
};

// By the start of the locale's name. A Chinese locale must also say which script or region it means.
constexpr std::pair<std::string_view, Languages> kDeviceLanguages[] = {
    {"fr", Languages::French},   {"de", Languages::German},  {"it", Languages::Italian},
    {"ja", Languages::Japanese}, {"ko", Languages::Korean},  {"pt", Languages::Portuguese},
    {"ru", Languages::Russian},  {"es", Languages::Spanish}, {"zh", Languages::Chinese},
};

constexpr std::string_view kValueTag = "#VALUE#";

// A label may ask for a missing key in every frame.
SceneState<std::set<std::string, std::less<>>> reportedKeys;
// AllTextData is a plain static and would outlive the scene; once it is cleared, the next AwakeMe
// reads the file again. The constant exists only to register this during static initialisation.
const bool kEmptiesAtSceneEnd = AtSceneEnd([] { LocalizerManager::AllTextData.clear(); });

// A missing member ends in Fail, which must not return, because the pointer is dereferenced right
// after it.
const DataNode& Member(const DataNode& map, std::string_view name, DataNode::Kind kind) {
    const DataNode* member = map.Expect(DataNode::Kind::Map).Find(name);
    if (!member) map.Fail(fmt::format("\"{}\" is missing", name));
    return member->Expect(kind);
}

// The first row of a key wins; a later one is logged and dropped whole. A column that the row
// lacks leaves its text empty, which lookups treat as untranslated.
void AddRow(const DataNode& row) {
    const std::string& key = Member(row, "TheKey", DataNode::Kind::Text).text;
    const auto [entry, isNew] = LocalizerManager::AllTextData.try_emplace(key);
    if (!isNew) return Log::Warning("KEY (" + key + ") ALREADY EXISTS FOR LOCALIZATION");
    for (int language = 0; language < kLanguageCount; ++language) {
        if (const DataNode* text = row.Find(kColumns[language])) entry->second[language] = text->text;
    }
}

// The number is checked against the table's size: a negative one turns huge in the cast and falls
// back to English, the first entry, as well. The result is still empty when English has no text
// either.
const std::string& InChosenLanguage(const LocalizedInformation& texts) {
    const auto language = static_cast<size_t>(Player().ChoosenLanguage);
    return language < texts.size() && !texts[language].empty() ? texts[language] : texts.front();
}

void ReportMissing(std::string_view key, bool hasRow) {
    // Keeps the log to one warning for each key; as scene state, the set starts afresh with the
    // next scene.
    if (reportedKeys->contains(key)) return;
    reportedKeys->emplace(key);
    Log::Warning(hasRow ? fmt::format("[LocalizerManager] Missing translation for key '{}' in all languages", key)
                        : fmt::format("Key Not Found For Translation: {}", key));
}

// The size counts, not the sign: -3 is plural, while 1, 0.5 and 0 are not. A value that holds no
// number counts as 0.
bool ReadsAsPlural(std::string_view value) {
    const auto colored = FunctionsNeeded::ExtractDoubleFromColorTags(value);
    return std::abs(colored ? *colored : FunctionsNeeded::ParsePlainNumber(value).value_or(0)) > 1;
}

// Few keys have a plural, so the value is looked at only for those.
std::string SingularOrPlural(std::string_view key, auto isPlural) {
    const std::string pluralKey = std::string(key) + "_Plural";
    const bool usesPlural = LocalizerManager::AllTextData.contains(pluralKey) && isPlural();
    // Once the plural row is chosen there is no way back to the singular: if that row has no
    // usable text, the plural key itself is shown.
    return LocalizerManager::GetTranslatedValue(usesPlural ? pluralKey : key);
}

// The outer loop runs over the tags, so "#VALUE#" decides even when it stands after "#VALUE1#" in
// the list.
std::string_view DecidingValue(const TextValues& values) {
    for (const std::string_view tag : {kValueTag, std::string_view("#VALUE1#")}) {
        const auto found = std::ranges::find(values, tag, &TextValues::value_type::first);
        if (found != values.end()) return found->second;
    }
    return "";
}

// Where the percent sign comes first, as Turkish writes "%25", a sign that comes with the value goes before it:
// "+%25", not "%+25". The sign may follow the value's colour and size tags.
std::string Placed(std::string text, std::string_view tag, std::string_view value) {
    // For the text "%#VALUE#" and the value "+25" this is "%#VALUE#", and the whole of it is
    // replaced by "+%25".
    const std::string percentFirst = "%" + std::string(tag);
    if (text.find(percentFirst) == std::string::npos) return ReplaceAll(std::move(text), tag, value);
    std::size_t sign = 0;
    // Steps over leading tags: in "<color=red>+25</color>" sign ends at 11, on the plus. The test
    // for npos matters, since an unclosed "<" would otherwise set sign back to 0 and the loop
    // would not end.
    while (sign < value.size() && value[sign] == '<' && value.find('>', sign) != std::string_view::npos) {
        sign = value.find('>', sign) + 1;
    }
    if (sign < value.size() && (value[sign] == '+' || value[sign] == '-')) {
        const std::string signFirst = fmt::format("{}%{}", value.substr(0, sign + 1), value.substr(sign + 1));
        text = ReplaceAll(std::move(text), percentFirst, signFirst);
    }
    // Fills the placeholders that have no percent sign before them, and all of them when the value
    // has no leading sign.
    return ReplaceAll(std::move(text), tag, value);
}

// Each value goes into the result of the one before, so a value that contains a later placeholder
// has it filled too.
std::string Filled(std::string text, const TextValues& values) {
    for (const auto& [tag, value] : values) text = Placed(std::move(text), tag, value);
    return text;
}

}  // namespace

void LocalizerManager::AwakeMe() {
    // Reading the file into a filled table would log its rows as duplicates.
    if (AllTextData.empty()) {
        const DataNode file = DataFolder::Read(JsonDataText);
        std::ranges::for_each(Member(file, "LDataForJson", DataNode::Kind::List).items, AddRow);
    }
    // Has to follow the loading, because a stat counts as described only if its key is in the
    // table.
    CheckIfAllStatsHaveTexts();
}

std::string LocalizerManager::GetTranslatedValue(std::string_view TheKey) {
    const auto row = AllTextData.find(TheKey);
    const bool hasRow = row != AllTextData.end();
    // InChosenLanguage has already tried English, so an empty text here means that neither
    // language has one.
    if (hasRow && !InChosenLanguage(row->second).empty()) return InChosenLanguage(row->second);
    ReportMissing(TheKey, hasRow);
    return std::string(TheKey);
}

std::string LocalizerManager::GetTranslatedThenReplaceValues(std::string_view TheKey, std::string_view StringValue) {
    return GetTranslatedThenReplaceValues(TheKey, kValueTag, StringValue);
}

std::string LocalizerManager::GetTranslatedThenReplaceValues(std::string_view TheKey, std::string_view StringTag,
                                                             std::string_view StringValue) {
    return Placed(SingularOrPlural(TheKey, [&] { return ReadsAsPlural(StringValue); }), StringTag, StringValue);
}

std::string LocalizerManager::GetTranslatedThenReplaceValues(std::string_view TheKey, const TextValues& Values) {
    return Filled(SingularOrPlural(TheKey, [&] { return ReadsAsPlural(DecidingValue(Values)); }), Values);
}

std::string LocalizerManager::GetTranslatedThenReplaceValues(std::string_view TheKey,
                                                             const DoubleAndRoundToNearest& Value) {
    // Differs from ReadsAsPlural: anything but 1 is plural, so 0, 0.5 and -1 are too. The value is
    // tested before rounding, so 1.4 is plural even where it is shown without decimals.
    const auto isPlural = [&] { return !FunctionsNeeded::ApproximatelyEqualEpsilon(Value.DoubleValue, 1); };
    return Placed(SingularOrPlural(TheKey, isPlural), kValueTag, NumberText(Value));
}

std::string LocalizerManager::GetTranslatedThenReplaceValues(std::string_view TheKey, const NumberTexts& NumberValues,
                                                             const TextValues& StringValues) {
    std::string text = GetTranslatedValue(TheKey);
    for (const auto& [tag, number] : NumberValues) text = Placed(std::move(text), tag, NumberText(number));
    return Filled(std::move(text), StringValues);
}

std::string LocalizerManager::GetTranslatedThenReplaceValues(std::string_view TheKey, const NumberTexts& NumberValues,
                                                             std::string_view StringTag, std::string_view StringValue) {
    return Placed(GetTranslatedThenReplaceValues(TheKey, NumberValues), StringTag, StringValue);
}

std::string LocalizerManager::NumberText(const DoubleAndRoundToNearest& number) {
    // Halves go to the even neighbour before formatting: 2.5 without decimals becomes 2, and 3.5
    // becomes 4.
    const double rounded = RoundHalfToEven(number.DoubleValue, number.RoundToNearest);
    return number.StartingSign + MyExtensions::ToReadable(rounded, false, number.RoundToNearest);
}

std::string LocalizerManager::FormatTag(std::string_view tag, std::string_view color) {
    return fmt::format("<size=110%><color={}>{}</color></size>", color, tag);
}

void LocalizerManager::ChangeLanguage(Languages TheLanguage) {
    Player().ChoosenLanguage = TheLanguage;
}

Languages LocalizerManager::GetSystemLangauge() {
    const std::string locale = Application::SystemLanguage();
    // Looks at the whole locale before it is cut: "zh-Hans" goes on and finds Chinese, while a
    // bare "zh" gets English.
    if (!BuildSettings::current.isMobile || locale == "zh") return Languages::English;
    // "pt_BR" becomes "pt"; without a separator the whole name is taken.
    const std::string code = locale.substr(0, locale.find_first_of("_-"));
    for (const auto& [knownCode, language] : kDeviceLanguages) {
        if (code == knownCode) return language;
    }
    // Czech, Polish, Turkish and Ukrainian devices end up here too, as kDeviceLanguages does not
    // list them.
    return Languages::English;
}
