/*
 * Turns the current run's tallies into one rich-text string. LootText joins the currency line with
 * the item and shiny lines, which are set at a smaller size. AppendEntry starts each of these two
 * with a line break at its first entry, so a category without gains takes up no line. It also
 * controls where the text may wrap, so callers hand it whole entries and add no separators
 * themselves.
 */
#include "run/loot_text.h"

#include <fmt/format.h>

#include "engine/text/line_breaks.h"
#include "engine/text/utf8.h"
#include "root/helpers/color_tags.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/hooks.h"
#include "rules/localizer_manager.h"

namespace {

// By ShinyRarity.
constexpr std::array ShinyRarityColors{"#ffffff", "#f5e29f", "#c48b8b"};

std::string CurrencyEntry(Currencies currency, int factor) {
    const double gained = Player().TotalCurrenciesGained_CurrentRun[currency];
    // An empty string lets CurrencyLine join the results without checking which currencies were
    // gained.
    if (gained <= 0) return "";
    // Gold is first in the table and goes without the leading spaces. A factor of 2 adds the mark
    // (2x), while a factor of 1 adds none.
    return fmt::format("{}<sprite name={}>{}{}", currency == Currencies::Gold ? "" : "   ", EnumName(currency),
                       MyExtensions::ToReadable(gained), factor > 1 ? fmt::format(" ({}x)", factor) : "");
}

std::string CurrencyLine(int goldFactor, int lootFactor) {
    using enum Currencies;
    // The order here is the order on the panel. Currencies that the run's factors do not raise are
    // given a 1, which keeps them unmarked.
    const std::pair<Currencies, int> entries[] = {
        {Gold, goldFactor},        {LevelPoints, 1},  {ClearCurrency, 1},           {CharacterCurrency, lootFactor},
        {GemCurrency, lootFactor}, {WellCurrency, 1}, {ArmoredCurrency, lootFactor}};
    std::string line;
    for (const auto& [currency, factor] : entries) line += CurrencyEntry(currency, factor);
    return line;
}

constexpr std::string_view kTimes = "x\u00a0";

// Takes no width but forbids a line break where it stands.
constexpr std::string_view kWordJoiner = "\u2060";

// Whether a line may break between these two letters, as one may between any two in Chinese and Japanese.
bool IsBreakBetween(char32_t previous, char32_t next) {
    const char32_t pair[] = {previous, next};
    return FindLineBreaks({pair, 2})[0] != LineBreak::Never;
}

// An entry is never broken, so that a count keeps to the name that it counts; the lines break after the
// marks between entries. No-break spaces hold its words together, and word joiners the letters of a word.
void AppendEntry(std::string& line, const std::string& entry) {
    // The space before the plus does not break and the one after it does, so a wrapped line ends
    // with the plus.
    line += line.empty() ? "\n" : "\u00a0+ ";
    bool isInTag = false;
    char32_t previousLetter = 0;  // just before, outside the tags
    for (std::string_view rest = entry; !rest.empty();) {
        // Kept from before TakeUtf8 shortens the rest: the difference in size is the byte length
        // of this character, which is then copied unchanged.
        const std::string_view from = rest;
        const char32_t code = TakeUtf8(rest);
        // The opening bracket sets this before the letter test and the closing one clears it
        // after, so both count as part of the tag and no joiner gets inside it.
        isInTag = isInTag || code == '<';
        const bool isLetter = !isInTag && !IsWhiteSpace(code);
        if (isLetter && previousLetter && IsBreakBetween(previousLetter, code)) line += kWordJoiner;
        // Inside a tag the last letter is remembered, so two letters with a colour tag between
        // them are still held together. White space clears it.
        if (!isInTag) previousLetter = isLetter ? code : 0;
        isInTag = isInTag && code != '>';
        line += code == ' ' ? std::string_view("\u00a0") : from.substr(0, from.size() - rest.size());
    }
}

std::string ItemLine() {
    std::string line;
    for (const Rarity rarity : EnumValues<Rarity>()) {
        const int count = Player().TotalItemsDropped_CurrentRun[rarity];
        if (count <= 0) continue;
        const std::string rarityName = LocalizerManager::GetTranslatedValue(fmt::format("{}_Text", EnumName(rarity)));
        AppendEntry(line, fmt::format("{}{}{} ({})", count, kTimes, LocalizerManager::GetTranslatedValue("Item_Text"),
                                      MyExtensions::ToColored(rarityName, Hooks().RarityTextColor(rarity))));
    }
    return line;
}

std::string ShinyLine() {
    std::string line;
    // The names come from the overall counts, the numbers from this run; a shiny not found in this
    // run counts as 0 and is skipped.
    for (const auto& [name, level] : Player().ShinyCounts) {
        const int count = Player().TotalShinyFound_CurrentRun.GetOr(name, 0);
        if (count <= 0) continue;
        // The rarity's value is the index, so the colour array needs an entry for each rarity, in
        // the same order.
        const char* color = ShinyRarityColors[static_cast<int>(DatabaseManager::ShinyDict[name]->Rarity)];
        AppendEntry(line, fmt::format("<color={}>{}{}{}</color>", color, count, kTimes,
                                      LocalizerManager::GetTranslatedValue(name + "_Name")));
    }
    return line;
}

}  // namespace

std::string LootText(int goldFactor, int lootFactor) {
    return CurrencyLine(goldFactor, lootFactor) + "<size=80%>" + ItemLine() + ShinyLine();
}
