#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "engine/platform/screen.h"
#include "engine/text/text_block.h"
#include "engine/ui/label.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_state.h"
#include "progression/tree/tree_viewport.h"
#include "rules/database_manager.h"
#include "support/game_test.h"

namespace {

// What a player reads on a node at 1080 pixels of height; a smaller screen scales it.
constexpr float kLeastIconPixels = 40;
constexpr float kLeastLevelPixels = 15;

struct Screenful {
    const char* name;
    int width, height;
    bool isMobile;
};

// Two desktop windows and five phones, from the 16:9 of a small one to the tall ones.
constexpr Screenful kScreens[] = {
    {"Desktop1920x1080", 1920, 1080, false}, {"Desktop1280x720", 1280, 720, false},
    {"Phone2400x1080", 2400, 1080, true},    {"Phone2340x1080", 2340, 1080, true},
    {"Phone2532x1170", 2532, 1170, true},    {"Phone2796x1290", 2796, 1290, true},
    {"Phone1600x720", 1600, 720, true},
};

// The tree tab at one screen size, on a tree grown the way a player grows it: every node on sale is bought, round
// after round, and each round reveals the next ring.
class TreeWindowTest : public GameTest, public testing::WithParamInterface<Screenful> {
protected:
    void SetUp() override {
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.isMobile = GetParam().isMobile;
        GameTest::SetUp();
        Unlock("Skills");
        Unlock("Tree");
    }

    TreeCreator& View() { return game->GetScene().Find("TreeView")->Require<TreeCreator>(); }
    TreeState& Rules() { return View().Owner().Require<TreeState>(); }
    TreeViewport& Window() { return View().Owner().Parent()->Require<TreeViewport>(); }
    Rect WindowRect() { return Window().Owner().WorldRect(); }
    // How many pixels a unit of the world takes, against a screen 1080 pixels high.
    static float Pixels(float units) { return units * Screen::PixelsPerUnit() * 1080 / Screen::Size().y; }

    void Grow(int rounds) {
        HeadlessGame::JumpToStage(40);
        for (auto& [system, isUnlocked] : Player().UnlockedSystems) isUnlocked = true;
        for (int round = 0; round < rounds; ++round) {
            for (const TreeNodeInfo* node : OnSale()) Rules().SetNodeLevel(node, Rules().GetNodeLevel(node) + 1);
        }
        ComeBack();
    }
    std::vector<const TreeNodeInfo*> OnSale() {
        std::vector<const TreeNodeInfo*> nodes = Rules().GetAccessibleNodes();
        std::erase_if(nodes, [&](const TreeNodeInfo* node) {
            return Rules().GetNodeLevel(node) >= node->NodeMaxLevel || !TreeState::AreRequirementsMet(node);
        });
        return nodes;
    }
    void ComeBack() {
        Press("ClickedOnButton", {"Skills"});
        Press("ClickedOnButton", {"Tree"});
    }

