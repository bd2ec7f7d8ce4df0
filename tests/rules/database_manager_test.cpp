/*
 * Loads small sets of JSON definitions and checks the record tables, the new player's entries and
 * the errors that come of them. The tests write definitions first and then call StartGame, which
 * reads them and makes a new player, so a definition written later would wait for the next load.
 * The tables are static members of DatabaseManager and are read there directly. Faulty definitions
 * go through AwakeMe alone, because there the load itself has to throw.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "rules/rules_test.h"

namespace {

using Database = DatabaseManager;
using testing::ElementsAre;
using testing::HasSubstr;

// Grass and Steel may share SkinID 1 because one is a slime shiny and the other is not. The base
// constructor has already written an empty item list and tree, which a test replaces by defining
// the same path again.
class DatabaseTest : public RulesTest {
protected:
    DatabaseTest() {
        DefineStat("Damage", "Flat");
        DefineStat("Damage", "Additive");
        Define("ShinyInfos/Grass", R"({"isSlimeShiny": true, "SkinID": 1})");
        Define("ShinyInfos/Steel", R"({"SkinID": 1, "Armored_ExtraStat": ["DamageFlat"],
            "Armored_ExtraStatUnlockCount": [5], "Armored_ExtraStatValueEquation": ["1"]})");
    }
};

TEST_F(DatabaseTest, KeysAndOrdersTheRecords) {
    Define("EnemyInfos/Spook", R"({"enemyType": "Ghost"})");
    Define("AutomatorInfos/A", R"({"OrderOfAppearance": 2})");
    Define("AutomatorInfos/B", R"({"OrderOfAppearance": 1})");
    StartGame();
    EXPECT_THAT(Database::EnemyDict.Keys(), ElementsAre("Ghost_0"));
    EXPECT_THAT(Database::StatsDict.Keys(), ElementsAre("DamageAdditive", "DamageFlat"));
    EXPECT_EQ(Database::ShinyDict_SkinID[false][1]->FunctionName, "Steel");
    // B comes first by its OrderOfAppearance of 1, although its file name sorts after A.
    EXPECT_EQ(Database::AutomatorList.front()->FunctionName, "B");
    EXPECT_TRUE(Database::TowerList.empty());
}

TEST_F(DatabaseTest, ANewPlayerHasAnEntryForEverythingAndAnOldOneGetsWhatIsMissing) {
    Define("SkillDetailInfos/Zap", R"({"StatValueCostEquations": [{"stat": "DamageFlat"}, {"stat": "DamageFlat"}]})");
    Define("GroundClickableInfos/DropItem", "{}");
    StartGame();
    EXPECT_THAT(Player().ShinyIsAppliedExtraStat.Keys(), ElementsAre("Grass"));
    EXPECT_THAT(Player().ArmoredShinyIsAppliedExtraStat["Steel"].Keys(), ElementsAre("DamageFlat"));
    EXPECT_THAT(Player().GroundClickableIsUnlocked.Values(), ElementsAre(false, true, true, true));
    EXPECT_THAT(Player().EquipmentIsUnlocked.Values(), ElementsAre(true, false, false, false, false));
    EXPECT_EQ(Player().Inventory.size(), 32u);
    EXPECT_EQ(Player().version, "2.0.0");

    // Stands for an older save: Zap has two upgrades in its record but one level here, and Grass
    // has no count. AddMissingEntries keeps the 7 and the 3 and appends zeros, so Grass follows
    // Steel in the dictionary.
    Player().SkillUpgradesLevels["Zap"] = {7};
    Player().ShinyCounts = {{"Steel", 3}};
    Database::AddMissingEntries(Player());
    EXPECT_THAT(Player().SkillUpgradesLevels["Zap"], ElementsAre(7, 0));
    EXPECT_THAT(Player().ShinyCounts.Values(), ElementsAre(3, 0));
}

TEST_F(DatabaseTest, ConditionsFollowTheSaveRecord) {
    Define("AzrarInfos/Tree", "{}");
    Define("AzrarInfos/Skills", R"({"Conditions": [
        {"kind": "Cond_PrevAzrar", "Azrar": "Tree"}, {"kind": "Cond_PlayerLevel", "PlayerLevel": 2},
        {"kind": "Cond_MonstersLevel", "MonstersLevel": 4}, {"kind": "Cond_TotalCurrency", "Currency": "Gold", "Amount": 9},
        {"kind": "Cond_SystemUnlocked", "System": "Gems"}, {"kind": "Cond_SkillUnlocked"}]})");
    StartGame();
    // The step at index i fulfils the condition at index i, so both lists must stay in the same
    // order. Levels and gold hit their thresholds exactly, which shows that reaching one is
    // enough.
    const std::function<void()> ways[] = {
        [] { Player().AzrarLevels["Tree"] = 1; },
        [] { Player().PlayerLevel = 2; },
        [] { Player().MonstersLevel_MaxReached = 4; },
        [] { Player().TotalCurrenciesGained_CurrentRun[Currencies::Gold] = 9; },
        [] { Player().UnlockedSystems[UnlockableSystems::Gems] = true; },
        [] { Player().UnlockedSystems[UnlockableSystems::Skills] = true; },
    };
    const AzrarInfo& button = *Database::AzrarDict["Skills"];
    for (size_t i = 0; i < std::size(ways); ++i) {
        EXPECT_FALSE(button.Conditions[i].IsMet()) << i;
        ways[i]();
        // The button needs all its conditions together, so this turns true at the sixth step, when
        // i + 1 is 6.
        EXPECT_EQ(button.AreConditionsMet(), i + 1 == std::size(ways)) << i;
    }
}

TEST_F(DatabaseTest, AnItemRollsOnlyAvailableStatsEachOnce) {
    Define("_SingleObjectInfos/AllItemStatsInfos", R"({"Stats": [{"Stat": "DamageFlat"},
        {"Stat": "DamageAdditive", "Condition": {"kind": "Cond_PlayerLevel", "PlayerLevel": 1}}]})");
    StartGame();
    const auto roll = [](Rarity rarity) { return Database::AllItemStats->GetStatsAndRandomer(10, rarity); };
    EXPECT_THAT(roll(Rarity::Eternal).Keys(), ElementsAre("DamageFlat"));
    Player().PlayerLevel = 1;
    EXPECT_EQ(roll(Rarity::Eternal).Count(), 2);
    EXPECT_EQ(roll(Rarity::Normal).Count(), 1);
    Player().IsJustUnlockedSystem[UnlockableSystems::Items] = true;
    // While Items counts as just unlocked, the roll ignores both the list and the rarity. The
    // value is compared exactly, hence 0.3f and not 0.3.
    EXPECT_EQ(roll(Rarity::Epic), (StringDouble{{"GoldGainedAdditive", 0.3f}}));
}

TEST_F(DatabaseTest, LinksTheTreeAndReportsOnIt) {
    Define("MainTree", R"({"TreeNodes": [
        {"nodeID": "a", "NodeStat": ["DamageFlat"], "NodeValueEquation": ["x"], "NodeCostEquation": ["50", "1"],
         "NodeCostCurrencies": ["Gold", "ClearCurrency"], "NodeConnections": [{"targetNode": "b"}, {"targetNode": "b"}]},
        {"nodeID": "b", "NodeStat": ["DamageAdditive"], "NodeValueEquation": ["9"], "NodeCostEquation": ["1"],
         "NodeCostCurrencies": ["ClearCurrency"]}]})");
    StartGame();
    const auto& nodes = Database::MainTree->TreeNodes;
    // Node a names b twice but is linked to it once. The comparison is by address, so the links
    // have to point at the elements of TreeNodes themselves.
    EXPECT_THAT(nodes[0].GetAllConnectedNodes(), ElementsAre(&nodes[1]));

    // The report also reads the designers' own kind of formula, which the load refuses.
    const_cast<TreeNodeInfo&>(nodes[0]).NodeCostEquation[1] = "2*n+1";
    const Log::Capture log;
    Database::TreeClearStageNodes();
    Database::CheckValuesOfCertainStats("Damage", StatsProperties::Flat);
    // The total counts ClearCurrency alone: 1 for b and 2*1+1 = 3 for a make 4, while the 50 Gold
    // stay out.
    EXPECT_TRUE(
        log.Contains("DamageAdditive + 9 + CC: 1\nDamageFlat + x + G: 50 + CC: 2*n+1\n\nTotal ClearCurrency Cost: 4"));
    EXPECT_TRUE(log.Contains("Checking values of Damage Flat[(TreeNode0 , x Lvl: 1)]"));
}

struct FaultyRecord {
    std::string path;
    std::string json;
    std::string reason;
};

class FaultyDefinitionTest : public DatabaseTest, public testing::WithParamInterface<FaultyRecord> {};

TEST_P(FaultyDefinitionTest, StopsTheLoadWithFileAndReason) {
    const auto& [path, json, reason] = GetParam();
    Define(path, json);
    EXPECT_THAT(Database::AwakeMe, testing::ThrowsMessage<DataError>(AllOf(HasSubstr(path), HasSubstr(reason))));
}

// The first Twin has no StatsProp and still collides with DamageFlat, so a missing kind counts as
// Flat; the second collides with Steel. Garbled has its mistake in the last list element, which
// shows that the load looks past the element that a first level would pick. The MainTree entry
// replaces the fixture's empty tree.
const FaultyRecord kFaultyRecords[] = {
    {"StatInfos/Twin", R"({"VariableName": "Damage"})", "DamageFlat"},
    {"StatInfos/Typo", R"({"VariableName": "Damadge"})", "Damadge"},
    {"ShinyInfos/Twin", R"({"SkinID": 1})", "SkinID 1"},
    {"GemStatInfos/Dangling", R"({"stat": "LuckFlat"})", "LuckFlat"},
    {"GemStatInfos/Blank", "{}", "must name a stat"},
    {"WellInfos/Short", R"({"MainStat": ["DamageFlat"]})", "differ in length"},
    {"AutomatorInfos/Garbled", R"({"CostEquation": "[1, 2, 3*y]"})", "Unknown variable 'y'"},
    {"MainTree", R"({"TreeNodes": [{"nodeID": "a", "NodeStat": ["DamageFlat"], "NodeValueEquation": ["1"],
        "NodeConnections": [{"targetNode": "nowhere"}]}]})",
     "nowhere"},
};
INSTANTIATE_TEST_SUITE_P(Cases, FaultyDefinitionTest, testing::ValuesIn(kFaultyRecords));

}  // namespace
