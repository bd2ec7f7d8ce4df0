#include <cstring>
#include <functional>

#include "engine/platform/video.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_foliage.h"
#include "support/game_test.h"
#include "support/late_game.h"

namespace {

// The whole screen, at a quarter of a pixel a unit.
const Rect kView{{-960, -540}, {960, 540}};
constexpr float kPixelsPerUnit = 0.25f;

// A list with an atlas of its own.
struct Drawing {
    Atlas atlas;
    SpriteCache sprites{atlas, kPixelsPerUnit, SpriteCache::Backgrounds::Awaited};
    DrawList list{atlas, sprites};

    // Where each vertex lies and its colour: the texture coordinates are the atlas's.
    std::vector<std::pair<Vec2, Pixel>> Draw(TreeFoliage& foliage) {
        for (bool isLoaded = false; !isLoaded;) {
            list.Begin(kView, kPixelsPerUnit);
            list.SetDepth(0, 0);
            foliage.Draw(list);
            isLoaded = !sprites.HasMissing();
            sprites.LoadMissing();
        }
        list.End();
        std::vector<std::pair<Vec2, Pixel>> drawn;
        for (const DrawList::Vertex& vertex : list.Vertices()) drawn.emplace_back(vertex.position, vertex.color);
        return drawn;
    }
};

// A still tree's leaves and branches are added as they were last drawn. Whatever changes what they are drawn from,
// they must be what a list of another atlas, which they cannot be added again to, is given anew.
class TreeFoliageTest : public GameTest {
protected:
    TreeCreator& View() { return game->GetScene().Find("TreeView")->Require<TreeCreator>(); }
    TreeFoliage& Foliage() { return View().Owner().Require<TreeFoliage>(); }
    // Near the middle of the screen, so that what is drawn of it shows.
    Object& ShownNode() {
        return InSight(View().nodesParent->Children(), [](Object& node) { return &node; });
    }
    // With the joints that a branch shows up close.
    Object& ShownLink() {
        return InSight(View().linksParent->Children(), [](Object& link) {
            return link.Children().empty() ? nullptr : link.Children()[link.Children().size() / 2];
        });
    }
    Object& InSight(const std::vector<Object*>& objects, const std::function<Object*(Object&)>& placeOf) {
        for (Object* object : objects) {
            const Object* place = placeOf(*object);
            if (object->IsActiveSelf() && place && Rect{{-400, -300}, {400, 300}}.Contains(place->Position()))
                return *object;
        }
        throw std::runtime_error("nothing of the tree is in sight");
    }

    const Video video{Video::Output::Offscreen};
};

TEST_F(TreeFoliageTest, ATreeDrawnAsBeforeIsTheTreeDrawnAnew) {
    LateGame::Advance(*game);
    Press("ClickedOnButton", {"Skills"});
    Press("ClickedOnButton", {"Tree"});
    Object& tree = View().Owner();
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"a node moved",
         [&] {
             ShownNode().SetLocalPosition(ShownNode().LocalPosition() + Vec2{40, -30});
         }},
        {"a node hidden", [&] { ShownNode().SetActive(false); }},
        {"a link hidden", [&] { ShownLink().SetActive(false); }},
        {"a joint recoloured",
         [&] {
             ShownLink().Children().front()->Require<Image>().color = {1, 0, 0, 1};
         }},
        {"a piece moved",
         [&] {
             ShownLink().Children()[1]->SetLocalPosition({5, 5});
         }},
        {"the tree moved",
         [&] {
             tree.SetLocalPosition(tree.LocalPosition() + Vec2{25, 10});
         }},
        {"the tree zoomed", [&] { tree.SetScale(tree.Scale() * 1.5f); }},
        {"the foliage tinted",
         [&] {
             Foliage().color = {1, 0.5f, 0.25f, 0.5f};
         }},
    };
    Drawing kept, anew;
    for (const auto& [name, change] : changes) {
        kept.Draw(Foliage());
        change();
        const auto drawn = kept.Draw(Foliage());
        ASSERT_FALSE(drawn.empty());
        EXPECT_TRUE(drawn == anew.Draw(Foliage())) << name;
    }
}

}  // namespace
