#include "progression/tree/tree_viewport.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/platform/screen.h"
#include "engine/scene/registry.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_state.h"
#include "root/build_settings.h"

REGISTER_COMPONENT(TreeViewport);

namespace {

constexpr std::string_view kLevelPath = "NodeShape/Level";

// Where the nodes are that have a level on sale, the affordable ones first.
std::vector<Vec2> PlacesOfOpenNodes(const Object& tree) {
    const auto& rules = tree.Require<TreeState>();
    std::vector<const TreeNodeInfo*> nodes = rules.GetAccessibleNodes();
    std::erase_if(nodes, [&](const TreeNodeInfo* node) {
        return rules.GetNodeLevel(node) >= node->NodeMaxLevel || !TreeState::AreRequirementsMet(node);
    });
    std::ranges::stable_partition(nodes, [&](const TreeNodeInfo* node) { return rules.IsPurchasable(node); });

    std::vector<Vec2> places;
    for (const TreeNodeInfo* node : nodes) {
        if (const Object* object = tree.Require<TreeCreator>().GetNodeObject(node))
            places.push_back(object->LocalPosition());
    }
    return places;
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
    const std::vector<Object*>& nodes = tree.nodesParent->Children();
    if (nodes.empty()) return;
    reach_ = tree.NodeBounds().max;
    firstNode_ = nodes.front()->LocalPosition();
    SetRestingView(firstNodePlace - firstNode_, 1);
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

void TreeViewport::FrameOpenNodes() {
    const std::vector<Vec2> places = PlacesOfOpenNodes(*target);
    if (places.empty()) return;
    const Vec2 room = Owner().WorldRect().Size() - 2.0f * margin;
    const float leastZoom = BuildSettings::current.isMobile ? minRestingZoomOnMobile : minRestingZoom;
    const Rect nodes = BoundsOfAllThatFit(places, room / leastZoom);
    const Vec2 fit = room / glm::max(nodes.Size(), room);
    const float zoom = std::min(fit.x, fit.y);

    const Vec2 lowest = -0.5f * room - nodes.min * zoom;
    const Vec2 highest = 0.5f * room - nodes.max * zoom;
    SetRestingView(glm::min(glm::max(firstNodePlace - firstNode_ * zoom, lowest), highest), zoom);
}

// Zooming moves the tree too, and a drag of no length brings it back within the limits.
void TreeViewport::OnScroll(const PointerEvent& event) {
    ZoomContent::OnScroll(event);
    OnDrag({.position = event.position, .delta = {0, 0}});
}

void TreeViewport::OnDrag(const PointerEvent& event) {
    maxOffsetX = reach_.x * target->Scale().x;
    maxOffsetY = reach_.y * target->Scale().y;
    ZoomContent::OnDrag(event);
}
