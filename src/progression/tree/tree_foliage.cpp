#include "progression/tree/tree_foliage.h"

#include <algorithm>
#include <optional>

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
    for (std::size_t i = 0; i < links.size(); i += kLinksPerLantern) DrawLantern(list, *links[i], nodes);
    for (const Object* link : links) DrawBranch(list, *link);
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

void TreeFoliage::DrawLantern(DrawList& list, const Object& link, const std::vector<Object*>& nodes) const {
    const std::optional<Affine> hook = MiddleOf(link, list);
    if (!hook) return;
    const float zoom = Length(hook->xAxis);
    const auto isInTheWay = [&](const Object* node) {
        return Distance(node->Position(), hook->origin + kLanternFlame * zoom) < kLanternRoom * zoom;
    };
    if (std::abs(hook->xAxis.y) > kSteepestLanternSlope * zoom || std::ranges::any_of(nodes, isInTheWay)) return;
    list.AddSprite(lantern, {.xAxis = {zoom, 0}, .yAxis = {0, zoom}, .origin = hook->origin}, color);
}

// The bark stops half a piece short of each end, which lies under a node.
void TreeFoliage::DrawBranch(DrawList& list, const Object& link) {
    const std::optional<Affine> middle = MiddleOf(link, list);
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
