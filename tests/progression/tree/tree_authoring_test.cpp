/*
 * Drives the tree editor on a small tree of three nodes: building and clearing it, centring it,
 * and following edits to the node data. The tests change the node records and send the
 * notifications by hand. The view then either moves its objects at once or waits for a delayed
 * sync, which needs Tick to pass the time. Object counts are compared before and after to show
 * that nothing is left behind or made twice.
 */
#include "progression/tree/tree_authoring.h"

#include "engine/core/log.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/ui_line_renderer.h"
#include "support/scene_test.h"

namespace {

class TreeAuthoringTest : public SceneTest {
protected:
    TreeAuthoringTest() {
        // The view is created inactive so that this flag is already set when it wakes up.
        view.isAuthoring = true;
        view.Owner().SetActive(true);
    }

    // Three nodes in a row; the first two list each other.
    static TreeInfo& LoadTree() {
        TreeInfo& tree = Records<TreeInfo>::Load("MainTree", ParseData(R"({"TreeNodes": [
            {"nodeID": "a", "NodeName": "a", "NodeConnections": [{"targetNode": "b", "curveAmount": 2}]},
            {"nodeID": "b", "NodeName": "b", "Position": [100, 0],
             "NodeConnections": [{"targetNode": "a", "curveAmount": 7}, {"targetNode": "c"}]},
            {"nodeID": "c", "NodeName": "c", "Position": [200, 0]}]})",
                                                                       "tree"));
        tree.LinkNodes();
        return tree;
    }

    float XOf(const TreeNodeInfo& node) const { return view.GetNodeObject(&node)->LocalPosition().x; }
    // The scene's clock moves on first, then the editor update sees the new time and may run a
    // sync that is due.
    void Tick(float seconds) {
        scene.RunFrame(seconds);
        authoring.EditorUpdate();
    }

    // Members are initialised in this order: the records must be loaded and linked before the view
    // is built from them.
    TreeInfo& tree = LoadTree();
    TreeNodeInfo &a = tree.TreeNodes[0], &b = tree.TreeNodes[1], &c = tree.TreeNodes[2];
    Object& canvas = Make(R"({"Canvas": {}, "children": [
        {"include": "templates/tree/view", "active": false, "TreeAuthoring": {}}]})");
    TreeCreator& view = canvas.At("TreeView").Require<TreeCreator>();
    TreeAuthoring& authoring = view.Owner().Require<TreeAuthoring>();
};

TEST_F(TreeAuthoringTest, BuildsOneLinkForEachPairFromItsFirstConnection) {
    const int objects = scene.ObjectCount();
    authoring.ClearTree();
    EXPECT_EQ(view.GetNodeObject(&a), nullptr);
    authoring.CreateTree();
    authoring.ManualSync();
    EXPECT_EQ(scene.ObjectCount(), objects);
    // Three connections join only two pairs of nodes, as the first two nodes list each other. The
    // curve comes from the first node's 2, not the second's 7, and the link holds it with its sign
    // turned.
    EXPECT_EQ(view.linksParent->Children().size(), 2u);
    EXPECT_EQ(view.GetLink(&b, &a)->Owner().name, "Link_a_to_b");
    EXPECT_EQ(view.GetLink(&b, &a)->CurveAmount(), -2);

    // The nodes stand at 0, 100 and 200. Centring takes away the middle, 100, which puts the first
    // at -100.
    EXPECT_EQ(XOf(a), -100);
    authoring.UncenterTree();
    EXPECT_EQ(XOf(a), 0);
    authoring.CenterTree();
    EXPECT_EQ(XOf(a), -100);
}

TEST_F(TreeAuthoringTest, FindsItsObjectsAgainAfterBeingHidden) {
    const Handle<Object> node = view.GetNodeObject(&a);
    const int objects = scene.ObjectCount();
    view.Owner().SetActive(false);
    view.Owner().SetActive(true);
    // The lookup must lead to the same object as before, and the count below shows that no second
    // set was built.
    EXPECT_EQ(view.GetNodeObject(&a), node.Get());
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(TreeAuthoringTest, AFaultyConfigurationChangesNothing) {
    const Log::Capture log;
    const int objects = scene.ObjectCount();
    // The link template has no node shape. The unchanged count shows that the old tree survives
    // the refused build.
    view.nodeTemplate = TemplateRef("tree/link");
    authoring.CreateTree();
    EXPECT_TRUE(log.Contains("NodeShape"));
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(TreeAuthoringTest, ABurstOfEditsIsTimedFromItsFirstAndALaterEditPutsItOff) {
    authoring.SetSyncDelay(0.3f);
    // In the first round the second edit comes after 0.05 s, belongs to the burst and leaves the
    // sync due at 0.3 s. In the second it comes after 0.2 s and starts the delay anew, so 0.32 s
    // is too early and the old place still shows.
    for (const auto& [pause, isStillPending] : {std::pair{0.05f, false}, {0.2f, true}}) {
        c.Position.x += 200;
        c.NotifyPositionChanged();
        Tick(pause);
        c.NotifyConnectionsChanged();
        Tick(0.32f - pause);
        EXPECT_EQ(authoring.IsSyncPending(), isStillPending);
        // The node is now at 400 and the middle at 200, hence 200. After the second round it is
        // 600 - 300 = 300.
        EXPECT_EQ(XOf(c), 200);
    }
    Tick(0.2f);
    EXPECT_EQ(XOf(c), 300);
}

TEST_F(TreeAuthoringTest, AnUncentredTreeMovesOneNodeAndItsLinksAtOnce) {
    // In a centred tree one moved node can shift the middle and with it the others. Without
    // centring the rest can stay, so no sync is needed.
    authoring.SetAutoCenterTree(false);
    authoring.UncenterTree();
    c.Position.x = 900;
    c.NotifyPositionChanged();
    EXPECT_FALSE(authoring.IsSyncPending());
    EXPECT_EQ(XOf(c), 900);
    EXPECT_GT(view.GetLink(&b, &c)->Owner().Children().back()->LocalPosition().x, 800);
}

}  // namespace
