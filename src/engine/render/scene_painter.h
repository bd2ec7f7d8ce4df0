#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/scene/object.h"

// Has the scene's visible drawables add themselves to a list, each at its depth and with the tint and the clipping that
// it inherits. They are met in hierarchy order, so that every object is fetched from memory once; the list sorts. The
// walk follows only the shown children (Object::ShownChildren): what draws nothing is never met.
class ScenePainter {
public:
    ScenePainter(DrawList& list, const Rect& view) : list_(list), view_(view) {}

    // Objects that find in drawing that they draw nothing leave the walk once it has ended.
    void Paint(const Object& root);
    // Draws again, in their places, the drawables that met pictures which were not loaded yet.
    void Redraw();

private:
    struct Inherited {
        Color tint;
        Rect clip;
        std::uint64_t canvasDepth = 0;  // 0 outside any canvas
        const Object::Gliders* gliders = nullptr;
    };

    const Object::Gliders* GlidersAbove(const Object& root);
    void Visit(const Object& object, Inherited inherited);
    void DrawOwn(const Object& object, const Inherited& inherited);
    std::uint64_t DepthOf(DrawLayer layer, int order) const;
    std::uint64_t DepthOfNewCanvas(DrawLayer layer, int order);
    // With the inherited tint and clip already set.
    void Draw(Drawable& drawable, std::uint64_t depth, std::uint32_t sequence);

    struct Retry {
        Drawable* drawable;
        Color tint;
        Rect clip;
        std::uint64_t depth;
        std::uint32_t sequence;
    };

    DrawList& list_;
    Rect view_;
    std::uint32_t place_ = 0;     // in the hierarchy, as far as it matters: before, in or after each canvas
    std::uint32_t sequence_ = 0;  // of the next drawable
    std::vector<Retry> retries_;
    std::vector<Object::Gliders> gliders_;  // of the ancestors of the object whose subtree is painted
};
