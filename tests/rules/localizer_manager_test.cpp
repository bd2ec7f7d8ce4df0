/*
 * Checks how texts are looked up, which plural they take and how values are put into them, on a
 * small translation table. The fixture writes the table and two records that use a stat, loads the
 * definitions and then wakes a LocalizerManager, whose load also reports stats without a text. The
 * chosen language is static state, so within a test a lookup depends on the last ChangeLanguage.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "rules/hooks.h"
#include "rules/rules_test.h"

namespace {

using enum ValueNumberTypes;
using testing::ElementsAre;

class LocalizerTest : public RulesTest {
protected:
    LocalizerTest() {
        WriteData("translations.json", R"({"LDataForJson": [
            {"TheKey": "Play", "English_Value": "Play", "GERMAN_Value": "Spielen", "Note": 1},
            {"TheKey": "Play", "English_Value": "Again"},
            {"TheKey": "Blank"},
            {"TheKey": "Run", "English_Value": "#VALUE# run"},
            {"TheKey": "Run_Plural", "English_Value": "#VALUE# runs"},
            {"TheKey": "Mythic_Text", "English_Value": "Mythic"},
            {"TheKey": "Loot", "English_Value": "#VALUE#% loot", "TURKISH_Value": "%#VALUE# ganimet"}]})");
        DefineStat("Timer", "Flat");
        Define("GemStatInfos/Time", R"({"stat": "TimerFlat"})");
        Define("CharacterStatInfos/Time", R"({"Stat": "TimerFlat"})");
        StartGame();
        Make("{}").Add<LocalizerManager>().AwakeMe();
    }

    static std::string Runs(const auto& value) {
        return LocalizerManager::GetTranslatedThenReplaceValues("Run", value);
    }

    // Members are set up before the constructor's body runs, so this also catches what the load
    // reports.
    Log::Capture log;
};

TEST_F(LocalizerTest, FallsBackOnEnglishThenOnTheKeyAndReportsEachGapOnce) {
    LocalizerManager::ChangeLanguage(Languages::German);
    EXPECT_EQ(LocalizerManager::GetTranslatedValue("Play"), "Spielen");
    // Czech has no value in the table and -3 is no language; both end up at the English text.
    for (const Languages language : {Languages::Czech, static_cast<Languages>(-3)}) {
        LocalizerManager::ChangeLanguage(language);
        for (const char* key : {"Play", "Blank", "Absent"}) EXPECT_EQ(LocalizerManager::GetTranslatedValue(key), key);
    }
    // Two lines come from the load and two from the lookups: Blank and Absent are asked for under
    // two languages but reported once.
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_THAT(Log::Problems(),
                ElementsAre("KEY (Play) ALREADY EXISTS FOR LOCALIZATION", "STAT (TimerFlat) DOES NOT HAVE A TEXT",
                            "[LocalizerManager] Missing translation for key 'Blank' in all languages",
                            "Key Not Found For Translation: Absent"));
}

TEST_F(LocalizerTest, ChoosesThePluralByTheValue) {
    // Signs, group commas, blanks and tags do not keep a text from being read as a number. Zero
    // and one, also with a minus, take the singular, as does text that is no plain number, such as
    // 12.3K.
    for (const std::string many : {"2", "-3", "+1.5", " 1,000 ", "<b><color=#FF0000>+12</color></b>"}) {
        EXPECT_EQ(Runs(many), many + " runs");
    }
    for (const std::string one : {"1", "-1", "0", "12.3K", "Infinity", ""}) EXPECT_EQ(Runs(one), one + " run");
    EXPECT_EQ(Runs(DoubleAndRoundToNearest{0.125, 2, "+"}), "+0.12 runs");
    EXPECT_EQ(Runs(DoubleAndRoundToNearest{0.999995, 0, ""}), "1 run");
    // The text for #VALUE# decides the plural, not the 2 that comes first; without a #VALUE#, as
    // in the next case, that 2 does decide. Replacements run in order, so the #B# put in by the
    // second is filled by the third.
    EXPECT_EQ(Runs(TextValues{{"#VALUE1#", "2"}, {"#VALUE#", "#B#"}, {"#B#", "one"}}), "one run");
    EXPECT_EQ(Runs(TextValues{{"#VALUE1#", "2"}}), "#VALUE# runs");
    EXPECT_EQ(Runs(NumberTexts{{"#VALUE#", {2, 1, ""}}}), "2.0 run");
}

TEST_F(LocalizerTest, PutsTheSignBeforeAPercentSignThatComesFirst) {
    // The sign sits behind two tags, and the percent sign inside the size tag must stay untouched.
    // The Turkish text has its % before the value, so it has to move in between the minus and the
    // 3.
    const std::string colored = "<size=110%><color=#FFAA00>-3</color></size>";
    struct Case {
        Languages language;
        std::string value;
        std::string expected;
    };
    for (const Case& test :
         {Case{Languages::English, "+25", "+25% loot"}, Case{Languages::Turkish, "+25", "+%25 ganimet"},
          Case{Languages::Turkish, "25", "%25 ganimet"},
          Case{Languages::Turkish, colored, "<size=110%><color=#FFAA00>-%3</color></size> ganimet"},
          Case{Languages::Turkish, "<b", "%<b ganimet"}}) {
        LocalizerManager::ChangeLanguage(test.language);
        EXPECT_EQ(LocalizerManager::GetTranslatedThenReplaceValues("Loot", test.value), test.expected);
        EXPECT_EQ(LocalizerManager::GetTranslatedThenReplaceValues("Loot", TextValues{{"#VALUE#", test.value}}),
                  test.expected);
    }
    LocalizerManager::ChangeLanguage(Languages::Turkish);
    EXPECT_EQ(LocalizerManager::GetTranslatedThenReplaceValues("Loot", DoubleAndRoundToNearest{12, 0, "+"}),
              "+%12 ganimet");
}

TEST_F(LocalizerTest, OnlyMobileFollowsTheDevicesLanguage) {
    setenv("LC_ALL", "pt_BR.UTF-8", true);
    EXPECT_EQ(LocalizerManager::GetSystemLangauge(), Languages::English);
    BuildSettings::current.isMobile = true;
    EXPECT_EQ(LocalizerManager::GetSystemLangauge(), Languages::Portuguese);
    setenv("LC_ALL", "pl_PL.UTF-8", true);
    EXPECT_EQ(LocalizerManager::GetSystemLangauge(), Languages::English);
    // The environment belongs to the whole process and would carry the Polish setting into later
    // tests.
    unsetenv("LC_ALL");
}

TEST_F(LocalizerTest, DescribesStatChanges) {
    struct Case {
        StatInfo stat;
        std::vector<double> values;
        bool isColored;
        std::string line;
    };
    const auto stat = [](const char* name, ValueNumberTypes type, int decimals, bool isSigned) {
        return StatInfo{name, StatsProperties::Flat, type, decimals, isSigned};
    };
    // Usually a single value fills #VALUE#, while two values fill #VALUE1# and #VALUE2#, of which
    // the first alone is colored. Some stats convert their value: SkillsMoreDamageMultiplier adds
    // 1, so 2 shows as 3, and Archer_AdditionalProjectiles divides by 100, so 250 shows as 2.5. An
    // unsigned stat drops the minus of -3.
    const Case cases[] = {
        {stat("Timer", Int, 0, true), {5}, true, "<b><color=#00FF00>+5</color></b>|#VALUE1#|#VALUE2#"},
        {stat("Timer", Int, 0, true), {-3}, false, "-3|#VALUE1#|#VALUE2#"},
        {stat("Timer", Int, 0, false), {-3}, false, "3|#VALUE1#|#VALUE2#"},
        {stat("Timer", Bool, 0, false), {1}, false, "#VALUE#|#VALUE1#|#VALUE2#"},
        {stat("Damage", Double, 2, true), {1234.567, 2.125}, true, "#VALUE#|<b><color=#00FF00>1235</color></b>|+2.12"},
        {stat("TimerOnMonsterDeath", Float, 1, false), {0.5}, false, "#VALUE#|0.5|10.0"},
        {stat("SkillsMoreDamageMultiplier", Float, 0, false), {2}, false, "3|#VALUE1#|#VALUE2#"},
        {stat("Archer_AdditionalProjectiles", Int, 1, false), {250}, false, "2.5|#VALUE1#|#VALUE2#"},
        {stat("IsUnlockedMythicRarity", Int, 0, false), {100}, true, "<color=#FF0000>Mythic</color>|#VALUE1#|#VALUE2#"},
    };
    Hooks().TreeMainStatColor = {0, 1, 0};
    Hooks().RarityTextColor = [](Rarity) { return Color{1, 0, 0}; };
    for (const Case& test : cases) {
        // The text holds the three placeholders, so those left unfilled stay visible in the
        // result.
        LocalizerManager::AllTextData[test.stat.functionName()] = {"#VALUE#|#VALUE1#|#VALUE2#"};
        EXPECT_EQ(test.stat.GetValueDescText_SingleOrMultipleValues(test.values, test.isColored), test.line);
    }
    // Relies on the text that the loop has stored for this same stat.
    EXPECT_EQ(stat("Damage", Double, 2, true).GetValueDescText(-7, ""), "-7|#VALUE1#|#VALUE2#");
}

TEST_F(LocalizerTest, ALabelShowsItsKeyFromItsFirstFrame) {
    // The value 3 fills the tag and also chooses the plural.
    Object& object =
        Make(R"({"Label": {}, "LocalizedTextObject": {"TheKey": "Run", "TheTag": "#VALUE#", "TheValue": "3"}})");
    RunFrames(1);
    EXPECT_EQ(object.Require<Label>().Text(), "3 runs");
}

}  // namespace
