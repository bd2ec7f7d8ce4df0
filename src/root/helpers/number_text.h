#pragma once

#include <string>
#include <string_view>
#include <vector>

// A number on its way into a text, with its decimals and the sign to put in front of it.
struct DoubleAndRoundToNearest {
    double DoubleValue = 0;
    int RoundToNearest = 0;
    std::string StartingSign = "";
};

// Exactly `decimals` decimals, halves away from zero; "." and "-" in every locale.
std::string FormatFixed(double number, int decimals);

// As many decimals as the number needs, up to 15 significant digits.
std::string FormatGeneral(double number);

// By a pattern such as "0", "00", "0.0" or "0.##", where "#" is a decimal that is left out when it is zero.
// The empty pattern gives the general form.
std::string FormatNumber(double number, std::string_view pattern);

namespace MyExtensions {

// How the game shows a number: plain with `RoundToNearest` decimals below 10,000, else in the suffix form.
std::string ToReadable(double number, bool isForceReadable = false, int RoundToNearest = 0);

}  // namespace MyExtensions

namespace FunctionsNeeded {

// Three digits and a suffix ("12.3K"), or "1.23e4" when the player prefers scientific notation.
std::string DisplayNumberAsNumberSuffix(double NumberToShow);
double RealNumberFromNumberSuffix(double Nums, std::string_view TheSuffix);

// "a" to "z", then "aa" to "zz", and so on up to `maxLength` letters.
std::vector<std::string> GenerateStrings(int maxLength);
void GenerateStringsRecursive(const std::string& current, std::string_view chars, int remaining,
                              std::vector<std::string>& result);

std::string GetTimeFromSecondsToMinutesAndSeconds(int Seconds);
std::string GetTimeFromSecondsToHoursAndMinutes(int Seconds);
std::string FormatTime(int totalSeconds);

// `Nearest` 10 keeps one decimal, 100 two.
float RoundingFloatToNearest(float Number, float Nearest);

}  // namespace FunctionsNeeded
