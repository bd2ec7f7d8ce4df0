/*
 * Answers where a component paints, which of two objects is drawn in front, and whether a point of
 * an object is clipped away. The last two climb the parents, and an enabled Canvas matters to
 * both: it draws what is below it as one unit and shields it from clips further up.
 */
#include "engine/render/canvas.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(ClipRect);
REGISTER_COMPONENT(PaintBounds);

namespace {

template <class T>
const T* GetEnabled(const Object& object) {
    const T* component = object.Get<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

// The sibling indices from the top of the scene down, which compare as the hierarchy is drawn.
std::vector<int> HierarchyPlace(const Object& object) {
    // The root's place is empty, and a parent's is a prefix of its children's, so it sorts before
    // them: {2} < {2, 0} < {3}.
    if (!object.Parent()) return {};
    std::vector<int> place = HierarchyPlace(*object.Parent());
    place.push_back(object.SiblingIndex());
    return place;
}

// The layer, order and place of the unit that the object is drawn in.
std::tuple<DrawLayer, int, std::vector<int>> UnitOf(const Object& object) {
    for (const Object* at = &object; at; at = at->Parent()) {
        if (const Canvas* canvas = GetEnabled<Canvas>(*at)) return {canvas->layer, canvas->order, HierarchyPlace(*at)};
    }
    const Drawable* drawable = object.Get<Drawable>();
    if (!drawable) return {DrawLayer::Background, 0, HierarchyPlace(object)};
    return {drawable->layer, drawable->order, HierarchyPlace(object)};
}

}  // namespace

Rect PaintBounds::WorldArea() const {
    // A set area is taken as it is, without the margin.
    if (area_) return Owner().ToWorld().Bounds(*area_);
    const Rect own = Owner().LocalRect();
    return Owner().ToWorld().Bounds({own.min - margin, own.max + margin});
}

bool IsDrawnInFrontOf(const Object& object, const Object& other) {
    // Places within a unit decide only when the units are equal.
    return std::pair(UnitOf(object), HierarchyPlace(object)) > std::pair(UnitOf(other), HierarchyPlace(other));
}

bool IsClippedAt(const Object& object, Vec2 worldPoint) {
    const Object* parent = object.Parent();
    if (!parent || GetEnabled<Canvas>(object)) return false;
    // The parent is tested before its own Canvas ends the climb, so a ClipRect beside a Canvas
    // still clips the children.
    if (GetEnabled<ClipRect>(*parent) && !parent->WorldRect().Contains(worldPoint)) return true;
    return IsClippedAt(*parent, worldPoint);
}
