#pragma once

#include <cstdint>

#include "engine/render/atlas.h"

class Typeface;

struct GlyphKey {
    Typeface* face;
    std::uint32_t id;
    int pixelSize;  // of the em, in quarters of a pixel
    bool isBold;
    bool isOutline;

    bool operator==(const GlyphKey&) const = default;
};

struct GlyphImage {
    AtlasRegion region;  // empty for a glyph without ink
    Rect bounds;         // in ems from the pen
};

// The `pixelSize` for an em of so many pixels.
int GlyphPixelSize(float pixels);

// Rasterises each glyph once for as long as the atlas keeps it.
GlyphImage FindGlyphImage(const GlyphKey& key, Atlas& atlas);
