/*
 * Buys nodes of the upgrade tree by clicks and taps, and checks the stats, prices, links, tooltips
 * and the view that result. TreeCreator finds the object that shows a node, and TreeState on the
 * same object holds levels and prices. Most tests work on one neighbour of the root, which they
 * may redefine in the database to have known values and costs. The mobile fixture runs the same
 * helpers where a tap opens a tooltip instead of buying.
 */
#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_node.h"
#include "progression/tree/tree_state.h"
#include "progression/tree/ui_line_renderer.h"
#include "rules/database_manager.h"
#include "rules/localizer_manager.h"
#include "shell/tooltip_controller.h"
#include "support/game_test.h"
#include "support/stat_totals.h"

using testing::ElementsAre;

namespace {

class TreeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Unlock("Tree");
    }

    TreeCreator& View() { return game->GetScene().Find("TreeView")->Require<TreeCreator>(); }
    TreeState& Rules() { return View().Owner().Require<TreeState>(); }
    Object& Tooltip() { return View().tooltip->Owner(); }

    static const TreeNodeInfo* Root() { return &DatabaseManager::MainTree->TreeNodes.front(); }
    // A neighbour of the root, which a test may redefine.
    static TreeNodeInfo* Branch() { return const_cast<TreeNodeInfo*>(Root()->NodeConnections.at(0).targetNode); }
    // A node that only Branch leads to.
    static const TreeNodeInfo* Twig() {
        // The connections run both ways, so the root is among them and has to be removed.
        std::vector<const TreeNodeInfo*> nodes = Branch()->GetAllConnectedNodes();
        std::erase(nodes, Root());
        return nodes.at(0);
    }

    // Three levels of damage, worth 5, 8 and 12 in all, for 100, 200 and 300 gold.
    static void RedefineBranch() {
        // The value list holds totals, so the levels add 5, 3 and 4. The cost equation is worked
        // out at the level being bought.
        Branch()->NodeMaxLevel = 3;
        Branch()->NodeStat = {DatabaseManager::StatsDict["DamageFlat"]};
        Branch()->NodeValueEquation = {"[5, 8, 12]"};
        Branch()->NodeCostCurrencies = {Currencies::Gold};
        Branch()->NodeCostEquation = {"100*x"};
    }

    Vec2 PlaceOf(const TreeNodeInfo* node) { return View().GetNodeObject(node)->Position(); }
    bool IsVisible(const TreeNodeInfo* node) { return View().GetNodeObject(node)->IsActive(); }
    int Level() { return Rules().GetNodeLevel(Branch()); }
    static double Gold() { return Player().BalanceOf(Currencies::Gold); }

    // The root's is among them because it must not be granted again.
    void ExpectBoughtStatsToOutlastARestart() {
        const StatTotals bought;
        Restart();
        EXPECT_EQ(Level(), 1);
        for (const TreeNodeInfo* node : {Root(), Root()->NodeConnections[0].targetNode})
            EXPECT_THAT(bought.Changed(), testing::Not(testing::Contains(node->NodeStat[0]->VariableName)));
    }

    void ClickBranch() {
        game->Click(PlaceOf(Branch()));
        // Long enough that the next click is not taken for the second half of a double click.
        Wait(0.6);
    }
    void BuyBranch() {
        // Exactly the price of the next level, which leaves no gold after the purchase.
        Give(Currencies::Gold, Rules().CostsOfNextLevel(Branch()).at(0));
        Press("TreeNode", {Branch()->NodeID()});
    }
};

class MobileTreeTest : public TreeTest {
protected:
    // The constructor runs before SetUp, so the option is in place when the fixture starts its
    // work.
    MobileTreeTest() { options.isMobile = true; }
};

TEST_F(TreeTest, APurchaseChangesItsStatAndOutlastsARestart) {
    // The root is owned as soon as the tree is unlocked, without a purchase.
    EXPECT_EQ(Rules().GetNodeLevel(Root()), 1);
    const StatTotals before;
    BuyBranch();
    EXPECT_THAT(before.Changed(), ElementsAre(Branch()->NodeStat[0]->VariableName));
    EXPECT_EQ(Gold(), 0);
    ExpectBoughtStatsToOutlastARestart();
}

