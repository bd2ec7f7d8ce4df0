#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/atlas.h"

// One font file. Lengths are in ems.
class Typeface {
public:
    struct Glyph {
        std::uint32_t id;  // 0 is the box that stands for a missing one
        int character;     // the first of those that it shows
        Vec2 offset;
        float advance;
    };

    struct Look {
        Vec2 pixelsPerEm;
        float extraWeight = 0;  // added to the thickness of every stroke
        float outline = 0;      // how far the silhouette is grown on all sides
    };

    // White on clear; `bounds` is where it lies from the pen.
    struct Picture {
        Bitmap bitmap;
        Rect bounds;
    };

    // `weight` thickens all its glyphs. Fails when the file is no font.
    Typeface(const std::string& path, int indexInFile, float weight);
    ~Typeface();

    bool Has(char32_t code) const;
    // The glyphs of `count` characters from `first`, kerned; they last until the next call.
    const std::vector<Glyph>& Shape(std::u32string_view text, int first, int count);
    // An empty bitmap for a glyph without ink.
    Picture Rasterise(std::uint32_t glyph, const Look& look);

private:
    struct Shaper;
    struct Rasteriser;

    std::unique_ptr<Shaper> shaper_;
    std::unique_ptr<Rasteriser> rasteriser_;
    float weight_;
    std::vector<Glyph> shaped_;
};