    std::vector<const Object*> ShownNodes() {
        std::vector<const Object*> nodes;
        for (const Object* node : View().nodesParent->Children())
            if (node->IsActiveSelf()) nodes.push_back(node);
        return nodes;
    }
    Rect ShownBounds() {
        const std::vector<const Object*> nodes = ShownNodes();
        Rect bounds{nodes.front()->Position(), nodes.front()->Position()};
        for (const Object* node : nodes)
            bounds = {glm::min(bounds.min, node->Position()), glm::max(bounds.max, node->Position())};
        return bounds;
    }
    // A node's shape and its level beneath it.
    static Rect Whole(const Object& node) {
        const Rect shape = node.Find("NodeShape")->WorldRect(), level = node.Find("NodeShape/Level")->WorldRect();
        return {glm::min(shape.min, level.min), glm::max(shape.max, level.max)};
    }
    bool IsWhollyInside(const Object& node) {
        const Rect whole = Whole(node), window = WindowRect();
        return window.Contains(whole.min) && window.Contains(whole.max);
    }
    float Zoom() { return View().Owner().Scale().x; }
    void ZoomAllTheWay(float notch) {
        game->Point(WindowRect().Center());
        for (int i = 0; i < 30; ++i) game->Scroll(notch);
        Wait(0.1);
    }
};

TEST_P(TreeWindowTest, AtItsLeastZoomEveryIconAndLevelReadsWell) {
    Grow(6);
    ZoomAllTheWay(-1);
    EXPECT_FLOAT_EQ(Zoom(), Window().minZoom);
    for (const Object* node : ShownNodes()) {
        // A node at its maximum level shrinks its icon, and only its icon, to tell that it is done.
        const Object& icon = *node->Find("NodeIcon");
        const Vec2 drawn = icon.WorldRect().Size();
        EXPECT_GE(Pixels(std::max(drawn.x, drawn.y)), kLeastIconPixels * icon.Scale().x - 1) << node->name;

        const Label& level = node->Find("NodeShape/Level/Text")->Require<Label>();
        TextBlock block;
        block.Set(level.Text(), level.style, level.Owner().LocalRect());
        const float em = block.Layout().size * Length(level.Owner().ToWorld().xAxis);
        EXPECT_GE(Pixels(em), kLeastLevelPixels) << node->name << " " << level.PlainText();
    }
}

TEST_P(TreeWindowTest, ItOpensOnWhatCanBeBoughtNextAndFillsTheWindow) {
    int grown = 0;
    for (const int rounds : {0, 2, 3, 3}) {
        Grow(rounds);
        SCOPED_TRACE(grown += rounds);
        const auto isFramed = [&](const TreeNodeInfo* node) { return IsWhollyInside(*View().GetNodeObject(node)); };
        ASSERT_THAT(OnSale(), testing::Not(testing::IsEmpty()));
        EXPECT_TRUE(std::ranges::any_of(OnSale(), isFramed));

        // Beyond the outermost nodes in sight, no more than the margin and the ground are shown.
        const Rect nodes = ShownBounds();
        const Rect window = WindowRect();
        const Vec2 margin = Window().margin + Vec2{1, 1};
        const Vec2 ground{0, Window().groundHeight * Zoom()};
        for (int axis = 0; axis < 2; ++axis) {
            if (nodes.Size()[axis] + ground[axis] < window.Size()[axis]) continue;
            EXPECT_LE(nodes.min[axis] - ground[axis], window.min[axis] + margin[axis]) << axis;
            EXPECT_GE(nodes.max[axis], window.max[axis] - margin[axis]) << axis;
        }
    }
}

TEST_P(TreeWindowTest, WithNothingLeftOnSaleItOpensOnTheOutermostPurchase) {
    Grow(40);
    ASSERT_THAT(OnSale(), testing::IsEmpty());
    const Vec2 root = View().nodesParent->Children().front()->Position();
    std::vector<const Object*> nodes = ShownNodes();
    std::erase_if(nodes,
                  [&](const Object* node) { return !Rules().IsNodeUnlocked(View().GetNodeInfoFromObject(node)); });
    const Object* outermost = *std::ranges::max_element(
        nodes, std::less{}, [&](const Object* node) { return glm::distance(node->Position(), root); });
    EXPECT_TRUE(IsWhollyInside(*outermost)) << outermost->name;
}

// A drag reaches every node in sight; the wheel zooms within its limits on a desktop, and a phone has one zoom.
TEST_P(TreeWindowTest, DraggingAndTheWheelReachEverythingAndTheResetBringsBackTheOpening) {
    Grow(6);
    const float opening = Zoom();
    const Vec2 openingPlace = View().Owner().LocalPosition();
    const Rect window = WindowRect();
    for (const float notch : {1.0f, -1.0f}) {
        ZoomAllTheWay(notch);
        const float expected = GetParam().isMobile ? opening : notch > 0 ? Window().maxZoom : Window().minZoom;
        EXPECT_FLOAT_EQ(Zoom(), expected);
        for (const Vec2& side : {Vec2{1, 1}, Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}}) {
            for (int i = 0; i < 12; ++i) game->Drag(window.Center(), window.Center() + side * 380.0f);
            // The tree's far corner has come into the window.
            const Rect nodes = ShownBounds();
            EXPECT_TRUE(
                window.Contains({side.x > 0 ? nodes.min.x : nodes.max.x, side.y > 0 ? nodes.min.y : nodes.max.y}));
        }
    }
    Press("ResetPanZoom");
    EXPECT_FLOAT_EQ(Zoom(), opening);
    EXPECT_LT(glm::distance(View().Owner().LocalPosition(), openingPlace), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TreeWindowTest, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