TEST_F(TreeTest, AFirstLevelRevealsTheNeighboursAndGildsTheLink) {
    EXPECT_FALSE(IsVisible(Twig()));
    EXPECT_FALSE(View().GetLink(Branch(), Twig())->IsActive());
    EXPECT_TRUE(View().GetLink(Root(), Branch())->IsLocked());

    BuyBranch();
    // The same must hold right after the purchase and for the tree that is built again after a
    // restart.
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted);
        if (isRestarted) Restart();
        EXPECT_TRUE(IsVisible(Twig()));
        EXPECT_FALSE(View().GetLink(Root(), Branch())->IsLocked());
        const UILineRenderer& revealed = *View().GetLink(Branch(), Twig());
        // The new link stays locked, because only one of its two ends is owned.
        EXPECT_TRUE(revealed.IsLocked());
        EXPECT_EQ(std::ssize(revealed.Owner().Children()), revealed.segmentCount);
    }
}

TEST_F(TreeTest, EachLevelAddsItsDifferenceUpToTheMaximum) {
    RedefineBranch();
    Give(Currencies::Gold, 1000);
    const double damage = PlayerStats().TotalOf("Damage");
    // The fourth click meets the maximum: it adds nothing and costs nothing, so 1000 - 600 leaves
    // 400 gold.
    for (const double total : {5, 8, 12, 12}) {
        ClickBranch();
        EXPECT_DOUBLE_EQ(PlayerStats().TotalOf("Damage") - damage, total);
    }
    EXPECT_EQ(Gold(), 400);
    EXPECT_TRUE(IsShown("3 / 3"));
    EXPECT_TRUE(IsShown(LocalizerManager::GetTranslatedValue("Max_Text")));

    const Image& shape = *View().GetNodeShapeImage(Branch());
    EXPECT_EQ(shape.color, Branch()->MaxLevelShapeColor);
    EXPECT_EQ(shape.sprite, View().FullyGainedNodeShape_Normal);
    EXPECT_FLOAT_EQ(shape.Owner().Scale().x, 0.8f);
}

TEST_F(TreeTest, TheSecondClickOfADoubleClickBuysNothing) {
    RedefineBranch();
    Give(Currencies::Gold, 1000);
    // Clicks without a pause: the first buys, the second is swallowed as part of a double click,
    // and the third counts as a new click.
    for (const int level : {1, 1, 2}) {
        game->Click(PlaceOf(Branch()));
        EXPECT_EQ(Level(), level);
    }
}

TEST_F(TreeTest, NothingIsSpentWhileACostOrARequirementIsNotMet) {
    RedefineBranch();
    Give(Currencies::Gold, 500);
    // A second price in a currency the player lacks. The gold alone would do, but it must not be
    // taken unless both can be paid.
    Branch()->NodeCostCurrencies.push_back(Currencies::ClearCurrency);
    Branch()->NodeCostEquation.push_back("5");
    ClickBranch();
    EXPECT_THAT(Rules().IsHaveEnoughCurrenciesToPurchase(Branch(), false).isAffordable, ElementsAre(true, false));

    // Which text is shown when a stage, a system or both are missing. The Tree is already
    // unlocked, so the first case lacks only the stage. When both are missing the system is named,
    // except at stage 41, where the text for the endless mode takes precedence. A stage of -1 asks
    // for none.
    const std::tuple<int, UnlockableSystems, std::string> requirements[] = {
        {7, UnlockableSystems::Tree, LocalizerManager::GetTranslatedThenReplaceValues("MonstersLevel_Text", "7")},
        {7, UnlockableSystems::Gems, LocalizerManager::GetTranslatedValue("Gems_AzrarDesc")},
        {-1, UnlockableSystems::Gems, LocalizerManager::GetTranslatedValue("Gems_AzrarDesc")},
        {41, UnlockableSystems::Gems, LocalizerManager::GetTranslatedValue("EndlessMode_Text")},
    };
    RedefineBranch();
    for (const auto& [stage, system, text] : requirements) {
        Branch()->RequiredMonsterLevel = stage;
        Branch()->RequiredUnlockableSystem = system;
        // Going to the root first makes the branch's tooltip open anew with the changed
        // requirement.
        game->Click(PlaceOf(Root()));
        ClickBranch();
        EXPECT_TRUE(IsShown(": " + text)) << text;
    }
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(Gold(), 500);
}

