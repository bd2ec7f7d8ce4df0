#pragma once

#include <memory>
#include <span>

#include "engine/render/atlas.h"
#include "engine/render/sprite.h"

// What a SpriteRef points at. It lasts as long as the process.
struct SpriteSource {
    std::string name;
    std::size_t index = 0;  // counts the sources from 0
    std::shared_ptr<const std::string> svg;
    std::string group;  // empty for the whole file
    Rect bounds;
    SpriteSlice slice;
};

struct RasterRequest {
    const SpriteSource* source;
    float pixelsPerUnit;
};

// Each bitmap covers its sprite's bounds exactly. The work is spread over the processor's cores.
std::vector<Bitmap> Rasterize(std::span<const RasterRequest> requests);
