#pragma once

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

// Whether what `object` draws covers what `other` draws.
bool IsDrawnInFrontOf(const Object& object, const Object& other);

// Whether a clip rectangle above the object hides this point of it.
bool IsClippedAt(const Object& object, Vec2 worldPoint);
