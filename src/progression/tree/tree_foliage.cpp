#include "progression/tree/tree_foliage.h"

#include <algorithm>
#include <optional>
#include <span>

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
    if (IsAsDrawn(nodes, links) && list.AddAgain(drawn_)) return;
    const DrawList::Mark mark = list.Here();
    joints_.clear();
    DrawAnew(list, nodes, links);
    Remember(nodes, links);
    list.Record(mark, drawn_);
}

void TreeFoliage::OnDisable() {
    Unwatch();
    drawn_.Forget();
}

TreeFoliage::Source TreeFoliage::SourceOf(Object* object) {
    const std::vector<Object*>& pieces = object->Children();
    return {object, pieces.empty() ? nullptr : pieces.front(), pieces.size(), object->IsActiveSelf()};
}

bool TreeFoliage::IsTheSame(const Source& source, const Object* object) {
    const std::vector<Object*>& pieces = object->Children();
    return source.object.Get() == object && source.pieces == pieces.size() &&
           source.firstPiece.Get() == (pieces.empty() ? nullptr : pieces.front());
}

// Nothing in the tree moves in fixed steps, so where it is drawn is where it is, and a change of place is counted.
bool TreeFoliage::IsAsDrawn(const std::vector<Object*>& nodes, const std::vector<Object*>& links) const {
    if (!drawn_.IsKept() || Object::WatchedPlaceChanges() != placeChanges_ || color != drawnColor_) return false;
    if (Object::HierarchyChanges() != hierarchyChanges_ && !IsSameHierarchy(nodes, links)) return false;
    return std::ranges::all_of(joints_, [](const Joint& joint) {
        const Image* look = joint.look.Get();
        return look && look->color == joint.color && look->sprite == joint.sprite;
    });
}

// Looked into only when objects somewhere have come, gone or been switched on or off.
bool TreeFoliage::IsSameHierarchy(const std::vector<Object*>& nodes, const std::vector<Object*>& links) const {
    if (!IsSameTree(nodes, links)) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (sources_[i].isActive != nodes[i]->IsActiveSelf()) return false;
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (sources_[nodes.size() + i].isActive != links[i]->IsActiveSelf()) return false;
    }
    return true;
}

bool TreeFoliage::IsSameTree(const std::vector<Object*>& nodes, const std::vector<Object*>& links) const {
    return sources_.size() == nodes.size() + links.size() &&
           std::ranges::equal(std::span(sources_).first(nodes.size()), nodes, IsTheSame) &&
           std::ranges::equal(std::span(sources_).subspan(nodes.size()), links, IsTheSame);
}

// After the drawing, which has read every place that it watches since it last changed, as the count requires.
void TreeFoliage::Remember(const std::vector<Object*>& nodes, const std::vector<Object*>& links) {
    if (!IsSameTree(nodes, links)) WatchPlaces(nodes, links);
    sources_.clear();
    for (Object* node : nodes) sources_.push_back(SourceOf(node));
    for (Object* link : links) sources_.push_back(SourceOf(link));
    for (const Handle<Object>& object : watched_) {
        if (object) object->ToWorld();
    }
    placeChanges_ = Object::WatchedPlaceChanges();
    hierarchyChanges_ = Object::HierarchyChanges();
    drawnColor_ = color;
}

void TreeFoliage::WatchPlaces(const std::vector<Object*>& nodes, const std::vector<Object*>& links) {
    Unwatch();
    for (Object* node : nodes) watched_.emplace_back(node);
    for (const Object* link : links) watched_.insert(watched_.end(), link->Children().begin(), link->Children().end());
    for (Object* object : watched_) object->WatchPlace();
}

void TreeFoliage::Unwatch() {
    for (const Handle<Object>& object : watched_) {
        if (object) object->UnwatchPlace();
    }
    watched_.clear();
}

void TreeFoliage::DrawAnew(DrawList& list, const std::vector<Object*>& nodes, const std::vector<Object*>& links) {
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
    joints_.push_back({&look, look.color, look.sprite});
    for (StripPoint& point : branch_) point = {point.position, piece.Size().y * zoom, look.color};
    list.AddStrip(look.sprite, branch_);
}
