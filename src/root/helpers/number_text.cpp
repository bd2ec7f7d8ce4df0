/*
 * Turns numbers and durations into the texts that the player reads. Amounts enter through
 * ToReadable, which picks plain decimals or the suffix form, and both end in DecimalDigits or in
 * WithSuffix. NaN and the infinities are turned aside before digits are taken. The suffix form
 * reads the player's record for the scientific setting, so the record has to be there before
 * amounts are shown.
 */
#include "root/helpers/number_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "root/helpers/decimal_digits.h"
#include "root/save/player_data.h"
#include "rules/localizer_manager.h"

namespace {

constexpr double kSuffixFrom = 10'000;
constexpr int kMostDecimals = 3;
constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDaysFrom = 100 * kHour;

// One suffix for each factor of a thousand; far more than a double can reach.
const std::vector<std::string>& SuffixCharacters() {
    static const std::vector<std::string> suffixes = [] {
        std::vector<std::string> all = FunctionsNeeded::GenerateStrings(2);
        // The five short suffixes go in front of "a" to "zz", so the position in the list gives
        // the power of a thousand: "K" at 0, "M" at 1, "a" at 5.
        all.insert(all.begin(), {"K", "M", "B", "T", "Q"});
        return all;
    }();
    return suffixes;
}

std::string NonFiniteText(double number) {
    // NaN is tested first because it fails every comparison and would otherwise come out as minus
    // infinity.
    if (std::isnan(number)) return "NaN";
    return number > 0 ? "∞" : "-∞";
}

std::string WithSuffix(double whole) {
    int steps = 0;
    // Needs at least 1000, since zero steps would give the index -1. Dividing by ten until three
    // digits are left counts the steps: 12,345 takes two and leaves 123, the point goes in after 2
    // % 3 digits, and (2 + 2) / 3 - 1 picks "K", giving "12.3K". Digits beyond the third are cut
    // off, not rounded.
    for (; whole >= 1000; ++steps) whole /= 10;
    std::string text = std::to_string(static_cast<int>(whole));
    if (steps % 3 != 0) text.insert(steps % 3, 1, '.');
    return text + SuffixCharacters()[(steps + 2) / 3 - 1];
}

}  // namespace

std::string FormatFixed(double number, int decimals) {
    return std::isfinite(number) ? DecimalDigits::Significant(number).Fixed(decimals) : NonFiniteText(number);
}

std::string FormatGeneral(double number) {
    return std::isfinite(number) ? DecimalDigits::Significant(number).General() : NonFiniteText(number);
}

std::string FormatNumber(double number, std::string_view pattern) {
    if (pattern.empty() || !std::isfinite(number)) return FormatGeneral(number);
    const std::string_view whole = pattern.substr(0, pattern.find('.'));
    const std::string_view fraction = pattern.substr(std::min(whole.size() + 1, pattern.size()));
    std::string text = FormatFixed(number, static_cast<int>(fraction.size()));
    // Zeros are dropped from the end only, and no more of them than there are "#": with "0.##",
    // 2.5 goes from "2.50" to "2.5", and 3 from "3.00" to "3.", whose point is removed next.
    for (auto optional = std::ranges::count(fraction, '#'); optional > 0 && text.ends_with('0'); --optional)
        text.pop_back();
    if (text.ends_with('.')) text.pop_back();

    const std::size_t firstDigit = text.starts_with('-') ? 1 : 0;
    const std::size_t wholeDigits = std::min(text.find('.'), text.size()) - firstDigit;
    const std::size_t wanted = std::ranges::count(whole, '0');
    // Missing zeros go in behind a minus sign, so "00" turns -7 into "-07".
    return wanted > wholeDigits ? text.insert(firstDigit, wanted - wholeDigits, '0') : text;
}

std::string MyExtensions::ToReadable(double number, bool isForceReadable, int RoundToNearest) {
    if (number >= kSuffixFrom || isForceReadable) return FunctionsNeeded::DisplayNumberAsNumberSuffix(number);
    // A negative RoundToNearest asks for the full three decimals, and larger requests are cut to
    // three.
    return FormatFixed(number, RoundToNearest < 0 ? kMostDecimals : std::min(RoundToNearest, kMostDecimals));
}

std::string FunctionsNeeded::DisplayNumberAsNumberSuffix(double NumberToShow) {
    if (!std::isfinite(NumberToShow)) return NonFiniteText(NumberToShow);
    if (Player().isScientific) return DecimalDigits::Significant(NumberToShow).Scientific(2);
    // Rounding comes before the comparison, so 9999.6 becomes 10,000 and shows as "10.0K".
    const double whole = std::nearbyint(NumberToShow);
    return whole >= kSuffixFrom ? WithSuffix(whole) : FormatFixed(whole, 0);
}

double FunctionsNeeded::RealNumberFromNumberSuffix(double Nums, std::string_view TheSuffix) {
    Log::Info("BUG If suffix higher than max (z)");
    if (TheSuffix.empty()) return Nums;
    const auto& suffixes = SuffixCharacters();
    const auto found = std::ranges::find(suffixes, TheSuffix);
    const auto index = found == suffixes.end() ? 0 : found - suffixes.begin();
    return Nums * std::pow(10.0, 3 * (index + 1));
}

std::vector<std::string> FunctionsNeeded::GenerateStrings(int maxLength) {
    std::vector<std::string> result;
    for (int length = 1; length <= maxLength; ++length) {
        GenerateStringsRecursive("", "abcdefghijklmnopqrstuvwxyz", length, result);
    }
    return result;
}

void FunctionsNeeded::GenerateStringsRecursive(const std::string& current, std::string_view chars, int remaining,
                                               std::vector<std::string>& result) {
    if (remaining <= 0) {
        result.push_back(current);
        return;
    }
    // Going through the letters in order at every depth keeps the strings of one length in
    // alphabetical order.
    for (const char c : chars) GenerateStringsRecursive(current + c, chars, remaining - 1, result);
}

std::string FunctionsNeeded::GetTimeFromSecondsToMinutesAndSeconds(int Seconds) {
    if (Seconds < kMinute) return "00:" + FormatNumber(Seconds, "00");
    // Minutes are not carried into hours: 3725 seconds gives "62:05".
    return fmt::format("{:02}:{:02}", Seconds / kMinute, Seconds % kMinute);
}

std::string FunctionsNeeded::GetTimeFromSecondsToHoursAndMinutes(int Seconds) {
    const bool isHours = Seconds >= kHour;
    const int count = Seconds / (isHours ? kHour : kMinute);
    return fmt::format("{} {}{}", count, isHours ? "Hour" : "Minute", count < 2 ? "" : "s");
}

std::string FunctionsNeeded::FormatTime(int totalSeconds) {
    const auto counted = [](int count, const char* unit) {
        return fmt::format("{} {}", count, LocalizerManager::GetTranslatedValue(unit));
    };
    const int hours = totalSeconds / kHour;
    const int minutes = totalSeconds % kHour / kMinute;
    if (totalSeconds < kMinute) return counted(totalSeconds, "Seconds_String");
    if (totalSeconds < kHour) return counted(minutes, "Minutes_String");
    if (totalSeconds < kDaysFrom) return counted(hours, "Hours_String") + " " + counted(minutes, "Minutes_String");
    // From 100 hours on, whole hours become days with one decimal: 100 / 24 gives "4.2".
    return FormatFixed(static_cast<float>(hours) / 24, 1) + LocalizerManager::GetTranslatedValue("Days_String");
}

float FunctionsNeeded::RoundingFloatToNearest(float Number, float Nearest) {
    return std::nearbyint(Number * Nearest) / Nearest;
}
