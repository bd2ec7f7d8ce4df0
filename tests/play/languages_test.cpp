/*
 * Checks the game's texts in every language by driving the game through a long series of states
 * and judging the labels in each. The methods called by Tour bring up a screen or write the
 * player's data directly, then hand a part of the scene to Read, which passes each new text to
 * FaultOf. Order matters: locked systems are read before OwnEverything fills the player's data,
 * and that cannot be undone within a tour. Faults are reported without stopping, so one run lists
 * as many as it meets.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <set>

#include "engine/text/text_block.h"
#include "engine/ui/label.h"
#include "progression/gems/gems_manager.h"
#include "progression/items/inventory_manager.h"
#include "progression/skull/skull_manager.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_state.h"
#include "progression/well/well_manager.h"
#include "progression/well/well_powers.h"
#include "rules/database_manager.h"
#include "run/loot_text.h"
#include "run/run_manager.h"
#include "run/shinies/shiny_manager.h"
#include "shell/finish_manager.h"
#include "shell/tooltip_controller.h"
#include "shell/tutorial_manager.h"
#include "shell/ui_manager.h"
#include "support/game_test.h"

namespace {

// Of the 1080 units of the screen's height.
constexpr float kLeastReadableSize = 15;
constexpr int kLastStage = Balance::MaxMonstersLevelInGameBeforeBoss;
constexpr int kLateStage = 75;
// ReadFullSystems compares these names with literals to choose a tab's own reader, so a name
// changed only here would silently skip that reader.
constexpr std::array kTabs{"Tree", "Skills", "Shiny", "Items", "Heroes", "Gems", "Well"};

// Lays the text out again in the label's own rectangle, because the size to judge is the one the
// layout arrives at, not the one the style asks for.
float DrawnSize(const Label& label) {
    TextBlock block;
    block.Set(label.Text(), label.style, label.Owner().LocalRect());
    return block.Layout().size;
}

// What a player would find wrong with the label; empty when it reads well.
std::string FaultOf(const Label& label) {
    // The first fault found is the one reported, so a label that overflows is not also measured. A
    // size of 14.9 yields a fault, while exactly 15 passes.
    if (label.MissingGlyphs() > 0) return "lacks a glyph";
    if (label.PlainText().find_first_of("_#<>") != std::string::npos) return "shows a key, a placeholder or a tag";
    if (!label.Fits()) return "overflows";
    const float size = DrawnSize(label);
    return size < kLeastReadableSize ? fmt::format("is as small as {:.1f}", size) : "";
}

// Walks through every screen, panel and tooltip in one language, first as a new player and then owning everything.
// With TOLVRIK_SCREENSHOTS set to a folder, it leaves a picture of each named view there.
class LanguageTest : public GameTest, public testing::WithParamInterface<Languages> {
protected:
    // Tours one platform from an empty home folder to the ending. Forgetting the seen labels lets
    // the second platform read them all again, as the same text may fit on one and not on the
    // other. Each restart follows direct changes to the player, so that the screens come up with
    // the new language or the new possessions.
    void Tour(bool isMobile) {
        const TemporaryFolder freshHome;
        options.home = freshHome.Path();
        options.isMobile = isMobile;
        seen_.clear();
        Launch();
        Player().ChoosenLanguage = GetParam();
        Restart();
        ReadTheFirstScreens();
        ReadLockedSystems();
        ReadRuns();
        OwnEverything();
        Restart();
        ReadFullSystems();
        ReadPanels();
        ReadTheEnd();
        // The folder object is destroyed when this function returns, so the game has to quit
        // before that.
        game->Quit();
    }

private:
    // Labels that are scrolled or parked out of sight count too.
    void Read(Object& root) {
        for (const Label* label : root.GetAllInChildren<Label>()) {
            // A label counts as seen only once it is active, because the test for activity comes
            // first and a hidden one is never entered. The key includes the text, so the same
            // label is judged again when its words change, but a lasting fault is reported once.
            if (!label->IsActive() || !seen_.emplace(label->Owner().Path(), label->Text()).second) continue;
            const std::string fault = FaultOf(*label);
            if (!fault.empty()) ADD_FAILURE() << label->Owner().Path() << " " << fault << ": " << label->PlainText();
        }
    }

    void Read() { Read(game->GetScene().Root()); }

    // Adds to Read a check of what the view cuts off. That check does not consult the seen labels,
    // so a text that was whole in one view is tested again in the next.
    void ReadView(std::string_view name) {
        Read();
        for (const auto& label : game->Labels())
            EXPECT_TRUE(label.fits) << label.path << " is cut off in the view " << name << ": " << label.text;
        if (const char* folder = std::getenv("TOLVRIK_SCREENSHOTS")) {
            const char* platform = options.isMobile ? "mobile" : "desktop";
            game->Screenshot(fmt::format("{}/{}-{}-{}.png", folder, EnumName(GetParam()), platform, name));
        }
    }

    void ReadTheFirstScreens() {
        ReadView("welcome");
        Press("ShowHideSettings");
        ReadView("settings");
        Press("ShowHideLanguagesMenu");
        Press("ClickedOnLanguage", {std::string(EnumName(GetParam()))});
        Read();
        ClickBeside();  // closes the list, which covers the panel's button
        Press("ShowHideSettings");
    }

    void ReadLockedSystems() {
        ReadTreeTooltips();
        // Visits stages 1, 4, 7 and so on below the last stage, enough to meet changing texts
        // without stopping at each one.
        for (int stage = 1; stage < kLastStage; stage += 3) {
            HeadlessGame::JumpToStage(stage);
            Read();
        }
        // Unlocks add up, so each picture shows the new system beside those opened before it. The
        // automator is opened by name after the loop.
        for (const UnlockableSystems system : EnumValues<UnlockableSystems>())
            ReadUnlocked(std::string(EnumName(system)));
        ReadUnlocked("Automator");
        // Read now, before ReadWell sets isUnlockedBosses and reads the same slot again.
        ReadWellSlot(WellManager::kBossSlot);
    }

    void ReadUnlocked(const std::string& system) {
        Unlock(system);
        ReadView("new-" + system);
    }

    void ReadRuns() {
        Press("ClickedOnStartRun");
        if (!options.isMobile) SkullManager::instance->ShowSkullTooltip();
        Wait(0.5);
        ReadView("run");
        if (!options.isMobile) SkullManager::instance->HideSkullTooltip();
        ReadObjectives();
        Press("ShowHideSettings");
        Read();
        Press("QuitGameOrAbandonRun");
        UIManager::instance->ShowEndRunPanel("");
        Wait(1);
        ReadView("no-loot");
    }

    void ReadObjectives() {
        for (const int stage : {kLastStage - 1, kLastStage, kLateStage}) {
            HeadlessGame::JumpToStage(stage);
            // No kills and far too many, to bring out the wording at both ends and a number five
            // digits wide.
            for (const int kills : {0, 99999}) {
                Player().TotalMonstersKilled_CurrentRun = kills;
                // The kill count was written directly, so the text has to be refreshed by hand
                // before it is read.
                UIManager::instance->ManageKillText(true);
                Read();
            }
        }
    }

    void OwnEverything() {
        HeadlessGame::JumpToStage(kLateStage);
        for (const Currencies currency : EnumValues<Currencies>()) Give(currency, 888888);
        for (const TreeNodeInfo& node : DatabaseManager::MainTree->TreeNodes)
            Tree().SetNodeLevel(&node, node.NodeMaxLevel);
        for (const ShinyInfo* shiny : DatabaseManager::ShinyList) ShinyManager::instance->GainedAShiny(*shiny);
        // Must come before the counts are raised to their maximum below, or the texts for a newly
        // found shiny would go unread.
        ReadShinies("first");
        for (auto& [name, count] : Player().ShinyCounts) count = DatabaseManager::ShinyDict[name]->MaxLevel;
        for (auto& [name, isUnlocked] : Player().SkillIsUnlocked) isUnlocked = true;
        for (auto& [name, level] : Player().AutomatorLevels) level = 1;
        for (auto& [name, level] : Player().CharacterStats_Levels) level = 7;
        Player().CharacterLevel = 50;
        Player().PlayerLevel = 100;
        Player().isUnlockedEndless = true;
        AddStat("Well_ShinyCanBeChosenToFarm", 1);
    }

    // A tab's own reader runs while that tab is open, and the closing view shows whatever state
    // the reader left behind.
    void ReadFullSystems() {
        for (const std::string tab : kTabs) {
            Press("ClickedOnButton", {tab});
            if (tab == "Tree") ReadTreeTooltips();
            if (tab == "Skills") ReadSkills();
            if (tab == "Shiny") ReadShinies("all");
            if (tab == "Items") ReadItems();
            if (tab == "Gems") ReadGems();
            if (tab == "Well") ReadWell();
            Wait(0.3);
            ReadView("full-" + tab);
        }
        Press("ClickedOnAutomator");
        ReadView("full-Automator");
    }

    TreeState& Tree() { return game->GetScene().Find("TreeView")->Require<TreeState>(); }

    void ReadTreeTooltips() {
        Unlock("Tree");
        TooltipController& tooltip = *Tree().GetTreeCreator()->tooltip;
        for (const TreeNodeInfo& node : DatabaseManager::MainTree->TreeNodes) {
            // The position does not matter, since Read takes the tooltip's labels wherever they
            // lie.
            tooltip.ShowTooltip(&node, {0, 0}, 0);
            Read(tooltip.Owner());
        }
    }

    // Buying every upgrade reveals the special skills.
    void ReadSkills() {
        ReadView("learnt-Skills");
        // Enough points to keep the loop below pressing until no upgrade answers; the screen is
        // read after every press.
        Give(Currencies::LevelPoints, 1e8);
        while (game->Press("ClickedOnUpgradeSkill")) Read(*game->GetScene().Find("SkillsScreen"));
    }

    void ReadShinies(const std::string& name) {
        for (const bool isSlime : {false, true}) {
            // The slime group comes second, so it is the one still showing when ReadFullSystems
            // takes its view of the tab.
            ShinyManager::instance->ShowGroup(isSlime);
            game->RunFrames(1);
            isSlime ? Read() : ReadView(name + "-armored");
        }
    }

    // Each run of six stats in turn, on the rarest item.
    void ReadItems() {
        const std::vector<ItemStat>& stats = DatabaseManager::AllItemStats->Stats;
        InventoryManager& inventory = *InventoryManager::instance;
        for (std::size_t first = 0; first < stats.size(); ++first) {
            // Selling everything first lets the new item land in slot 0, where the next lines
            // expect it; value() would throw on an empty slot.
            inventory.ClickedOnSellAll();
            inventory.CreateANewItemForInventory(Rarity::Eternal);
            StringDouble& rolls = Player().Inventory[0].value().statsAndRandomer = {};
            // The window wraps around: with 10 stats, a start of 8 takes 8, 9, 0, 1, 2 and 3. The
            // rolls must be in place before the slot is clicked, which brings them up on the
            // screen.
            for (std::size_t i = 0; i < 6; ++i) rolls.Set(stats[(first + i) % stats.size()].Stat->functionName(), 1);
            inventory.ClickedOnSlot(true, 0);
            Read(*game->GetScene().Find("ItemsScreen"));
        }
    }

    // A gem at the highest level, each level showing in turn every stat that it can carry.
    void ReadGems() {
        GemSavedData& gem = Player().Gems[0].value();
        gem.CurrentLevel = Balance::MaxNumberOfStatsInGems;
        // Stops here if the highest level the game allows differs from the one just given to the
        // gem.
        ASSERT_EQ(GemsManager::GetCurrentMaxGemLevel(), gem.CurrentLevel);
        const auto& stats = DatabaseManager::GemStatList;
        for (std::size_t turn = 0; turn < stats.size(); ++turn) {
            for (int level = 1; level <= gem.CurrentLevel; ++level) {
                // With 5 stats, turn 3 gives levels 1, 2 and 3 the stats 4, 0 and 1. Over all
                // turns each level is offered every stat once; one that is not eligible leaves the
                // level's former stat in place.
                const GemStatInfo& stat = *stats[(turn + level) % stats.size()];
                if (stat.IsEligibleAtGemLevel(level)) gem.LevelsAndStatsNames.Set(level, stat.functionName);
            }
            GemsManager::instance->RefreshAllGemsUI();
            Read(*game->GetScene().Find("GemsScreen"));
        }
    }

    void ReadWell() {
        Player().WellFillCount = Balance::MaxWellFillCount;
        Player().isUnlockedBosses = true;
        ReadWellSlot(WellManager::kBossSlot);
        // Level 2 comes last, so every power stands at it when the full view of the tab is read.
        for (const int level : {0, 1, WellPowers::kMaxLevel, 2}) {
            for (const WellInfo* power : DatabaseManager::WellList) {
                Player().WellPowerLevels[power->FunctionName] = level;
                ReadWellSlot(power->Order);
            }
        }
    }

    void ReadWellSlot(int slot) {
        WellManager::instance->ClickedOnWellPower(slot);
        Read(*game->GetScene().Find("WellScreen"));
    }

    void ReadPanels() {
        Press("ClickedOnShowHideStatsView");
        ReadView("statistics");
        // The same handler opens and closes the panel, so this second press clears the screen for
        // the help.
        Press("ClickedOnShowHideStatsView");
        Press("ClickedOnShowHideTutorial");
        TutorialManager::instance->ClickedOnAutomator();
        ReadView("help");
        for (const UnlockableSystems system : EnumValues<UnlockableSystems>()) {
            TutorialManager::instance->ClickedOnButton(system);
            Read(*TutorialManager::instance->TutorialPanel);
        }
        Press("ClickedOnShowHideTutorial");
    }

    void ReadTheEnd() {
        Press("ClickedOnStartRun");
        RunManager::instance->EndRun(false);
        Wait(2);
        // The counts must be filled in before LootText is called, or the panel would list only
        // what this short run earned.
        CountEveryKindOfLoot();
        UIManager::instance->ShowEndRunPanel(LootText(2, 2));
        Wait(1);
        ReadView("loot");
        // Without delays between characters and at periods, the ending types itself out quickly.
        // The loop below still allows it 60 seconds of waiting.
        FinishManager::instance->baseCharDelay = FinishManager::instance->periodPause = 0;
        FinishManager::instance->PlayEnding_Function();
        for (int second = 0; second < 60 && !CanPress("GoToMainMenu"); ++second) Wait(1);
        EXPECT_TRUE(CanPress("GoToMainMenu"));
        ReadView("ending");
    }

    static void CountEveryKindOfLoot() {
        playerData& player = Player();
        // These loops change only entries that the maps already hold, while the shinies below are
        // set by name from the full list.
        for (auto& [currency, gained] : player.TotalCurrenciesGained_CurrentRun) gained = 888888;
        for (auto& [currency, gained] : player.TotalCurrenciesGained_FullGame) gained = 888888;
        for (auto& [rarity, count] : player.TotalItemsDropped_CurrentRun) count = 2;
        for (const ShinyInfo* shiny : DatabaseManager::ShinyList)
            player.TotalShinyFound_CurrentRun.Set(shiny->FunctionName, 2);
        player.TotalMonstersKilled_FullGame = player.TotalMouseAttacks_FullGame = 888888;
    }

    std::set<std::pair<std::string, std::string>> seen_;  // a label's path and text
};

TEST_P(LanguageTest, EveryLabelOfEveryScreenIsWholeAndReadable) {
    for (const bool isMobile : {false, true}) {
        SCOPED_TRACE(isMobile ? "mobile" : "desktop");
        Tour(isMobile);
    }
}

// Names each case after its language, so that a test filter can pick one. GoogleTest accepts only
// unique names made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, LanguageTest, testing::ValuesIn(EnumValues<Languages>()),
                         [](const auto& language) { return std::string(EnumName(language.param)); });

}  // namespace
