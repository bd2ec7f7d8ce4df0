/*
 * Checks what happens when a saved record is loaded that is incomplete, damaged, unusual or from
 * another version. Most tests take the text of a good record, change it as JSON, store it and
 * start up again. Refusal then gives the reason why a record was turned down, or an empty text if
 * it was accepted. Other tests read text without the fixture, or change the player, save under
 * another version and compare after the restart.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "root/save/save_fixture.h"
#include "root/save/save_text.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using SaveJson = nlohmann::ordered_json;
using Pointer = SaveJson::json_pointer;

class LoadedRecordTest : public SaveTest {
protected:
    // The record's text with one stat of each kind, which keeps a thousand loads quick.
    static SaveJson ShortRecord() {
        // The ordered JSON type keeps members as they were written, which matters because reading
        // sets them in the order of the text.
        SaveJson record = SaveJson::parse(WriteSaveText(Player()));
        // Takes the full set of stats out and leaves an empty object, to which the chosen few are
        // added back.
        const SaveJson stats = std::exchange(record["stats"], SaveJson::object());
        for (const char* stat : {"Damage", "Timer", "NumberOfStatsInGems"}) record["stats"][stat] = stats.at(stat);
        return record;
    }

    // The version is written into the saved file, so the next start sees a record of that version
    // and decides whether to migrate it.
    void RestartFrom(const char* version) {
        Player().version = version;
        manager.Save();
        StartUp();
    }
};

// Lists containers as well as the values in them, parents first: {"a": [5]} gives /a and /a/0. The
// root has an empty path and is left out, since replacing it would leave no record at all.
void ListMembers(const SaveJson& value, const Pointer& path, std::vector<Pointer>& members) {
    if (!path.empty()) members.push_back(path);
    if (!value.is_structured()) return;
    for (const auto& item : value.items()) ListMembers(item.value(), path / item.key(), members);
}

}  // namespace

TEST_F(LoadedRecordTest, MissingEntriesGetANewPlayersValues) {
    SaveJson record = ShortRecord();
    record.erase("UnlockedSystems");
    record["WellPowerLevels"] = nullptr;
    // One entry of five: Ore keeps its 0.5 and the other four are filled in with 1. In the same
    // way the one upgrade level below keeps its 3 and gains a 0.
    record["SpecialMonstersPenalty"] = {{"Ore", 0.5}};
    record["SkillUpgradesLevels"]["Slash"]["$values"] = {3};
    // An empty row must grow back to its five slots, as other code reads them by index.
    record["Equipment"]["$values"] = SaveJson::array();
    PutSaveText(record.dump());
    StartUp();
    EXPECT_FALSE(Player().UnlockedSystems[UnlockableSystems::Towers]);
    EXPECT_EQ(Player().WellPowerLevels["Luck"], 0);
    EXPECT_THAT(Player().SpecialMonstersPenalty.Values(), ElementsAre(0.5, 1, 1, 1, 1));
    EXPECT_THAT(Player().SkillUpgradesLevels["Slash"], ElementsAre(3, 0));
    EXPECT_EQ(Player().Equipment.size(), 5u);
}

TEST_F(LoadedRecordTest, AValueThatTheGameCannotRunOnIsRefusedByName) {
    // Each path gets one bad value, and the reason must name the culprit. A path ending in "-"
    // means the place after the last element, so that case adds a slot beyond the 32. 3e9 does not
    // fit a 32-bit int.
    const std::tuple<const char*, SaveJson, const char*> cases[] = {
        {"/MonstersLevel", 641, "MonstersLevel"},
        {"/MonstersLevel_MaxReached", 0, "MonstersLevel_MaxReached"},
        {"/MonsterLevelWhenWellReset", -1, "MonsterLevelWhenWellReset"},
        {"/PlayerLevel", 3e9, "PlayerLevel"},
        {"/PlayerExp", "Infinity", "PlayerExp"},
        {"/WellPowerLevels/Luck", -1, "WellPowerLevels.Luck"},
        {"/SkillUpgradesLevels/Slash/$values/1", -1, "SkillUpgradesLevels.Slash"},
        {"/UnlockedSystems/Pets", true, "UnlockedSystems.Pets"},
        {"/SelectedShiny", "Steel", "SelectedShiny"},
        {"/Inventory/$values/-", nullptr, "32 slots"},
        {"/Inventory/$values/1/rarity", 6, "rarity"},
        {"/Inventory/$values/1/itemLevel", 641, "itemLevel"},
        {"/Inventory/$values/1/statsAndRandomer/LuckFlat", 0.5, "LuckFlat"},
        {"/Inventory/$values/1/$type", "GemSavedData, GameModule", "not of the type"},
        {"/Gems/3", SaveJson::object(), "a gem's slot"},
        {"/Gems/0/LevelsAndStatsNames/1", "Nothing", "Nothing"},
        {"/stats/Timer", nullptr, "stats.Timer"},
        {"/stats/Damage/Total/RealValue", "NaN", "Damage"},
    };
    const SaveJson sound = ShortRecord();
    for (const auto& [path, value, reason] : cases) {
        // A fresh copy for each case, so that only one thing is wrong at a time.
        SaveJson record = sound;
        // Writing through a pointer also creates a member that was not there, which is how the
        // unknown system gets in.
        record[Pointer(path)] = value;
        PutSaveText(record.dump());
        EXPECT_THAT(Refusal(), HasSubstr(reason)) << path;
    }
}

TEST_F(LoadedRecordTest, AValueThatIsOnlyUnusualIsKept) {
    // The near neighbours of refused values: 0 is allowed for the level at the well's reset where
    // -1 is not, and entries under names the game does not know are carried along.
    const std::pair<const char*, SaveJson> cases[] = {
        {"/MonsterLevelWhenWellReset", 0},
        {"/ChoosenLanguage", 14},
        {"/WellFillCount", 11},
        {"/WellPowerLevels/Retired", 4},
        {"/ShinyCounts/Retired", 1},
        {"/SelectedShiny", "Retired"},
        {"/GroundClickableIsUnlocked/Gold_Gain", false},
        {"/Inventory/$values/1/itemLevel", 0},
        {"/Gems/0", nullptr},
        {"/Gems/0/LevelsAndStatsNames/11", "Once"},
        {"/stats/Timer/Total/Min", -5},
    };
    const SaveJson sound = ShortRecord();
    for (const auto& [path, value] : cases) {
        SaveJson record = sound;
        record[Pointer(path)] = value;
        PutSaveText(record.dump());
        ASSERT_EQ(Refusal(), "") << path;
        // Being accepted is not enough. The value must still be there when the loaded player is
        // written out again.
        EXPECT_EQ(ShortRecord().at(Pointer(path)), value) << path;
    }
}

TEST(SaveText, WithoutItsFlagOnlyARecordThatWasNeverPlayedOnIsNew) {
    // Without the flag, the presence of stats decides, even if they are empty.
    EXPECT_TRUE(ReadSaveText(R"({"$type": "playerData, GameModule"})")->IsNewPlayer);
    EXPECT_FALSE(ReadSaveText(R"({"$type": "playerData, GameModule", "stats": {}})")->IsNewPlayer);
}

TEST(SaveText, MembersAreSetInTheOrderOfTheText) {
    const auto record = ReadSaveText(R"({"$type": "playerData, GameModule", "stats": {
        "NumberOfMonsters": {"Flat": {"SetOnlyValue": 150}, "Total": {"SetOnlyValue": 5, "RealValue": 7}},
        "Damage": {"Flat": {"RealValue": 7, "Max": 4, "SetOnlyValue": 5}},
        "Timer": {"Flat": {"_Value": 5, "RealValue": 7, "Max": 4, "SetOnlyValue": 5}, "Total": {"RealValue": 7}}},
        "Gems": {"0": {"currentLevel": 3}}, "playerlevel": 9})");
    // 150 is cut to the stat's own upper limit of 100.
    EXPECT_EQ(record->stats->NumberOfMonsters.Flat.RealValue, 100);
    // RealValue comes after SetOnlyValue in the text and so has the last word.
    EXPECT_EQ(record->stats->NumberOfMonsters.Value(), 7);
    // Max is 4 by the time 5 is set, so 4 remains. Had RealValue come last, its 7 would stand, as
    // it does in Timer's Total.
    EXPECT_EQ(record->stats->Damage.Flat.RealValue, 4);
    EXPECT_EQ(record->stats->Timer.Flat.RealValue, 4);
    EXPECT_EQ(record->stats->Timer.Value(), 7);
    EXPECT_EQ(record->Gems[0]->CurrentLevel, 3);
    // Names must match in case as well: "playerlevel" sets nothing.
    EXPECT_EQ(record->PlayerLevel, 0);
}

TEST_F(LoadedRecordTest, AnyOneDamagedMemberIsAcceptedOrRefusedUntouched) {
    SaveJson sound = ShortRecord();
    sound["version"] = "1.0.0";  // So that the migration meets the damage too.
    std::vector<Pointer> members;
    // The list is made once from the good record, so each path exists in the copies below.
    ListMembers(sound, Pointer(), members);
    for (const Pointer& member : members) {
        // Four kinds of damage: nothing, the lowest 32-bit int, a text that reads as a number, and
        // an object of the wrong shape.
        for (const SaveJson& damage : {SaveJson(nullptr), SaveJson(-2147483648), SaveJson("NaN"), SaveJson::object()}) {
            SaveJson record = sound;
            record[member] = damage;
            PutSaveText(record.dump());
            // Either answer will do, a reason or an empty text; only an exception fails.
            ASSERT_NO_THROW(Refusal()) << member.to_string() << " = " << damage;
        }
    }
}

TEST_F(LoadedRecordTest, OtherVersionsAreOnlyRelabelled) {
    const std::string text = WriteSaveText(Player());
    // The current version, a later one with a fourth part and one from before the first layout.
    // None may change more than the label.
    for (const char* version : {"2.0.0", "3.1.4.1", "0.9.0"}) {
        RestartFrom(version);
        // The texts hold the version too, so equality also shows that the label is the current one
        // again. Comparing inside EXPECT_TRUE keeps a failure from printing two whole records.
        EXPECT_TRUE(WriteSaveText(Player()) == text) << version;
    }
}

TEST_F(LoadedRecordTest, AFirstLayoutRecordIsMigratedOnce) {
    // A fresh stat sheet, so that the two changes below are the only ones the migration finds.
    Player().stats = std::make_unique<PlayerStatsData>();
    PlayerStats().Init();
    PlayerStats().ChangeAStat("Archer_DamageMultiplier", StatsProperties::Flat, 5, true);
    PlayerStats().ChangeAStat("Well_UnlockLevelSixForGems", StatsProperties::Flat, 51, true);
    Player().MonstersLevel = 40;
    Player().isFinishedTheGame = true;
    Player().CharacterLevel = 57;
    Player().TotalItemsDropped_FullGame = {{Rarity::Mythic, 2}};
    Player().AutomatorLevels["Retry"] = 4;
    Player().ArmoredShinyIsAppliedExtraStat["Steel"]["DamageFlat"] = true;
    RestartFrom("1.4.2");
    // Saved and loaded once more under the new version. A migration that ran a second time would
    // work on values already changed.
    manager.Save();
    StartUp();

    EXPECT_EQ(Player().version, "2.0.0");
    EXPECT_TRUE(Player().isUnlockedEndless);
    // A finished game counts as having reached the stage after the current one: 40 + 1. The
    // unfinished one in the next test stays at its 9.
    EXPECT_EQ(Player().MonstersLevel_MaxReached, 41);
    EXPECT_EQ(Player().CharacterLevel, 50);
    EXPECT_EQ(Player().TotalItemsDropped_FullGame[Rarity::Mythic], 2);
    // The old dictionary had no such entry; it is added with 0.
    EXPECT_EQ(Player().TotalItemsDropped_FullGame[Rarity::Eternal], 0);
    EXPECT_EQ(Player().AutomatorLevels["Retry"], 0);
    EXPECT_FALSE(Player().ArmoredShinyIsAppliedExtraStat["Steel"]["DamageFlat"]);
    EXPECT_EQ(PlayerStats().Archer_DamageMultiplier.Flat.RealValue, 4);
    EXPECT_EQ(PlayerStats().Archer_DamageMultiplier.AdditiveIncreases.RealValue, -70);
    EXPECT_EQ(PlayerStats().NumberOfStatsInGems.Value(), 7);
    EXPECT_EQ(PlayerStats().GemStatsMultiplier.Value(), 1);
    EXPECT_EQ(PlayerStats().Automator_RetryRunCooldown.Value(), 100);
}

TEST_F(LoadedRecordTest, MigrationFillsAGemsLevelsFromWhatIsEligible) {
    Player().MonstersLevel = 9;
    Player().Gems[0]->ValuesMultiplier = 0;
    RestartFrom("1.0.0");
    // Round brackets make ten copies of the text; curly ones would make a list of two elements or
    // fail to compile.
    std::vector<std::string> expected(10, "Repeatable");
    // A stat that may be taken once appears a single time, and the other levels fall back on the
    // repeatable one.
    expected[1] = "Once";
    EXPECT_EQ(Player().Gems[0]->LevelsAndStatsNames.Values(), expected);
    EXPECT_EQ(Player().Gems[0]->ValuesMultiplier, 1);
    // An empty gem slot is left empty, not filled by the migration.
    EXPECT_FALSE(Player().Gems[1]);
    EXPECT_EQ(Player().MonstersLevel_MaxReached, 9);
}
