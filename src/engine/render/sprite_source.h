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

struct Raster {
    Bitmap bitmap;
    Rect bounds;  // the piece of the sprite that the bitmap covers: all of a file, but only what a group draws on
};

// The work is spread over the processor's cores. Any thread may ask.
std::vector<Raster> Rasterize(std::span<const RasterRequest> requests);
Raster RasterizeOne(const RasterRequest& request);