TEST_F(TreeTest, NodesCatchUpWithGoldThatCameWhileTheyWereParked) {
    RedefineBranch();
    Unlock("Skills");
    Press("ClickedOnButton", {"Skills"});
    Give(Currencies::Gold, 100);
    Wait(0.1);
    // While another screen is open the node keeps its old colour, even though the gold would now
    // suffice.
    EXPECT_EQ(View().GetNodeShapeImage(Branch())->color, Branch()->UnavailableShapeColor);

    Press("ClickedOnButton", {"Tree"});
    EXPECT_EQ(View().GetNodeShapeImage(Branch())->color, Branch()->AvailableShapeColor);
    EXPECT_TRUE(View().GetNodeObject(Branch())->Require<TreeNode>().PurchasableMark->IsActive());
}

TEST_F(TreeTest, LevelsGrowWhenTheWindowStepsBackAndNeverCoverTheIcons) {
    const Object& node = *View().GetNodeObject(Root());
    const auto rectOf = [&](std::string_view part) { return node.Find(part)->WorldRect(); };
    // The level's height beside the node's.
    const auto relativeSize = [&] { return rectOf("NodeShape/Level").Size().y / rectOf("NodeShape").Size().y; };
    const float near = relativeSize();

    // The pointer is put over the middle of the window before the wheel is turned.
    game->Point(View().Owner().Parent()->WorldRect().Center());
    // First all the way out, then all the way in. Twenty notches are meant to reach the end of the
    // zoom either way.
    for (const float notch : {-1.0f, 1.0f}) {
        for (int i = 0; i < 20; ++i) game->Scroll(notch);
        Wait(0.5);
        EXPECT_LT(rectOf("NodeShape/Level").max.y, rectOf("NodeIcon").min.y);
        if (notch < 0) {
            EXPECT_LT(View().Owner().Scale().x, 0.8f);
            // Both parts shrink with the zoom, so only their ratio tells that the level has grown
            // beside its node.
            EXPECT_GT(relativeSize(), 1.2f * near);
        }
    }
    EXPECT_NEAR(relativeSize(), near, 1e-4f);
}

TEST_F(TreeTest, TheWindowFollowsTheGrowingTreeUntilThePlayerChoosesAView) {
    const Rect window = View().Owner().Parent()->WorldRect();
    const auto comeBack = [&] {
        Press("ClickedOnButton", {"Skills"});
        Press("ClickedOnButton", {"Tree"});
    };
    Unlock("Skills");
    // Gold is no limit here, so each visit can buy a level of every accessible node that has its
    // requirements met.
    Give(Currencies::Gold, 1e100);
    for (int visit = 0; visit < 12; ++visit) {
        for (const TreeNodeInfo* node : Rules().GetAccessibleNodes())
            if (Rules().IsPurchasable(node)) Rules().TryPurchase(node);
        comeBack();
        std::vector<const TreeNodeInfo*> onSale = Rules().GetAccessibleNodes();
        std::erase_if(onSale, [&](const TreeNodeInfo* node) { return !Rules().IsPurchasable(node); });
        // After each return at least one node that can be bought must lie in the window, unless
        // none is left.
        EXPECT_TRUE(onSale.empty() ||
                    std::ranges::any_of(onSale, [&](auto* node) { return window.Contains(PlaceOf(node)); }));
    }
    const Vec2 opening = PlaceOf(Root());
    game->Drag(window.Center(), window.Center() - Vec2{200, 0});
    const Vec2 chosen = PlaceOf(Root());
    // The drag must have moved the tree, or the last check would prove nothing.
    EXPECT_NE(chosen, opening);
    comeBack();
    // Once the player has dragged the view, coming back must no longer move it.
    EXPECT_EQ(PlaceOf(Root()), chosen);
}

