#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gpu_texture.h"

// A colour with premultiplied alpha.
struct alignas(4) Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

// Rows from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Pixel& At(int x, int y) { return pixels[y * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[y * width + x]; }
};

// Where a bitmap lies on the graphics card. Drawing an empty region draws nothing.
struct AtlasRegion {
    TextureId texture = 0;
    Vec2 bottomLeft;  // texture coordinates
    Vec2 topRight;

    explicit operator bool() const { return texture; }
};

// One texture that sprites and glyphs share, so that a frame needs few draw calls. When it fills up, the renderer
// makes room and draws the frame again. Made and used while the context that draws it is current.
class Atlas {
public:
    using Texture = GpuTexture;

    Atlas();
    ~Atlas();

    // The bitmap's edge is repeated around it against bleeding, so a soft edge needs a clear pixel of its own. Until
    // the page has its usual size, it grows as it fills, which moves the regions of earlier generations.
    AtlasRegion Add(const Bitmap& bitmap);
    // A texture apart from the shared one, which that bitmap fills.
    Texture TextureOf(const Bitmap& bitmap) const;

    // Regions last until this changes, as it also does with the screen's scale. Never 0, and unique in the process.
    int Generation() const { return generation_; }
    // Brings a region of an earlier generation to where it lies now, if the page still holds it; an empty one never.
    bool Move(AtlasRegion& region, int& generation) const;

    bool HasOverflowed() const { return hasOverflowed_; }
    // A texture is the whole of its size in the driver's memory, so the page starts smaller than it usually is.
    bool HasUsualSize() const;
    void Clear();
    // Makes more room if the graphics card has any, and says whether it did. The page keeps what it holds where the
    // card can copy it; otherwise, and when there is no more room, it is cleared.
    bool Grow();

private:
    // In pixels from the page's top left.
    struct Place {
        int left;
        int top;
    };

    // A region's texture coordinates are fractions of the height that the page had in its generation.
    struct Kept {
        int generation;
        int height;
    };

    std::optional<Place> TakePlace(int width, int height);

    int largestSide_;  // of a texture, as the card allows
    int width_;
    int height_;
    Texture page_;
    std::vector<int> filled_;  // how far down each column of the page is taken
    int generation_ = 0;
    std::vector<Kept> kept_;  // the generations since the page was last cleared
    bool hasOverflowed_ = false;
};
