#include "progression/tree/tree_viewport.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <tuple>

#include "engine/platform/screen.h"
#include "engine/scene/registry.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_state.h"
#include "root/build_settings.h"
#include "rules/definitions/tree_info.h"

REGISTER_COMPONENT(TreeViewport);

namespace {

constexpr std::string_view kLevelPath = "NodeShape/Level";
// What a node covers around its centre, unzoomed: its shape, and below it the level at its largest.
constexpr Rect kNodeCover{{-42, -80}, {42, 42}};
constexpr float kShiftStep = 2;

// Along one axis: within [low, high], the place nearest to the given one at which the fewest of the centres (at the
// place 0) have their cover cut by an edge at ±edge.
float LeastCutting(const std::vector<float>& centres, float place, float low, float high, float edge, float before,
                   float after) {
    const auto cuts = [&](float at) {
        return std::ranges::count_if(centres, [&](float centre) {
            const float from = centre + at - before, to = centre + at + after;
            return (from < -edge && -edge < to) || (from < edge && edge < to);
        });
    };
    float best = place;
    auto fewest = cuts(place);
    for (float shift = kShiftStep; fewest > 0 && (place - shift >= low || place + shift <= high); shift += kShiftStep) {
        for (const float at : {place - shift, place + shift}) {
            if (at < low || at > high) continue;
            const auto count = cuts(at);
            if (count < fewest) std::tie(best, fewest) = std::pair{at, count};
        }
    }
    return best;
}

std::vector<Vec2> PlacesOf(const TreeCreator& tree, const std::vector<const TreeNodeInfo*>& nodes) {
    std::vector<Vec2> places;
    for (const TreeNodeInfo* node : nodes) {
        if (const Object* object = tree.GetNodeObject(node)) places.push_back(object->LocalPosition());
    }
    return places;
}

// The nodes that have a level on sale, the affordable ones first.
std::vector<const TreeNodeInfo*> OpenNodes(const TreeState& rules) {
    std::vector<const TreeNodeInfo*> nodes = rules.GetAccessibleNodes();
    std::erase_if(nodes, [&](const TreeNodeInfo* node) {
        return rules.GetNodeLevel(node) >= node->NodeMaxLevel || !TreeState::AreRequirementsMet(node);
    });
    std::ranges::stable_partition(nodes, [&](const TreeNodeInfo* node) { return rules.IsPurchasable(node); });
    return nodes;
}

// The owned nodes, those farthest from the root first: the tree grows outwards, so the last purchases lie there.
std::vector<Vec2> PlacesOfOutermostOwned(const TreeCreator& tree, const TreeState& rules) {
    std::vector<const TreeNodeInfo*> owned;
    for (const TreeNodeInfo& node : tree.treeAsset->TreeNodes)
        if (rules.IsNodeUnlocked(&node)) owned.push_back(&node);
    std::vector<Vec2> places = PlacesOf(tree, owned);
    if (places.empty()) return places;
    const Vec2 first = tree.nodesParent->Children().front()->LocalPosition();
    std::ranges::stable_sort(places, std::ranges::greater{}, [&](Vec2 place) { return glm::distance(place, first); });
    return places;
}

std::vector<Vec2> PlacesToFrame(const Object& tree) {
    const auto& view = tree.Require<TreeCreator>();
    const auto& rules = tree.Require<TreeState>();
    std::vector<Vec2> places = PlacesOf(view, OpenNodes(rules));
    return places.empty() ? PlacesOfOutermostOwned(view, rules) : places;
}

Rect BoundsOfShownNodes(const TreeCreator& tree) {
    if (tree.nodesParent->Children().empty()) return {{0, 0}, {0, 0}};
    const Vec2 first = tree.nodesParent->Children().front()->LocalPosition();
    Rect bounds{first, first};
    for (const Object* node : tree.nodesParent->Children()) {
        if (node->IsActiveSelf())
            bounds = {glm::min(bounds.min, node->LocalPosition()), glm::max(bounds.max, node->LocalPosition())};
    }
    return bounds;
}

// Around the first place, and around each later one that does not make it too large.
Rect BoundsOfAllThatFit(const std::vector<Vec2>& places, Vec2 largest) {
    Rect bounds{places.front(), places.front()};
    for (const Vec2& place : places) {
        const Rect wider{glm::min(bounds.min, place), glm::max(bounds.max, place)};
        if (wider.Size().x <= largest.x && wider.Size().y <= largest.y) bounds = wider;
    }
    return bounds;
}

}  // namespace

