#pragma once

#include <utility>

struct Bitmap;

// The name of a texture on the graphics card; 0 is none.
using TextureId = unsigned;

// A texture of the engine's own on the graphics card: premultiplied RGBA texels, rows from the top, sampled between
// texels and clamped at its edges. It is made, written and let go of in the context that is current, the one that
// draws with it.
class GpuTexture {
public:
    GpuTexture() = default;
    // With undefined texels. Fails when the card has no room.
    GpuTexture(int width, int height);
    explicit GpuTexture(const Bitmap& bitmap);
    GpuTexture(GpuTexture&& other) noexcept { *this = std::move(other); }
    GpuTexture& operator=(GpuTexture&& other) noexcept;
    ~GpuTexture();

    TextureId Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    explicit operator bool() const { return id_ != 0; }

    // With its top left there, in texels from the top left.
    void Write(const Bitmap& bitmap, int left, int top) const;

private:
    TextureId id_ = 0;
    int width_ = 0;
    int height_ = 0;
};
