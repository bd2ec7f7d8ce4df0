/*
 * Lays thin images end to end along the points that LinkCurve yields between two nodes. SetupLine
 * stores the ends, and CreateLine turns them into points in this object's own space;
 * CreateLineSegments then reuses the images if their number fits and rebuilds them otherwise.
 * Drawing and clearing both copy the ends to serializedEnds_, from which OnEnable draws the line
 * again after OnDisable has dropped its images. Changes of colour or sprite go through
 * ConfigureLinkVisuals and leave the geometry alone. The static sweeps know nothing of any line's
 * list and go by the names and places of objects in the scene.
 */
#include "progression/tree/ui_line_renderer.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "progression/tree/link_curve.h"

REGISTER_COMPONENT(UILineRenderer);

namespace {

constexpr std::string_view kSegmentName = "LineSegment";

void Warn(std::string_view message) {
    Log::Warning(fmt::format("UILineRenderer: {}", message));
}

void Fail(std::string_view message) {
    UILineRenderer::DebugLogError(fmt::format("UILineRenderer: {}", message));
}

bool NameContains(const Object& object, std::string_view text) {
    return object.name.find(text) != std::string::npos;
}

std::string NameOrNull(const Object* object) {
    return object ? object->name : "null";
}

// From (0, 0) to (30, 40) at width 2, the segment sits at (15, 20), is turned by about 53 degrees
// and measures 50 by 2.
void Stretch(Object& segment, Vec2 from, Vec2 to, float width) {
    segment.SetLocalPosition((from + to) * 0.5f);
    segment.SetAngle(std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg);
    segment.SetSize({Distance(from, to), width});
}

}  // namespace

// The amount is kept negated: a call with 30 stores -30, which is what CurveAmount returns and
// CreateLine passes on.
void UILineRenderer::SetupLine(Object* fromNode, Object* toNode, float curveAmount) {
    const Ends ends{fromNode, toNode, -curveAmount};
    if (IsDestroyed()) return Fail("Cannot setup line - component has been destroyed");
    if (!fromNode || !toNode) return Fail("Cannot setup line - fromNode or toNode is null");
    if (!ends.ArePresent()) return Fail("Cannot setup line - fromNode or toNode has been destroyed");
    if (!IsActive()) return Warn("Cannot setup line - component is not active or enabled");

    // Stored before the canvas is looked for, so that a line set up without a canvas above it can
    // still be drawn by a later ForceSync.
    ends_ = ends;
    isSetUp_ = true;
    if (!EnsureParentCanvas()) return;
    // Anchored to the parent's corners with no size of its own to add, the line's rectangle covers
    // that of its parent.
    Owner().SetAnchors({{0, 0}, {1, 1}});
    Owner().SetSizeDelta({0, 0});
    Owner().SetAnchoredPosition({0, 0});
    CreateLine();
}

void UILineRenderer::CreateLine() {
    if (IsDestroyed()) return Fail("Cannot create line - component has been destroyed");
    if (!isSetUp_) return Fail("Cannot create line - fromNode or toNode is null");
    if (!ends_.ArePresent()) return Fail("Cannot create line - fromNode or toNode has been destroyed");
    if (!EnsureParentCanvas()) return Fail("Cannot create line - parentCanvas is null");

    const Vec2 from = GetCanvasPosition(*ends_.fromNode), to = GetCanvasPosition(*ends_.toNode);
    CreateLineSegments(LinkCurve::GenerateLinePoints(from, to, ends_.curveAmount, segmentCount));
}

void UILineRenderer::ForceSync() {
    if (IsDestroyed()) return Fail("Cannot force sync - component has been destroyed");
    if (!IsActive()) return Warn("Cannot force sync - component is not active or enabled");
    if (!EnsureParentCanvas()) return Fail("Cannot force sync - no parent canvas found");
    // If either current end is gone, the pair of the last draw or clear takes over as a whole, its
    // curve amount included.
    if (!ends_.ArePresent() && serializedEnds_.ArePresent()) ends_ = serializedEnds_;
    if (ends_.ArePresent()) return CreateLine();
    Warn(fmt::format("Cannot force sync on {} - no valid node references found (fromNode: {}, toNode: {})",
                     Owner().name, NameOrNull(ends_.fromNode), NameOrNull(ends_.toNode)));
}

void UILineRenderer::RestoreLineSegmentsFromSerialization() {
    if (!serializedEnds_.ArePresent()) return;
    ends_ = serializedEnds_;
    CreateLine();
}

// A handle made from this pointer tests false once the component is destroyed, which the bare
// pointer could not tell.
bool UILineRenderer::IsDestroyed() const {
    return !Handle<const UILineRenderer>(this);
}

Canvas* UILineRenderer::EnsureParentCanvas() const {
    Canvas* canvas = Owner().GetInParents<Canvas>();
    if (!canvas) Fail("No Canvas found in parent hierarchy!");
    return canvas;
}

// The detour through the world position lets the nodes have other parents than the line, while the
// segments, its children, need local points.
Vec2 UILineRenderer::GetCanvasPosition(const Object& node) const {
    return Owner().ToLocal(node.Position());
}

void UILineRenderer::CreateLineSegments(std::span<const Vec2> points) {
    // Eleven points need ten segments. Any other number rebuilds the whole row; a matching row is
    // only stretched anew, which spares creating objects whenever a node moves.
    if (points.size() != lineSegments_.size() + 1 || !ValidateSegments()) {
        ClearLineSegments();
        // By now the old segments are gone, so an inactive line ends up with none; its ends were
        // saved by the clearing and serve OnEnable.
        if (!IsActive()) return Warn("Cannot create line segments - component is not active or enabled");
        while (lineSegments_.size() + 1 < points.size()) lineSegments_.emplace_back(CreateSegmentGO());
    }
    UpdateExistingSegments(points);
}

