#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "engine/render/draw_list.h"

// Hands a frame's quads to the graphics card: its vertices are copied in the order in which they are drawn into a
// buffer that stays mapped, then each batch is one draw call, with premultiplied blending. The quads' indices are the
// same for every frame, and lie on the card. Made and used while the context that draws is current.
class Submitter {
public:
    // Where the frame goes: a framebuffer of this size, and the viewport within it, in pixels from its top left.
    struct Target {
        int width = 0;
        int height = 0;
        int left = 0, top = 0, viewportWidth = 0, viewportHeight = 0;
        // Whether the framebuffer keeps its rows from the top, as a texture that is read back does; a window's go up
        // from the bottom.
        bool isTopDown = false;
    };

    Submitter();
    ~Submitter();
    Submitter(const Submitter&) = delete;
    Submitter& operator=(const Submitter&) = delete;

    // Clears the framebuffer that is bound to black, then draws the batches in their order. The pieces of `vertices`
    // are drawn one after another, and the batches count quads in that order.
    void Draw(const Target& target, std::span<const DrawList::Vertex> vertices, std::span<const DrawList::Piece> pieces,
              std::span<const DrawList::Batch> batches);

private:
    class Stream;
    class QuadIndices;

    void Aim(const Target& target) const;
    // The vertices are those of the frame, from `base` in their buffer, in bytes.
    void Point(std::size_t base) const;
    void DrawBatch(const DrawList::Batch& batch) const;

    unsigned program_ = 0;
    int projection_ = -1;  // the uniform's place
    std::unique_ptr<Stream> vertices_;
    std::unique_ptr<QuadIndices> indices_;
};
