#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/strings.h"
#include "engine/scene/component.h"
#include "root/helpers/number_text.h"
#include "rules/languages.h"
#include "rules/placeholders.h"

// The texts of one key, by language.
using LocalizedInformation = std::array<std::string, kLanguageCount>;

using NumberTexts = Placeholders<DoubleAndRoundToNearest>;

// The translation table, and the building of every text that the player sees.
class LocalizerManager : public Component {
public:
    // Loads the table, unless it is filled already, and lists the stats that have no text. Needs the registry.
    void AwakeMe();
    static void CheckIfAllStatsHaveTexts();

    // In the chosen language, else in English, else the key itself, which is logged as a problem.
    static std::string GetTranslatedValue(std::string_view TheKey);

    // These four take the text of key + "_Plural" where there is one and the value calls for it. Without a tag the
    // placeholder is "#VALUE#"; of several values, "#VALUE#" or else "#VALUE1#" decides on the plural.
    static std::string GetTranslatedThenReplaceValues(std::string_view TheKey, std::string_view StringValue);
    static std::string GetTranslatedThenReplaceValues(std::string_view TheKey, std::string_view StringTag,
                                                      std::string_view StringValue);
    static std::string GetTranslatedThenReplaceValues(std::string_view TheKey, const TextValues& Values);
    static std::string GetTranslatedThenReplaceValues(std::string_view TheKey, const DoubleAndRoundToNearest& Value);

    // These never take the plural; numbers are filled in first.
    static std::string GetTranslatedThenReplaceValues(std::string_view TheKey, const NumberTexts& NumberValues,
                                                      const TextValues& StringValues = {});
    static std::string GetTranslatedThenReplaceValues(std::string_view TheKey, const NumberTexts& NumberValues,
                                                      std::string_view StringTag, std::string_view StringValue);

    static std::string NumberText(const DoubleAndRoundToNearest& number);
    static std::string FormatTag(std::string_view tag, std::string_view color);

    // Texts on screen stay as they are until they are next built.
    static void ChangeLanguage(Languages TheLanguage);
    // A new player's language: the device's on mobile, English on the desktop.
    static Languages GetSystemLangauge();

    void Fields(auto& field) { field("JsonDataText", JsonDataText); }

    std::string JsonDataText = "translations.json";  // In the data folder.

    static inline StringMap<LocalizedInformation> AllTextData;  // Emptied when the scene ends.
};

inline std::string Translated(std::string_view key) {
    return LocalizerManager::GetTranslatedValue(key);
}

// With a whole number for "#VALUE#".
inline std::string Translated(std::string_view key, int value) {
    return LocalizerManager::GetTranslatedThenReplaceValues(key, std::to_string(value));
}
