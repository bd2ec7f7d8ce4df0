/*
 * Checks the game's tables for mistakes that would otherwise show up only deep into a game. The
 * sources that raise a stat by levels are flattened into one list of tracks, and the tests walk it
 * to check values, prices and texts, and to find stats that nothing raises. Other tests treat the
 * skill tree as a graph and as a drawing. The last one applies all tracks to the player and plays
 * the final stage, looking for numbers that are not finite.
 */
#include <gmock/gmock.h>

#include <set>

#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"
#include "rules/localizer_manager.h"
#include "run/run_manager.h"
#include "support/game_test.h"

namespace {

using Database = DatabaseManager;
using ExpressionEvaluator::Evaluate;
using Names = std::set<std::string>;
using testing::IsEmpty;

class ContentTest : public GameTest {};

// One way of raising a stat level by level.
struct Track {
    std::string name;
    const StatInfo* stat;
    // Equation for the whole effect at a level, not for the step from the level before.
    std::string value;
    std::string price;  // empty for what is found
    // Levels count from 1 up to and including this; with 0 the loops over levels do nothing.
    int levels;
};

// Adds up what the matching nodes give at their highest level. A node is matched by its first stat
// alone, so a stat in second place is not counted.
int MostFromTree(std::string_view statName) {
    double total = 0;
    for (const TreeNodeInfo& node : Database::MainTree->TreeNodes) {
        if (node.NodeStat[0]->VariableName == statName) total += Evaluate(node.NodeValueEquation[0], node.NodeMaxLevel);
    }
    return ToInt(total);
}

void AddTreeTracks(std::vector<Track>& tracks) {
    for (const TreeNodeInfo& node : Database::MainTree->TreeNodes) {
        const std::string price = node.NodeCostEquation.empty() ? "" : node.NodeCostEquation[0];
        // A node with several stats gives one track for each, all with the node's first price. The
        // stats and their value equations are matched by index and must be equally long.
        for (size_t i = 0; i < node.NodeStat.size(); ++i) {
            tracks.push_back({node.nodeID, node.NodeStat[i], node.NodeValueEquation[i], price, node.NodeMaxLevel});
        }
    }
}

void AddShinyTracks(std::vector<Track>& tracks) {
    for (const ShinyInfo* shiny : Database::ShinyList) {
        const std::string& name = shiny->FunctionName;
        tracks.push_back({name, shiny->MainStat, shiny->MainStatValueEquation, "", shiny->MaxLevel});
        // Extra stats come once and do not grow, hence a single level.
        if (shiny->isSlimeShiny) tracks.push_back({name, shiny->ExtraStat, shiny->ExtraStatValueEquation, "", 1});
        for (size_t i = 0; i < shiny->Armored_ExtraStat.size(); ++i) {
            tracks.push_back({name, shiny->Armored_ExtraStat[i], shiny->Armored_ExtraStatValueEquation[i], "", 1});
        }
    }
}

void AddScreenTracks(std::vector<Track>& tracks) {
    for (const SkillDetailInfo* skill : Database::SkillDetailList) {
        for (const StatValueCostEquations& row : skill->StatValueCostEquations) {
            // The last row of a skill is the special one and has one level. It is recognised by
            // its address, so row must stay a reference; a copy would never match.
            const bool isSpecial = &row == &skill->StatValueCostEquations.back();
            const int levels = isSpecial ? 1 : 3 + MostFromTree("AdditionalMaxLevelOfSkills");
            tracks.push_back({skill->functionName, row.stat, row.valueEquation, row.costEquation, levels});
        }
    }
    for (const CharacterStatInfo* row : Database::CharacterStatList) {
        tracks.push_back({row->FunctionName, row->Stat, row->ValueEquation, row->CostEquation, row->MaxLevel});
        // The levels above the default maximum use their own equations and count from 1 again.
        // With a maximum of 10 and a hard one of 15 this track has 5 levels.
        tracks.push_back({row->FunctionName, row->Stat, row->ValueEquation_AboveDefaultMax,
                          row->CostEquation_AboveDefaultMax, row->HardMaxLevel - row->MaxLevel});
    }
    for (const AutomatorInfo* row : Database::AutomatorList) {
        tracks.push_back({row->FunctionName, row->Stat, row->ValueEquation, row->CostEquation, row->MaxLevel});
    }
}

// Built afresh at each call. The tracks point at stats owned by the database and must not outlive
// it.
std::vector<Track> Tracks() {
    std::vector<Track> tracks;
    AddTreeTracks(tracks);
    AddShinyTracks(tracks);
    AddScreenTracks(tracks);
    return tracks;
}

// Gathers the stats that items, gems and the Well's powers can give. None of these are tracks, so
// a test that asks whether a stat can be raised at all needs both sources.
Names StatsThatCanBeTakenBack() {
    Names names;
    for (const ItemStat& entry : Database::AllItemStats->Stats) names.insert(entry.Stat->VariableName);
    for (const GemStatInfo* gemStat : Database::GemStatList) names.insert(gemStat->stat->VariableName);
    for (const WellInfo* power : Database::WellList) {
        for (const auto* tier : {&power->MainStat, &power->ExtraStat, &power->NextStat}) {
            for (const Ref<StatInfo> stat : *tier) names.insert(stat->VariableName);
        }
    }
    return names;
}

TEST_F(ContentTest, EveryLevelHasAFiniteValueAndCostsNoLessThanTheOneBefore) {
    for (const Track& track : Tracks()) {
        // Starting at 1 makes a first price below 1 fail as well.
        double lastPrice = 1;
        for (int level = 1; level <= track.levels; ++level) {
            SCOPED_TRACE(track.name + " " + std::to_string(level));
            ASSERT_TRUE(std::isfinite(Evaluate(track.value, level)));
            // The value may rise or fall but must differ from the one before, so no level is
            // bought for nothing. Level 1 has no predecessor and is let through before level 0 is
            // evaluated.
            ASSERT_TRUE(level == 1 || Evaluate(track.value, level) != Evaluate(track.value, level - 1));
            if (track.price.empty()) continue;
            const double price = Evaluate(track.price, level);
            ASSERT_TRUE(std::isfinite(price));
            // The exchange yields the previous price while storing the new one. Prices of 5, 8 and
            // 8 pass as 5 >= 1, 8 >= 5 and 8 >= 8; a 7 after them would fail.
            ASSERT_GE(price, std::exchange(lastPrice, price));
        }
    }
}

TEST_F(ContentTest, NoUpgradeButtonIsGivenAway) {
    for (const AzrarInfo* button : Database::AzrarList) {
        for (int level = 1; level <= button->MaxLevel; ++level) {
            for (const std::string& price : button->CostEquation) ASSERT_TRUE(std::isfinite(Evaluate(price, level)));
        }
        // Only special buttons are held to a first price above 1. The others pass before at(0),
        // which would throw for a button without a cost equation.
        EXPECT_TRUE(!button->isSpecialAzrar || Evaluate(button->CostEquation.at(0), 1) > 1) << button->FunctionName;
    }
    // The prices of this button and the next come from functions in Balance, which the loop over
    // the equations does not reach.
    EXPECT_TRUE(std::isfinite(Balance::DamageCost(Database::AzrarDict["Damage"]->MaxLevel)));
    const AzrarInfo& drawWater = *Database::AzrarDict["GainWellCurrency"];
    EXPECT_TRUE(std::isfinite(Balance::GainWellCurrency_Azrar_Cost(drawWater.MaxLevel)));
    for (int level = 6; level <= 9; ++level) EXPECT_GT(Evaluate(drawWater.CostEquation.at(1), level), 1000);
}

TEST_F(ContentTest, EveryStatIsDescribedInFull) {
    for (const auto& [key, stat] : Database::StatsDict) {
        if (key.starts_with("Automator_")) continue;  // The panel words these itself.
        // Two values, since a text can be right for one and wrong for several.
        for (const double value : {1, 2}) {
            const std::string line = stat->GetValueDescText_SingleOrMultipleValues({value}, false);
            // Getting the bare key back would mean that the stat has no text.
            EXPECT_NE(line, key);
            EXPECT_THAT(line, testing::Not(testing::HasSubstr("#VALUE"))) << key;
        }
    }
}

// Levels multiply each other, so the text states the step instead of a total.
TEST_F(ContentTest, MultiplyingLevelsDoWhatTheirTextSays) {
    for (const Track& track : Tracks()) {
        if (track.stat->StatsProp != StatsProperties::Multiplicative || track.levels == 1) continue;
        // Each level adds 25 to the value, so four levels must give 100, while the text names the
        // factor of one level, 1.25. Tracks with a single level are passed over, as they have no
        // steps to multiply.
        EXPECT_EQ(Evaluate(track.value, track.levels), 25 * track.levels) << track.name;
        EXPECT_THAT(LocalizerManager::GetTranslatedValue(track.stat->functionName()), testing::HasSubstr("1.25"));
    }
}

TEST_F(ContentTest, EveryStatCanBeRaisedUnlessItIsFixedOrUnread) {
    const Names fixedOrUnread{"TowerQuick_CanBeFoundInRun",
                              "TreasureExpMultiplier",
                              "Towers_DamageMultiplier",
                              "Well_UnlockLevelSixForGems",
                              "Dragon_DamageIncreasedGainedEachSecond",
                              "BloodDrain_DamageIncreasedGainedEachSecond"};
    Names raised = StatsThatCanBeTakenBack();
    for (const Track& track : Tracks()) raised.insert(track.stat->VariableName);
    for (const auto& [name, stat] : PlayerStats().StatsDict) {
        // The two sets must split the stats between them: a stat in both fails, and so does a stat
        // in neither. Whoever adds a way to raise one of the listed stats has to take it off the
        // list.
        EXPECT_NE(raised.contains(name), fixedOrUnread.contains(name)) << name;
    }
}

TEST_F(ContentTest, WhatCanBeTakenBackRaisesNoFlagAndPaysNothing) {
    for (const std::string& name : StatsThatCanBeTakenBack()) {
        EXPECT_FALSE(name.ends_with("CanBeFoundInRun") || name == "SkillCurrencyDrop" ||
                     name == "IsUnlockedMythicRarity" || name == "IsUnlockedEternalRarity")
            << name;
    }
}

TEST_F(ContentTest, EveryGemLevelAndItemRarityHasEnoughStatsFromTheStart) {
    for (int level = 1; level <= Balance::MaxNumberOfStatsInGems; ++level) {
        // A stat that is eligible, may repeat on one gem and has its condition met in a new game
        // can fill any number of places, so one of them per level is enough.
        const auto isAlwaysThere = [level](const GemStatInfo* gemStat) {
            return gemStat->IsEligibleAtGemLevel(level) && gemStat->isCanAppearMultipleTimesOnSameGem &&
                   gemStat->Condition.IsMet();
        };
        EXPECT_TRUE(std::ranges::any_of(Database::GemStatList, isAlwaysThere)) << level;
    }
    EXPECT_EQ(Database::AllItemStats->GetStatsAndRandomer(1, Rarity::Eternal).Count(), 6);
}

TEST_F(ContentTest, TheTreeIsConnectedBothWaysFromItsRoot) {
    std::vector reached{Database::MainTree->FindNode("root")};
    // The list grows while it is walked, so it is indexed; iterators would not survive push_back.
    // Nodes already listed are not added again, which ends the walk even though links lead both
    // ways.
    for (size_t i = 0; i < reached.size(); ++i) {
        for (const TreeNodeInfo* next : reached[i]->GetAllConnectedNodes()) {
            EXPECT_THAT(next->GetAllConnectedNodes(), testing::Contains(reached[i])) << next->nodeID;
            if (std::ranges::count(reached, next) == 0) reached.push_back(next);
        }
    }
    EXPECT_EQ(reached.size(), Database::MainTree->TreeNodes.size());
    // The comparison above would also hold for a tree that had lost most of its nodes, so a lower
    // bound is set as well.
    EXPECT_GE(reached.size(), 120u);
}

using Link = std::pair<Vec2, Vec2>;

// Tells whether the ends of link lie on opposite sides of the endless line through line. For the
// line (0,0)-(10,0) and the link (5,-5)-(5,5) the products are -50 and 50, so they do. A link at x
// = 20 would pass too, which is why callers ask both ways round. An end exactly on the line gives
// 0 and does not count.
bool Straddles(const Link& link, const Link& line) {
    const Vec2 along = line.second - line.first;
    return Cross(along, link.first - line.first) * Cross(along, link.second - line.first) < 0;
}

// Distance from a point to the nearest place on the link, not on its endless line. For
// (0,0)-(10,0) and the point (13,4) the share along the link is 130 / 100, clamped to 1, so the
// distance is taken from (10,0) and is 5. The ends must differ, because their distance is divided
// by.
float DistanceTo(const Link& link, Vec2 point) {
    const Vec2 along = link.second - link.first;
    return Distance(point, link.first + along * Clamp01(Dot(point - link.first, along) / LengthSquared(along)));
}

TEST_F(ContentTest, NothingInTheTreeOverlapsOrCrosses) {
    constexpr float kClearance = 20;
    const std::vector<TreeNodeInfo>& nodes = Database::MainTree->TreeNodes;
    std::vector<Link> links;
    for (const TreeNodeInfo& node : nodes) {
        for (const TreeNodeInfo* next : node.GetAllConnectedNodes()) links.emplace_back(node.Position, next->Position);
    }
    Names faulty;
    for (const TreeNodeInfo& node : nodes) {
        for (const TreeNodeInfo& other : nodes) {
            // ShapeSize is a full width, so half of each is taken off. Sizes 60 and 40 with
            // centres 75 apart leave a gap of 25, which passes; at 65 apart the gap is 15 and the
            // node is faulty.
            const float gap = Distance(node.Position, other.Position) - (node.ShapeSize + other.ShapeSize) / 2;
            if (&node != &other && gap < kClearance) faulty.insert(node.nodeID);
        }
        for (const Link& link : links) {
            // A node's own links end at its centre and would otherwise count as running through
            // it.
            if (link.first == node.Position || link.second == node.Position) continue;
            if (DistanceTo(link, node.Position) < node.ShapeSize / 2 + kClearance) faulty.insert(node.nodeID);
            for (const TreeNodeInfo* next : node.GetAllConnectedNodes()) {
                const Link own{node.Position, next->Position};
                // Two links that meet at a node give a zero in one of the products, so sharing an
                // end is no crossing.
                if (Straddles(own, link) && Straddles(link, own)) faulty.insert(node.nodeID);
            }
        }
    }
    EXPECT_THAT(faulty, IsEmpty());
}

TEST_F(ContentTest, TheStagesBeforeTheEndingPayExactlyForTheirSpecialNodes) {
    double total = 0;
    for (const TreeNodeInfo& node : Database::MainTree->TreeNodes) {
        // Nodes that cost anything besides this one currency do not belong to the sum, nor do
        // those that open only after the last stage before the boss.
        if (node.NodeCostCurrencies != std::vector{Currencies::ClearCurrency}) continue;
        if (node.RequiredMonsterLevel > Balance::MaxMonstersLevelInGameBeforeBoss) continue;
        for (int level = 1; level <= node.NodeMaxLevel; ++level) total += Evaluate(node.NodeCostEquation[0], level);
    }
    EXPECT_EQ(total, Balance::MaxMonstersLevelInGameBeforeBoss - 1);
}

void OwnEverything() {
    for (const Track& track : Tracks()) {
        for (int level = 1; level <= track.levels; ++level) {
            // The equation gives the whole effect at a level while Apply is called once per level,
            // so it gets the difference. Values of 5 and 12 are applied as 5 and then 7, which
            // adds up to 12.
            track.stat->Apply(Evaluate(track.value, level) - (level > 1 ? Evaluate(track.value, level - 1) : 0));
        }
    }
    for (int level = 1; level <= Database::AzrarDict["Damage"]->MaxLevel; ++level) {
        // Here the value is passed on whole at each level, with nothing subtracted.
        Database::StatsDict["DamageFlat"]->Apply(Balance::DamageValue(level));
    }
    for (const SkillDetailInfo* skill : Database::SkillDetailList) Player().SkillIsUnlocked[skill->functionName] = true;
}

TEST_F(ContentTest, TheLastStageShowsOnlyFiniteNumbersWithEverythingOwned) {
    for (const AzrarInfo* button : Database::AzrarList) {
        if (button->isSpecialAzrar) Unlock(button->FunctionName);
    }
    OwnEverything();
    Player().isFinishedTheGame = true;
    Player().MonstersLevel = Player().MonstersLevel_MaxReached = Balance::MaxMonstersLevelInGame;
    Press("ClickedOnStartRun");
    const auto expectFiniteLabels = [this] {
        for (const auto& label : game->Labels()) {
            // The words must stand alone, so a label with "info" in it passes. The sign for
            // infinity is no word character and is matched outside the boundaries.
            EXPECT_THAT(label.text, testing::Not(testing::ContainsRegex("\\b(NaN|nan|Infinity|inf)\\b|∞")))
                << label.path;
        }
    };
    // Looks once a second, because labels change during the run.
    for (int second = 0; second < 6; ++second) {
        Wait(1);
        expectFiniteLabels();
    }
    RunManager::instance->EndRun(false);
    Wait(1);
    expectFiniteLabels();
    // Proves that there was a fight; without one the finite labels would say little.
    EXPECT_GT(Player().TotalMonstersKilled_CurrentRun, 0);
    EXPECT_TRUE(std::isfinite(Player().BalanceOf(Currencies::Gold)));
    EXPECT_TRUE(std::isfinite(Player().PlayerExp));
    for (const auto& [name, stat] : PlayerStats().StatsDict)
        EXPECT_TRUE(std::isfinite(PlayerStats().TotalOf(name))) << name;
}

}  // namespace
