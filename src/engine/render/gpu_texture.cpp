/*
 * Owns one texture name through its life: the constructor allocates storage, Write fills part of
 * it and the destructor deletes it. Both constructing and writing leave the texture bound on the
 * active unit.
 */
#include "engine/render/gpu_texture.h"

#include <stdexcept>
#include <string>

#include "engine/render/atlas.h"
#include "engine/render/gl.h"

GpuTexture::GpuTexture(int width, int height) : width_(width), height_(height) {
    gl.GenTextures(1, &id_);
    gl.BindTexture(GL_TEXTURE_2D, id_);
    // The default minifying filter expects mipmaps, and with only level 0 the texture would be
    // incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (const GLenum error = gl.GetError(); id_ == 0 || error == GL_OUT_OF_MEMORY || error == GL_INVALID_VALUE)
        throw std::runtime_error("cannot make a texture of " + std::to_string(width) + " x " + std::to_string(height));
}

GpuTexture::GpuTexture(const Bitmap& bitmap) : GpuTexture(bitmap.width, bitmap.height) {
    Write(bitmap, 0, 0);
}

GpuTexture& GpuTexture::operator=(GpuTexture&& other) noexcept {
    // Swapping hands the old texture to the other object, whose destructor deletes it. In the move
    // constructor that is the empty state, so the source ends with 0.
    std::swap(id_, other.id_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    return *this;
}

GpuTexture::~GpuTexture() {
    if (id_) gl.DeleteTextures(1, &id_);
}

void GpuTexture::Write(const Bitmap& bitmap, int left, int top) const {
    gl.BindTexture(GL_TEXTURE_2D, id_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, left, top, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
}
