#include "progression/tree/tree_foliage.h"

#include "engine/scene/registry.h"
#include "progression/tree/tree_creator.h"

REGISTER_COMPONENT(TreeFoliage);

namespace {

constexpr std::size_t kLinksPerLantern = 5;
constexpr float kSteepestLanternSlope = 0.35f;
constexpr float kBranchReach = 300;  // from a link's middle to beyond its ends

}  // namespace

void TreeFoliage::Draw(DrawList& list) {
    const TreeCreator& tree = Owner().Require<TreeCreator>();
    if (!tree.nodesParent || !tree.linksParent || tree.nodesParent->Children().empty()) return;
    DrawCrown(list, tree.nodesParent->Children());
    std::size_t number = 0;
    for (const Object* link : tree.linksParent->Children()) DrawBranch(list, *link, ++number % kLinksPerLantern == 0);
}

void TreeFoliage::DrawCrown(DrawList& list, const std::vector<Object*>& nodes) const {
    for (const SpriteRef clump : leaves) {
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            if (!nodes[i]->IsActiveSelf()) continue;
            const Affine mirroredInTurn{.xAxis = {i % 2 ? 1 : -1, 0}};
            list.AddSprite(clump, nodes[i]->DrawTransform() * mirroredInTurn, color);
        }
    }
    list.AddSprite(trunk, nodes.front()->DrawTransform(), color);
}

// A link's children are the straight pieces of its curve. Its ends lie under the nodes.
void TreeFoliage::DrawBranch(DrawList& list, const Object& link, bool mayHoldLantern) {
    const std::vector<Object*>& pieces = link.Children();
    if (!link.IsActiveSelf() || pieces.empty()) return;
    const Affine middle = pieces[pieces.size() / 2]->DrawTransform();
    const float zoom = Length(middle.xAxis);
    if (!list.IsVisible({middle.origin - kBranchReach * zoom, middle.origin + kBranchReach * zoom})) return;

    if (mayHoldLantern && std::abs(middle.xAxis.y) < kSteepestLanternSlope * zoom) {
        list.AddSprite(lantern, {.xAxis = {zoom, 0}, .yAxis = {0, zoom}, .origin = middle.origin}, color);
    }
    list.AddSprite(sprig, middle, color);
    branch_.clear();
    for (const Object* piece : pieces) branch_.push_back({piece->DrawTransform().origin, bark.Size().y * zoom, color});
    list.AddStrip(bark, branch_);
}
