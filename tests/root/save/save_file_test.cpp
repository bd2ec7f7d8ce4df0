/*
 * Checks the save format from outside: the text written for a record, its encryption and wrapping,
 * and what loading accepts, corrects or refuses. The file tests change the fixture's record, save
 * it, and read the result through the manager, StreamForm or the openssl command. A desktop save
 * is the enciphered text inside a StreamForm wrapping, a mobile save the enciphered text alone,
 * and BuildSettings::current.isMobile picks the form for saving and loading alike. Balance bounds
 * and the rounding of item stats are checked without any file.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <climits>
#include <filesystem>
#include <limits>

#include "root/build_settings.h"
#include "root/save/save_fixture.h"
#include "root/save/save_text.h"
#include "root/save/stream_form.h"

using namespace std::string_literals;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class SaveFileTest : public SaveTest {
protected:
    // Runs the openssl command, as an independent reader and writer of the cipher.
    std::string Openssl(std::string_view direction, std::string_view input) {
        home.Write("in", input);
        // The input goes by file, so its bytes need no shell quoting; the folder and the key stand
        // in single quotes and must contain none. The cipher key is the MD5 of the settings key as
        // 32 hex digits, 16 bytes, for two-key triple DES in ECB mode, which takes no IV.
        const std::string command = fmt::format(
            "cd '{}' && openssl enc {} -des-ede -base64 -A -in in -out out -K $(printf %s '{}' | openssl md5 -r | cut "
            "-c1-32)",
            home.Path(), direction, BuildSettings::current.Key);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return FileBytes(home.Path() + "/out");
    }
};

// Moves every plain member off its default, each number to a value of its own.
void ChangeEveryMember(playerData& record) {
    int next = 1;
    auto change = [&next]<class T>(std::string_view, T& member) {
        // A bool also converts to double, so it has to be caught first. Members that do not
        // convert, such as strings, pass through unchanged.
        if constexpr (std::is_same_v<T, bool>) {
            member = !member;
        } else if constexpr (std::is_convertible_v<T, double>) {
            // Steps of 4/3 keep the numbers apart even when cut to int: 2.67, 4, 5.33 and 6.67
            // become 2, 4, 5 and 6.
            member = ++next * 4 / 3.0;
        }
    };
    record.Fields(change);
    // Set outright, since the walk above has flipped it with the other bools.
    record.IsNewPlayer = false;
}

}  // namespace

TEST_F(SaveFileTest, BothFormsGiveBackEveryMember) {
    ChangeEveryMember(Player());
    Player().ChoosenLanguage = Languages::Korean;
    // A quote, a backslash, a line break and a non-ASCII sign test the escaping; the infinity
    // below has no number form in JSON.
    Player().SelectedShiny = "\"Gr\\ass\"\n☃";
    Player().TotalCurrenciesGained_FullGame[Currencies::Gold] = std::numeric_limits<double>::infinity();
    Player().SkillUpgradesLevels["Slash"] = {3, 1};
    PlayerStats().ChangeAStat("GoldGained", StatsProperties::Multiplicative, 33.3, true);
    const std::string text = WriteSaveText(Player());
    const auto inventory = Player().Inventory;
    const auto gems = Player().Gems;

    for (const bool isMobile : {false, true}) {
        BuildSettings::current.isMobile = isMobile;
        manager.Save();
        // With a fresh record in place, a member that loading missed shows up as a default and not
        // as a leftover.
        playerData::instance = std::make_unique<playerData>();
        manager.Load();
        EXPECT_TRUE(WriteSaveText(Player()) == text);
        EXPECT_TRUE(Player().Inventory == inventory && Player().Gems == gems);
    }
}

TEST_F(SaveFileTest, TheTextHasItsTagsOrderAndNumberForms) {
    Player().PlayerGold = 1e15;
    Player().PlayerExp = 0.00001;
    Player().ScreenShake = std::numeric_limits<float>::quiet_NaN();
    Player().EffectsAmount = 0.1f;
    const std::string text = WriteSaveText(Player());
    EXPECT_THAT(text, StartsWith("{\n  \"$type\": \"playerData, GameModule\",\n  \"IsNewPlayer\": false,\n"));
    // EffectsAmount must come out as the shortest float, 0.1, not as the widened double
    // 0.10000000149011612, and NaN as a string, since JSON has no such number. The null before the
    // brace is the inventory's empty place 0, ahead of the fixture's item in place 1.
    for (const char* piece : {
             R"("SoundVolume_UI": 100.0,)",
             R"("ScreenShake": "NaN",)",
             R"("EffectsAmount": 0.1,)",
             R"("PlayerExp": 1E-05,)",
             R"("Max": 3.4028235E+38,)",
             R"("MaxAddi": 2147482624.0,)",
             R"("rarity": 2,)",
             "\"PlayerGold\": 1E+15,\n  \"ClearCurrency\": 0,",
             "\"$type\": \"CurrenciesDouble, GameModule\",\n    \"Gold\": 0.0,",
             "\"$type\": \"IntGemSavedData, GameModule\",\n    \"0\": {",
             "List`1[[SavedItemData, GameModule]], StdModule\",\n    \"$values\": [\n      null,\n      {",
             R"("System.Collections.Generic.List`1[[System.Int32, StdModule]], StdModule")",
             R"("StringListInt, GameModule")",
             R"("StringStringBool, GameModule")",
             R"("StatsValueFloat, GameModule")",
         }) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
}

TEST_F(SaveFileTest, OpensslReadsOurSavesAndWeReadItsOwn) {
    manager.Save();
    const std::string stream = SaveFile();
    // The s suffix keeps all 22 bytes; as a plain C string the literal would end at its first
    // zero.
    EXPECT_EQ(stream.substr(0, 22), "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0\6\1\0\0\0"s);
    EXPECT_EQ(stream.back(), 11);
    BuildSettings::current.isMobile = true;
    manager.Save();
    // Cuts off 22 bytes of head, 3 of length and 1 at the end, which leaves what the mobile save
    // holds. The length takes three bytes only for 16,384 to 2,097,151 bytes of text, so the 25
    // depends on the size of the save.
    EXPECT_TRUE(stream.substr(25, stream.size() - 26) == SaveFile());
    EXPECT_TRUE(Openssl("-d", SaveFile()) == WriteSaveText(Player()));

    // Loads without a wrapping because isMobile is still set. The unknown name and the null do not
    // stop the load, -7 is raised to 0, 2000000123 is lowered to 2e9, the later "a" wins, and a
    // member left out keeps its default, as IsFullScreen shows.
    PutSaveFile(
        Openssl("-e", R"({"IsNewPlayer": false, "version": "2.0.0", "stats": {}, "PlayerLevel": 7, "Unknown": [1],
        "PlayerGold": -7, "CharacterCurrency": 2000000123, "AzrarLevels": {"a": 1, "b": 2, "a": 3}, "Gems": null})"));
    manager.Load();
    EXPECT_EQ(Player().PlayerLevel, 7);
    EXPECT_TRUE(Player().IsFullScreen);
    EXPECT_EQ(Player().BalanceOf(Currencies::Gold), 0);
    EXPECT_EQ(Player().BalanceOf(Currencies::CharacterCurrency), 2e9);
    EXPECT_TRUE((Player().AzrarLevels == StringInt{{"a", 3}, {"b", 2}}));
}

TEST(StreamForm, WritesTheLengthSevenBitsAtATimeAndIgnoresWhatFollowsTheEnd) {
    const std::string text(300, 'A');
    const std::string stream = StreamForm::Wrap(text) + "more";
    // 300 is 2 * 128 + 44. The low seven bits go first with the high bit set, 44 + 128 = 0xAC, and
    // then the 2. The literal is split because \x02A would be read as a single escape.
    EXPECT_EQ(stream.substr(22, 3),
              "\xAC\x02"
              "A");
    EXPECT_EQ(StreamForm::Unwrap(stream), text);
}

TEST_F(SaveFileTest, AnUnreadableFileIsRefusedAndChangesNothing) {
    manager.Save();
    const std::string good = SaveFile();
    const std::string head = good.substr(0, 22);
    const auto holding = [](std::string_view text) { return StreamForm::Wrap(SaveLoadManager::Encrypt(text)); };
    // The cases go inwards, from wrapping to Base64, key, JSON and record, so each must pass the
    // checks before its own. FF FF FF FF 7F is a finished length far beyond the bytes that follow,
    // while nine FFs never finish one. The deep nesting must be refused before it can exhaust the
    // stack.
    const std::pair<std::string, const char*> cases[] = {
        {"", "cut short"},
        {good.substr(0, good.size() - 1), "cut short"},
        {good.substr(25), "not in the form"},
        {head + "\xFF\xFF\xFF\xFF\x7F", "cut short"},
        {head + std::string(9, '\xFF'), "length prefix"},
        {StreamForm::Wrap("not Base64!!"), "Base64"},
        {StreamForm::Wrap(SaveCipher("another").Encrypt("{}")), "another key"},
        {holding("{"), "not JSON"},
        {holding(std::string(100'000, '[')), "nested"},
        {holding("{}"), "not a save record"},
        {holding(R"({"$type": "StatsBool, GameModule", "IsNewPlayer": false})"), "not of the type"},
        {holding(R"({"IsNewPlayer": false, "version": "2.0", "stats": {}})"), "version"},
        {holding(R"({"IsNewPlayer": false, "version": "2.x.0.0", "stats": {}})"), "version"},
        {holding(R"({"IsNewPlayer": false, "version": "1.0.0", "stats": null})"), "stat sheet"},
    };
    for (const auto& [bytes, reason] : cases) {
        PutSaveFile(bytes);
        // Taken anew in each round and compared before Refusal runs, because StartUp puts in a new
        // record itself.
        const playerData* before = &Player();
        EXPECT_THROW(manager.Load(), UnusableSave);
        EXPECT_EQ(&Player(), before);
        EXPECT_THAT(Refusal(), HasSubstr(reason));
    }
}

TEST_F(SaveFileTest, ReloadingLeavesAWorkingSheetOrTheOldRecord) {
    manager.Save();
    // Not saved, so Reload has to drop it: with the 100 still there, the value below could not be
    // 3. The second change shows that the reloaded sheet still takes changes.
    PlayerStats().ChangeAStat("Damage", StatsProperties::Flat, 100, true);
    manager.Reload();
    PlayerStats().ChangeAStat("Damage", StatsProperties::Flat, 2, true);
    EXPECT_EQ(PlayerStats().Damage.Value(), 3);

    // Saving lets a level of 0 through and loading refuses it, so the failed Reload must leave the
    // record in memory, 5 included.
    Player().MonstersLevel = 0;
    manager.Save();
    Player().MonstersLevel = 5;
    EXPECT_THROW(manager.Reload(), UnusableSave);
    EXPECT_EQ(Player().MonstersLevel, 5);
}

TEST_F(SaveFileTest, SnapshotsAreNamedBySeedAndStageAndNothingIsWrittenWithoutAVersion) {
    Player().randomSeed = 42;
    const std::string snapshot = home.Path() + "/tvk_balance_seed42_Lv1.su";
    Player().version.clear();
    manager.Save();
    manager.SaveGame_ClearedLevel();
    EXPECT_FALSE(std::filesystem::exists(snapshot) || std::filesystem::exists(SaveLoadManager::SavePath()));

    Player().version = "2.0.0";
    manager.Save();
    // Set between the two writes: the snapshot must match the save file byte for byte all the
    // same.
    BuildSettings::current.isMobile = true;
    manager.SaveGame_ClearedLevel();
    EXPECT_TRUE(FileBytes(snapshot) == SaveFile());
}

TEST(Balances, StayWithinTheirBounds) {
    // Gold has a floor of 0 but takes even 1e300, LevelPoints stop at INT_MAX, and the gem and
    // armored currencies stop at 2e9. The last case shows that a fraction within the bounds is
    // kept.
    const std::tuple<Currencies, double, double> cases[] = {
        {Currencies::Gold, -0.5, 0},
        {Currencies::Gold, 1e300, 1e300},
        {Currencies::LevelPoints, 5e9, INT_MAX},
        {Currencies::WellCurrency, -5, 0},
        {Currencies::GemCurrency, 2'000'000'001, 2e9},
        {Currencies::ArmoredCurrency, 2'000'000'000.5, 2e9},
        {Currencies::ArmoredCurrency, 0.5, 0.5},
    };
    for (const auto& [currency, assigned, stored] : cases) {
        playerData record;
        record.SetBalance(currency, assigned);
        EXPECT_EQ(record.BalanceOf(currency), stored) << EnumName(currency);
    }
}

TEST_F(SaveFileTest, AnItemsCountStatRoundsUpOnlyFromThreeQuarters) {
    // Damage ranges from 1 to 2 in the fixture, so rolls of 0.7 and 0.8 fall on either side of the
    // limit, where ordinary rounding would give 2 for both. A roll of 9 stays at the top of the
    // range.
    for (const auto& [roll, value] : {std::pair{0.0, 1.0}, {0.7, 1}, {0.8, 2}, {9, 2}}) {
        const SavedItemData item{.statsAndRandomer = {{"DamageFlat", roll}}, .ValuesMultiplier = 1};
        EXPECT_EQ(item.GetStatValue("DamageFlat"), value) << roll;
    }
}
