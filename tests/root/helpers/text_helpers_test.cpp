/*
 * Checks how numbers, durations and colour tags become text and are read back. Short numbers
 * depend on the player's scientific setting, which is why these tests need a scene with a player
 * record. The colour tests work on plain strings and need none.
 */
#include <limits>

#include "root/helpers/color_tags.h"
#include "root/helpers/number_text.h"
#include "root/save/player_data.h"
#include "support/scene_test.h"

using namespace FunctionsNeeded;
using MyExtensions::ToColored;
using MyExtensions::ToReadable;

using NumberText = SceneTest;

TEST_F(NumberText, IsPlainBelowTenThousandAndSuffixedFromThere) {
    // Below 10,000 halves round away from zero, and decimals outside the supported range give
    // three. From there on three digits are shown and the rest is cut: 12,355 is 12.3K, yet
    // 99,999.5 first rounds to 100,000. Letters start at 1e18, one for each factor of 1000, so z
    // is 1e93 and aa 1e96; the largest double is 70 steps further, at cs. Negative numbers get no
    // suffix.
    const std::tuple<double, int, const char*> cases[] = {
        {0, 0, "0"},
        {2.5, 0, "3"},
        {0.5, 0, "1"},
        {0.04, 0, "0"},
        {-0.004, 2, "0.00"},
        {0.005, 2, "0.01"},
        {9999.5, 0, "10000"},
        {-50'000, 0, "-50000"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.01"},
        {2, -1, "2.000"},
        {12.3456, 5, "12.346"},
        {10'000, 2, "10.0K"},
        {12'355, 0, "12.3K"},
        {99'999.5, 0, "100K"},
        {999'999.5, 0, "1.00M"},
        {1'234'567, 0, "1.23M"},
        {2e9, 0, "2.00B"},
        {1e12, 0, "1.00T"},
        {1e15, 0, "1.00Q"},
        {1e18, 0, "1.00a"},
        {1e21, 0, "1.00b"},
        {1e93, 0, "1.00z"},
        {1e96, 0, "1.00aa"},
        {std::numeric_limits<double>::max(), 0, "179cs"},
        {std::numeric_limits<double>::infinity(), 0, "∞"},
        {std::numeric_limits<double>::quiet_NaN(), 0, "NaN"},
    };
    for (const auto& [number, decimals, text] : cases) EXPECT_EQ(ToReadable(number, false, decimals), text) << number;
    // With the second argument set, halves go to the even neighbour: -5.5 to -6 and 6.5 to 6.
    EXPECT_EQ(ToReadable(-5.5, true), "-6");
    EXPECT_EQ(ToReadable(6.5, true), "6");
}

TEST_F(NumberText, FollowsTheScientificSetting) {
    Player().isScientific = true;
    // The setting alone leaves small numbers plain; passing true writes even 0.5 and 0 with an
    // exponent, and there digits are rounded, not cut.
    EXPECT_EQ(ToReadable(9999), "9999");
    for (const auto& [number, text] :
         {std::pair{12'355.0, "1.24e4"}, {99'999, "1.00e5"}, {0.5, "5.00e-1"}, {0, "0.00e0"}}) {
        EXPECT_EQ(ToReadable(number, true), text);
    }
}

TEST_F(NumberText, FollowsPatternsAndShowsDurations) {
    // An empty pattern gives 15 significant digits.
    EXPECT_EQ(FormatNumber(100.0 / 3, ""), "33.3333333333333");
    EXPECT_EQ(FormatNumber(20, "0.##"), "20");
    EXPECT_EQ(FormatNumber(-1.5, "00.0#"), "-01.5");
    EXPECT_EQ(GetTimeFromSecondsToMinutesAndSeconds(7), "00:07");
    // Minutes run on past 59 here. The longer form below cuts off what is left: 5400 s is one and
    // a half hours but shows as one.
    EXPECT_EQ(GetTimeFromSecondsToMinutesAndSeconds(6000), "100:00");
    EXPECT_EQ(GetTimeFromSecondsToHoursAndMinutes(3599), "59 Minutes");
    EXPECT_EQ(GetTimeFromSecondsToHoursAndMinutes(5400), "1 Hour");
    // 360,000 s are 100 hours, or 4.17 days.
    EXPECT_TRUE(FormatTime(360'000).starts_with("4.2"));
    EXPECT_EQ(RealNumberFromNumberSuffix(2, "Q"), 2e15);
}

TEST(ColorTags, AreWrittenAndReadBack) {
    constexpr Color kRed{1, 0, 0};
    // Channels are held between 0 and 1 first: -1 becomes 00, 2 becomes FF, and 0.5 becomes 80.
    EXPECT_EQ(ToColored("12", {-1, 2, 0.5f}), "<color=#00FF80>12</color>");
    // The first tag holds no number and is passed over. Spaces, a plus sign and thousands
    // separators are accepted in the second.
    EXPECT_EQ(ExtractDoubleFromColorTags(ToColored("a", kRed) + " and " + ToColored(" +1,205.5 ", kRed)), 1205.5);
    for (const char* text :
         {"", "<color=#FF0000>12.3K</color>", "<color=#FF0000>7", "<b>5</b>", "</color><color=red"}) {
        EXPECT_FALSE(HasColorTags(text)) << text;
    }
}

TEST(ColorTags, SpreadToWhatTouchesThem) {
    const auto red = [](const char* text) { return ToColored(text, {1, 0, 0}); };
    // Colour spreads over touching characters up to the next space. It passes over other tags such
    // as </b>, and a neighbour with its own colour takes on the first one's.
    const std::pair<std::string, std::string> cases[] = {
        {red("12") + "% more " + red("3") + "x", red("12") + red("%") + " more " + red("3") + red("x")},
        {"<b>" + red("5") + "</b>x", "<b>" + red("5") + "</b>" + red("x")},
        {red("1") + ToColored("2", {0, 0, 1}), red("1") + red("2")},
        {red("5") + " gold", red("5") + " gold"},
    };
    for (const auto& [input, spread] : cases) EXPECT_EQ(ExpandColorToAdjacentChars(input), spread);
}