TEST_F(TreeTest, EveryNodeHasATooltipThatFitsAndIsShownOnceItsNeighbourIsOwned) {
    // With the last stage reached and every system unlocked, the descriptions are measured without
    // missing requirements.
    Player().MonstersLevel_MaxReached = Balance::MaxMonstersLevelInGame;
    for (auto& [system, isUnlocked] : Player().UnlockedSystems) isUnlocked = true;
    for (const TreeNodeInfo& node : DatabaseManager::MainTree->TreeNodes) {
        View().tooltip->ShowTooltip(&node, {0, 0}, 0);
        EXPECT_TRUE(View().tooltip->DescriptionText->Fits()) << node.NodeID();
        // A connection listed on one side only would leave a node that does not appear when its
        // neighbour is bought.
        for (const TreeNodeInfo* neighbour : node.GetAllConnectedNodes())
            EXPECT_THAT(neighbour->GetAllConnectedNodes(), testing::Contains(&node)) << node.NodeID();
    }
}

TEST_F(TreeTest, ATooltipStaysWithinItsLimits) {
    TooltipController& tooltip = *View().tooltip;
    const Vec2 half = tooltip.TooltipBackground->Owner().Size() * 0.5f;
    // The gap is half of the 100 passed below. The tooltip sits 50 above its node, or 50 below
    // when there is no room above, as at y = 300. Sideways its edges stay between -950 and 500: at
    // x = 480 its centre moves left until the right edge is at 500.
    const std::pair<Vec2, Vec2> cases[] = {
        {{0, 0}, {0, 50 + half.y}},
        {{0, 300}, {0, 250 - half.y}},
        {{480, 0}, {500 - half.x, 50 + half.y}},
        {{-900, 0}, {-950 + half.x, 50 + half.y}},
    };
    for (const auto& [node, expected] : cases) {
        tooltip.ShowTooltip(Root(), node, 100);
        EXPECT_LT(Distance(Tooltip().Position(), expected), 0.01f) << node.x << ", " << node.y;
    }
}

TEST_F(TreeTest, ATooltipThatIsLeftWhilePoppingInLeavesNothingRunning) {
    // Counted before the tooltip opens, since other tweens may be running already.
    const int tweens = Tween::Count();
    game->Point(PlaceOf(Branch()));
    // Short enough to leave while the tooltip is still growing.
    Wait(0.12);
    EXPECT_TRUE(Tooltip().IsActive());
    game->Point({-800, 200});
    Wait(1);
    EXPECT_FALSE(Tooltip().IsActive());
    EXPECT_EQ(Tween::Count(), tweens);
}

TEST_F(MobileTreeTest, ATapOpensTheTooltipAndOnlyItsButtonBuys) {
    const StatTotals before;
    BuyBranch();
    // The tap on the node has only opened the tooltip, although the gold for a level is there.
    EXPECT_EQ(Level(), 0);
    Press("OnPurchaseButtonClicked");
    EXPECT_THAT(before.Changed(), ElementsAre(Branch()->NodeStat[0]->VariableName));
    EXPECT_TRUE(IsShown("1 / "));
    // The gold was enough for one level, so the button goes dead after the purchase.
    EXPECT_FALSE(CanPress("OnPurchaseButtonClicked"));
    ExpectBoughtStatsToOutlastARestart();
}

TEST_F(MobileTreeTest, OnlyATapElsewhereClosesTheTooltip) {
    ClickBranch();
    // The order matters, as the tooltip stays open from tap to tap: on itself, then on another
    // node, and last on empty ground, which closes it.
    const std::pair<Vec2, bool> taps[] = {{Tooltip().Position(), true}, {PlaceOf(Root()), true}, {{-850, 250}, false}};
    for (const auto& [place, staysOpen] : taps) {
        game->Click(place);
        Wait(0.6);
        EXPECT_EQ(Tooltip().IsActive(), staysOpen) << place.x << ", " << place.y;
    }
}

}  // namespace
