/*
 * Layouts run `Arrange` through `Refresh`, at late update or on request. The grid and the list
 * first settle their own size from their active children, then read their rectangle and place the
 * children in it; the fitter only sizes its object to a text. All writes pass through helpers that
 * skip differences within the tolerance, so a settled layout changes nothing and the passing up of
 * size changes comes to an end.
 */
#include "engine/ui/layout.h"

#include <ranges>

#include "engine/scene/registry.h"
#include "engine/ui/label.h"

REGISTER_COMPONENT(GridLayout);
REGISTER_COMPONENT(ListLayout);
REGISTER_COMPONENT(LabelFitter);

namespace {

// Places and sizes pass through anchors and do not read back exactly.
constexpr float kTolerance = 0.01f;

bool Differ(Vec2 a, Vec2 b) {
    return DistanceSquared(a, b) > kTolerance * kTolerance;
}

void Place(Object& object, Vec2 position) {
    if (Differ(position, object.LocalPosition())) object.SetLocalPosition(position);
}

void Resize(Object& object, Vec2 size) {
    if (Differ(size, object.Size())) object.SetSize(size);
}

float LengthOf(const Object& object, LayoutAxis axis) {
    return axis == LayoutAxis::Vertical ? object.Size().y : object.Size().x;
}

void SetLength(Object& object, LayoutAxis axis, float length) {
    Resize(object, axis == LayoutAxis::Vertical ? Vec2{object.Size().x, length} : Vec2{length, object.Size().y});
}

auto ActiveChildren(const Object& object) {
    return object.Children() | std::views::filter(&Object::IsActiveSelf);
}

// Spacing lies only between items: 3 of length 100 with spacing 10 take 3 * 110 - 10 = 320. None
// take 0, not minus one spacing.
float Span(int count, float length, float spacing) {
    return count > 0 ? count * (length + spacing) - spacing : 0;
}

}  // namespace

// A change of size is passed up at once, so nested layouts settle in the same frame whatever order they run in.
void Layout::Refresh() {
    const Vec2 sizeBefore = Owner().Size();
    Arrange();
    if (!Differ(sizeBefore, Owner().Size())) return;
    Layout* outer = Owner().Parent()->Get<Layout>();
    if (outer && outer->IsActive()) outer->Refresh();
}

void GridLayout::Arrange() {
    const Vec2 pitch = cellSize + spacing;
    const float width = Owner().Size().x - 2 * padding.x;
    // The last column needs no spacing after it, so one is added to the width: 320 with cells of
    // 100 and spacing 10 gives 330.01 / 110, which is 3 columns. At least one is kept, since the
    // code below divides by the count.
    const int across = columns > 0 ? columns : std::max(1, ToInt((width + spacing.x + kTolerance) / pitch.x));
    if (fitContent) {
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        const int rows = (static_cast<int>(std::ranges::distance(ActiveChildren(Owner()))) + across - 1) / across;
        SetLength(Owner(), LayoutAxis::Vertical, Span(rows, cellSize.y, spacing.y) + 2 * padding.y);
    }
    // Read only now, because fitting the height above can move the edges. `width` stays valid, as
    // only the height was set.
    const Rect rect = Owner().LocalRect();
    const float indent = padding.x + (width - Span(across, cellSize.x, spacing.x)) * alignment;
    const Vec2 firstCorner{rect.min.x + indent, rect.max.y - padding.y - cellSize.y};
    for (int index = 0; Object * child : ActiveChildren(Owner())) {
        Resize(*child, cellSize);
        // The y axis points up, so rows count downwards: with 3 columns, index 4 lands at {1, -1}.
        // The corner is a cell's lower left, and the pivot term leads from there to the child's
        // position.
        Place(*child, firstCorner + Vec2{index % across, -(index / across)} * pitch + child->Pivot() * cellSize);
        ++index;
    }
}

void ListLayout::Arrange() {
    // Must precede the measuring, so that `length` includes the stretched child.
    if (stretchLast) StretchLastChild();
    const float length = ContentLength();
    if (fitContent) SetLength(Owner(), axis, length);
    const Rect rect = Owner().LocalRect();
    float along = padding + (LengthOf(Owner(), axis) - length) * alignment;
    for (Object* child : ActiveChildren(Owner())) {
        const Rect own = child->LocalRect();
        const Vec2 position = child->LocalPosition();
        // `own` is relative to the child's position, so this puts its leading edge at `along`.
        // With the top at 100, `along` 10 and `own` from -20 to 20, the position is 70 and the
        // child's top 90.
        Place(*child, axis == LayoutAxis::Vertical ? Vec2{position.x, rect.max.y - along - own.max.y}
                                                   : Vec2{rect.min.x + along - own.min.x, position.y});
        along += LengthOf(*child, axis) + spacing;
    }
}

float ListLayout::ContentLength() const {
    float length = 0;
    for (const Object* child : ActiveChildren(Owner())) length += LengthOf(*child, axis) + spacing;
    return std::max(0.0f, length - spacing) + 2 * padding;
}

void ListLayout::StretchLastChild() {
    auto children = ActiveChildren(Owner());
    if (children.empty()) return;
    // Negative when the children overflow, and then the last one shrinks, though not below 0. In a
    // length of 300 with content of 250, a last child of 50 becomes 100.
    const float spare = LengthOf(Owner(), axis) - ContentLength();
    SetLength(*children.back(), axis, std::max(0.0f, LengthOf(*children.back(), axis) + spare));
}

void LabelFitter::Awake() {
    if (!label) label = Owner().Require<Label>();
}

void LabelFitter::Arrange() {
    if (!label) return;
    const bool isVertical = axis == LayoutAxis::Vertical;
    // The height depends on the label's current width, while the width is measured without
    // wrapping.
    const float needed = (isVertical ? label->PreferredHeight() : label->PreferredSize().x) + 2 * padding;
    const float present = isVertical ? Owner().Size().y : Owner().Size().x;
    // With a limit of 200 and a present length of 120, a need of 90 leaves 120 and a need of 250
    // gives 200.
    SetLength(Owner(), axis, growsTo ? std::min(std::max(needed, present), *growsTo) : needed);
}