void UILineRenderer::UpdateExistingSegments(std::span<const Vec2> points) {
    // Segment i spans points i and i + 1, so this check keeps the loop within the points. It also
    // stops an empty list of points, for which no segments were made.
    if (points.size() != lineSegments_.size() + 1) return Warn("Cannot update existing segments - invalid state");
    for (std::size_t i = 0; i < lineSegments_.size(); ++i) {
        // A handle whose image has been destroyed is passed over.
        if (lineSegments_[i]) Stretch(lineSegments_[i]->Owner(), points[i], points[i + 1], lineWidth);
    }
    EnclosePoints(points);
    UpdateLineVisuals();
    // Saved after each draw, so that hiding and showing the line brings back these ends.
    SaveLineSegmentsToSerialization();
}

// The segments are as wide as the line and end at its points.
void UILineRenderer::EnclosePoints(std::span<const Vec2> points) const {
    PaintBounds* bounds = Owner().Get<PaintBounds>();
    if (!bounds || points.empty()) return;
    // Starting from the first point rather than from zero keeps the origin out of the area when
    // the line lies away from it.
    Rect area{points.front(), points.front()};
    for (const Vec2& point : points) area = {glm::min(area.min, point), glm::max(area.max, point)};
    // A line of width 2 paints 1 to either side of its points, so a margin of the full width
    // leaves 1 to spare.
    bounds->Enclose({area.min - lineWidth, area.max + lineWidth});
}

Image& UILineRenderer::CreateSegmentGO() {
    return Object::Create(std::string(kSegmentName), &Owner()).Add<Image>();
}

bool UILineRenderer::ValidateSegments() const {
    return std::ranges::any_of(
        lineSegments_, [this](const Image* segment) { return segment && segment->Owner().Parent() == &Owner(); });
}

void UILineRenderer::SetLinkSprite(SpriteRef sprite) {
    ConfigureLinkVisuals(sprite, unlockedLinkColor_, lockedLinkColor_, isLocked_);
}

void UILineRenderer::SetUnlockedLinkColor(Color color) {
    ConfigureLinkVisuals(linkSprite_, color, lockedLinkColor_, isLocked_);
}

void UILineRenderer::SetLockedLinkColor(Color color) {
    ConfigureLinkVisuals(linkSprite_, unlockedLinkColor_, color, isLocked_);
}

void UILineRenderer::SetIsLocked(bool isLocked) {
    ConfigureLinkVisuals(linkSprite_, unlockedLinkColor_, lockedLinkColor_, isLocked);
}

// The single setters end here too, each passing the other three values unchanged. Without segments
// the values are just stored, and the next draw applies them.
void UILineRenderer::ConfigureLinkVisuals(SpriteRef sprite, Color unlockedColor, Color lockedColor, bool locked) {
    linkSprite_ = sprite;
    unlockedLinkColor_ = unlockedColor;
    lockedLinkColor_ = lockedColor;
    isLocked_ = locked;
    UpdateLineVisuals();
}

void UILineRenderer::UpdateLineVisuals() {
    for (Image* segment : lineSegments_) {
        if (!segment) continue;
        segment->color = CurrentLinkColor();
        // Without a link sprite the image keeps the one it has.
        if (linkSprite_) segment->sprite = linkSprite_;
    }
}

void UILineRenderer::ClearLineSegments() {
    // Comes before the destroying, since OnDisable relies on it to remember the ends.
    SaveLineSegmentsToSerialization();
    // The member is emptied first, so the list holds no half-destroyed row while the images go.
    for (const Image* image : std::exchange(lineSegments_, {})) {
        if (!image) continue;
        Object& segment = image->Owner();
        // Only the line's own children are destroyed; a segment that has been moved elsewhere is
        // merely dropped from the list.
        if (segment.Parent() == &Owner()) {
            segment.DestroyNow();
        } else {
            Warn(fmt::format("Segment '{}' belongs to different parent '{}', removing from list without destroying",
                             segment.name, segment.Parent()->name));
        }
    }
}

void UILineRenderer::CleanupLineSegments() {
    ClearLineSegments();
    CleanupAllOrphanedSegments();
}

// Collects before anything is destroyed, so the tree does not change during the walk. Handles let
// the sweeps skip an object that went along with an earlier one. The name need only contain the
// text, so "LineSegment (1)" is found as well.
std::vector<Handle<Object>> UILineRenderer::FindSegmentsInScene() {
    std::vector<Handle<Object>> segments;
    Scene::Current().Root().Walk([&segments](Object& object) {
        if (NameContains(object, kSegmentName)) segments.emplace_back(object);
    });
    return segments;
}

// Judged by place, not by whether a line still lists the segment: it counts if its parent is the
// root, sits directly under the root or has "Canvas" in its name. The segment must have a parent.
bool UILineRenderer::IsOrphaned(const Object& segment) {
    const Object *parent = segment.Parent(), *root = &Scene::Current().Root();
    return parent == root || parent->Parent() == root || NameContains(*parent, "Canvas");
}

void UILineRenderer::CleanupAllOrphanedSegments() {
    for (Object* segment : FindSegmentsInScene()) {
        if (!segment || !IsOrphaned(*segment)) continue;
        Warn("Found orphaned LineSegment '" + segment->name + "' during global cleanup, destroying it");
        segment->DestroyNow();
    }
}

void UILineRenderer::CleanupAllTemplateCopies() {
    for (Object* segment : FindSegmentsInScene()) {
        // Both texts must occur in the name, as in "LineSegmentTemplate".
        if (segment && NameContains(*segment, "Template")) segment->DestroyNow();
    }
}

void UILineRenderer::DebugLogError(std::string_view message) {
    Log::Error(message);
}
