#pragma once

#include <optional>

#include "engine/render/drawable.h"

// Draws its object and the descendants as one unit, in hierarchy order. A canvas inside it is sorted separately and is
// not clipped with it.
class Canvas : public Component {
public:
    Canvas() : Component(PaintRole::Canvas) {}

    DrawLayer layer = DrawLayer::Interface;
    int order = 0;

    void Fields(auto& field) {
        field("layer", layer);
        field("order", order);
    }
};

// Fades its object and the descendants, and says whether the pointer may use them. Nested groups multiply.
class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(PaintRole::Group) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Fields(auto& field) {
        field("alpha", alpha);
        field("interactable", interactable);
        field("blocksRaycasts", blocksRaycasts);
    }
};

// The base of components that colour all that their object and its descendants draw.
class SubtreeTint : public Component {
public:
    SubtreeTint() : Component(PaintRole::Tint) {}

    virtual Color Tint() const = 0;
};

// Hides whatever its object's descendants draw outside its rectangle.
class ClipRect : public Component {
public:
    ClipRect() : Component(PaintRole::Clip) {}
};

// Holds the promise that all its object and the descendants draw lies within an area, so that the painter can pass by
// the whole of it while that area is out of sight: in a large scrolled view, most of what it holds is. Until an area is
// given, it is the object's rectangle grown by `margin` on every side. It is compared with the clip above it, which a
// canvas among the descendants would not keep to: they hold none.
class PaintBounds : public Component {
public:
    PaintBounds() : Component(PaintRole::Bounds) {}

    float margin = 0;  // in the object's own units

    void Fields(auto& field) { field("margin", margin); }

    // In the object's own space, for drawing that does not keep to its rectangle.
    void Enclose(const Rect& area) { area_ = area; }
    Rect WorldArea() const;

private:
    std::optional<Rect> area_;
};

// Whether what `object` draws covers what `other` draws.
bool IsDrawnInFrontOf(const Object& object, const Object& other);

// Whether a clip rectangle above the object hides this point of it.
bool IsClippedAt(const Object& object, Vec2 worldPoint);
