#include "progression/tree/tree_foliage.h"

#include <algorithm>
#include <optional>

#include <glm/common.hpp>

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "progression/tree/tree_creator.h"

REGISTER_COMPONENT(TreeFoliage);

namespace {

constexpr std::size_t kLinksPerLantern = 4;
constexpr float kSteepestLanternSlope = 0.35f;
constexpr Vec2 kLanternFlame{0, -80};  // from its hook
constexpr float kLanternRoom = 88;
constexpr float kJointsShowFromZoom = 0.75f;
constexpr float kBranchReach = 300;  // from a link's middle to beyond its ends

// A link's children are the straight pieces of its curve. Nothing for a link that cannot be seen.
std::optional<Affine> MiddleOf(const Object& link, const DrawList& list) {
    if (!link.IsActiveSelf() || link.Children().empty()) return std::nullopt;
    const Affine middle = link.Children()[link.Children().size() / 2]->DrawTransform();
    if (!list.IsVisible(middle.Bounds({Vec2(-kBranchReach), Vec2(kBranchReach)}))) return std::nullopt;
    return middle;
}

}  // namespace

void TreeFoliage::Draw(DrawList& list) {
    const TreeCreator& tree = Owner().Require<TreeCreator>();
    if (!tree.nodesParent || !tree.linksParent || tree.nodesParent->Children().empty()) return;
    const std::vector<Object*>& nodes = tree.nodesParent->Children();
    const std::vector<Object*>& links = tree.linksParent->Children();
    DrawCrown(list, nodes);
    middles_.clear();
    for (const Object* link : links) middles_.push_back(MiddleOf(*link, list));
    for (std::size_t i = 0; i < links.size(); i += kLinksPerLantern) DrawLantern(list, middles_[i], nodes);
    for (std::size_t i = 0; i < links.size(); ++i) DrawBranch(list, *links[i], middles_[i]);
}

// A large tree shows few of its nodes at once: those whose leaves lie out of sight are left out before the leaves of
// each layer are added, as the list would leave out every one of them.
void TreeFoliage::DrawCrown(DrawList& list, const std::vector<Object*>& nodes) {
    const Rect reach = CrownReach();
    crowns_.clear();
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        if (!nodes[i]->IsActiveSelf()) continue;
        const Affine mirroredInTurn{.xAxis = {i % 2 ? 1 : -1, 0}};
        const Affine place = nodes[i]->DrawTransform() * mirroredInTurn;
        if (list.IsVisible(place.Bounds(reach))) crowns_.push_back(place);
    }
    for (const SpriteRef clump : leaves) {
        for (const Affine& place : crowns_) list.AddSprite(clump, place, color);
    }
    list.AddSprite(trunk, nodes.front()->DrawTransform(), color);
}

// All the clumps of leaves around a node, and a unit more, so that rounding cannot leave out a clump that shows.
Rect TreeFoliage::CrownReach() const {
    Rect reach{Vec2(0), Vec2(0)};
    for (const SpriteRef clump : leaves) {
        if (clump) reach = {glm::min(reach.min, clump.Bounds().min), glm::max(reach.max, clump.Bounds().max)};
    }
    return {reach.min - 1.0f, reach.max + 1.0f};
}

void TreeFoliage::DrawLantern(DrawList& list, const std::optional<Affine>& hook,
                              const std::vector<Object*>& nodes) const {
    if (!hook) return;
    const float zoom = Length(hook->xAxis);
    const auto isInTheWay = [&](const Object* node) {
        return Distance(node->Position(), hook->origin + kLanternFlame * zoom) < kLanternRoom * zoom;
    };
    if (std::abs(hook->xAxis.y) > kSteepestLanternSlope * zoom || std::ranges::any_of(nodes, isInTheWay)) return;
    list.AddSprite(lantern, {.xAxis = {zoom, 0}, .yAxis = {0, zoom}, .origin = hook->origin}, color);
}

// The bark stops half a piece short of each end, which lies under a node.
void TreeFoliage::DrawBranch(DrawList& list, const Object& link, const std::optional<Affine>& middle) {
    if (!middle) return;
    const float zoom = Length(middle->xAxis);
    const float thickness = bark.Size().y * zoom;
    list.AddSprite(sprig, *middle, color);
    branch_.clear();
    for (const Object* piece : link.Children()) branch_.push_back({piece->DrawTransform().origin, thickness, color});
    list.AddStrip(bark, branch_);
    if (zoom >= kJointsShowFromZoom) FillJoints(list, *link.Children().front(), zoom);
}

// Straight pieces gape on the outside of a bend; the same line in one piece shows through there.
void TreeFoliage::FillJoints(DrawList& list, const Object& piece, float zoom) {
    const Image& look = piece.Require<Image>();
    for (StripPoint& point : branch_) point = {point.position, piece.Size().y * zoom, look.color};
    list.AddStrip(look.sprite, branch_);
}