void TreeViewport::Start() {
    const auto& tree = target->Require<TreeCreator>();
    if (tree.nodesParent->Children().empty()) return;
    if (BuildSettings::current.isMobile) minZoom = maxZoom = restingZoom = zoomOnMobile;
    const Vec2 firstNode = tree.nodesParent->Children().front()->LocalPosition();
    SetRestingView(WithinReach(-firstNode * restingZoom, restingZoom), restingZoom);
}

// Never while the player looks, so that no node moves away under the pointer.
void TreeViewport::LateUpdate() {
    const bool isInSight = Owner().WorldRect().Overlaps(Screen::View());
    if (isInSight && !wasInSight_) FrameOpenNodes();
    wasInSight_ = isInSight;
    if (isInSight) KeepLevelsLegible();
}

void TreeViewport::KeepLevelsLegible() {
    const float zoom = target->Scale().x;
    if (zoom == levelsZoom_ || zoom <= 0) return;
    levelsZoom_ = zoom;
    const float growth = std::clamp(legibleLevelZoom / zoom, 1.0f, std::max(mostLevelGrowth, 1.0f));
    for (Object* node : target->Require<TreeCreator>().nodesParent->Children()) {
        Object* level = node->Find(kLevelPath);
        if (!level) continue;
        if (levelScale_ <= 0) {
            levelScale_ = level->Scale().x;
            levelTop_ = level->LocalPosition().y + 0.5f * level->Size().y * levelScale_;
        }
        const float scale = levelScale_ * growth;
        level->SetScale(scale);
        level->SetLocalPosition({level->LocalPosition().x, levelTop_ - 0.5f * level->Size().y * scale});
    }
}

// Steps back from the resting zoom only as far as the nodes on sale need, and never below the least zoom.
void TreeViewport::FrameOpenNodes() {
    const std::vector<Vec2> places = PlacesToFrame(*target);
    if (places.empty()) return;
    const Vec2 room = Room();
    const Rect nodes = BoundsOfAllThatFit(places, room / minZoom);
    const Vec2 fit = room / glm::max(nodes.Size(), Vec2{1, 1});
    const float zoom = std::clamp(std::min({fit.x, fit.y, restingZoom}), minZoom, maxZoom);
    const Vec2 half = 0.5f * room;
    const Rect reach = Reach(zoom);
    const Rect framing{glm::max(-half - nodes.min * zoom, reach.min), glm::min(half - nodes.max * zoom, reach.max)};
    SetRestingView(UncutPlace(WithinReach(-nodes.Center() * zoom, zoom), framing, zoom), zoom);
}

// Slides the tree, as far as the framing allows, to where the window's edges cut the fewest nodes in sight.
Vec2 TreeViewport::UncutPlace(Vec2 place, Rect allowed, float zoom) const {
    std::array<std::vector<float>, 2> centres;
    for (const Object* node : target->Require<TreeCreator>().nodesParent->Children()) {
        if (!node->IsActiveSelf()) continue;
        for (int axis = 0; axis < 2; ++axis) centres[axis].push_back(node->LocalPosition()[axis] * zoom);
    }
    const Vec2 edge = 0.5f * Owner().Size();
    Vec2 uncut = place;
    for (int axis = 0; axis < 2; ++axis) {
        uncut[axis] = LeastCutting(centres[axis], place[axis], allowed.min[axis], allowed.max[axis], edge[axis],
                                   -kNodeCover.min[axis] * zoom, kNodeCover.max[axis] * zoom);
    }
    return uncut;
}

Vec2 TreeViewport::Room() const {
    return glm::max(Owner().Size() - 2.0f * margin, Vec2{0, 0});
}

// Wherever the tree is wider than the room, its outermost nodes may come no farther in than the room's edges; wherever
// it is narrower, it stays in the middle.
Rect TreeViewport::Reach(float zoom) const {
    Rect extent = BoundsOfShownNodes(target->Require<TreeCreator>());
    extent.min.y -= groundHeight;
    const Vec2 half = 0.5f * Room();
    const Rect reach{half - extent.max * zoom, -half - extent.min * zoom};
    const Vec2 middle = -extent.Center() * zoom;
    return {glm::min(reach.min, middle), glm::max(reach.max, middle)};
}

Vec2 TreeViewport::WithinReach(Vec2 position, float zoom) const {
    const Rect reach = Reach(zoom);
    return glm::clamp(position, reach.min, reach.max);
}

// A phone has no wheel; and zooming moves the tree too, so it is brought back within reach.
void TreeViewport::OnScroll(const PointerEvent& event) {
    if (BuildSettings::current.isMobile) return;
    ZoomContent::OnScroll(event);
    target->SetLocalPosition(WithinReach(target->LocalPosition(), target->Scale().x));
}

void TreeViewport::OnDrag(const PointerEvent& event) {
    target->SetLocalPosition(WithinReach(target->LocalPosition() + event.delta * panSpeed, target->Scale().x));
}
