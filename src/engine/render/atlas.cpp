#include "engine/render/atlas.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int kPageWidth = 4096;
constexpr int kFirstPageHeight = 2048;
constexpr int kTallestPage = 8192;
constexpr int kBorder = 1;
constexpr int kShelfStep = 8;

int lastGeneration = 0;

int LargestTextureSide(SDL_Renderer& device) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&device, &info);
    return info.max_texture_width > 0 ? std::min(info.max_texture_width, info.max_texture_height) : kTallestPage;
}

Bitmap WithBorder(const Bitmap& bitmap) {
    Bitmap bordered{bitmap.width + 2 * kBorder, bitmap.height + 2 * kBorder};
    bordered.pixels.resize(bordered.width * bordered.height);
    for (int y = 0; y < bordered.height; ++y) {
        const Pixel* row = &bitmap.At(0, std::clamp(y - kBorder, 0, bitmap.height - 1));
        std::fill_n(&bordered.At(0, y), kBorder, row[0]);
        std::copy_n(row, bitmap.width, &bordered.At(kBorder, y));
        std::fill_n(&bordered.At(kBorder + bitmap.width, y), kBorder, row[bitmap.width - 1]);
    }
    return bordered;
}

// `left` and `top` are those of the border.
AtlasRegion Upload(const Bitmap& bitmap, SDL_Texture* texture, int left, int top) {
    const Bitmap bordered = WithBorder(bitmap);
    const SDL_Rect place{left, top, bordered.width, bordered.height};
    SDL_UpdateTexture(texture, &place, bordered.pixels.data(), bordered.width * sizeof(Pixel));

    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const Vec2 corner(left + kBorder, top + kBorder);
    const Vec2 size(width, height);
    return {texture, (corner + Vec2(0, bitmap.height)) / size, (corner + Vec2(bitmap.width, 0)) / size};
}

}  // namespace

void Atlas::TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

Atlas::Atlas(SDL_Renderer& device)
    : device_(device),
      width_(std::min(kPageWidth, LargestTextureSide(device))),
      height_(std::min(kFirstPageHeight, LargestTextureSide(device))),
      page_(CreateTexture(width_, height_)) {
    Clear();
}

Atlas::~Atlas() = default;

AtlasRegion Atlas::Add(const Bitmap& bitmap) {
    const int width = bitmap.width + 2 * kBorder;
    if (bitmap.pixels.empty() || width > width_) return {};
    Shelf* shelf = FindShelf(width, bitmap.height + 2 * kBorder);
    if (!shelf) {
        hasOverflowed_ = true;
        return {};
    }
    shelf->used += width;
    return Upload(bitmap, page_.get(), shelf->used - width, shelf->top);
}

Atlas::Texture Atlas::TextureOf(const Bitmap& bitmap) const {
    Texture texture = CreateTexture(bitmap.width, bitmap.height);
    SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
    return texture;
}

void Atlas::Clear() {
    shelves_.clear();
    generation_ = ++lastGeneration;
    hasOverflowed_ = false;
}

void Atlas::Grow() {
    if (2 * height_ <= std::min(kTallestPage, LargestTextureSide(device_))) {
        height_ *= 2;
        page_.reset();
        page_ = CreateTexture(width_, height_);
    }
    Clear();
}

// With premultiplied colours one blend serves both kinds of quad: an additive one has a vertex alpha of 0.
Atlas::Texture Atlas::CreateTexture(int width, int height) const {
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    Texture texture(SDL_CreateTexture(&device_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture || SDL_SetTextureBlendMode(texture.get(), premultiplied) != 0) {
        throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

Atlas::Shelf* Atlas::FindShelf(int width, int height) {
    const int rounded = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves_) {
        const bool suits = shelf.height >= height && shelf.height <= rounded * 3 / 2;
        if (suits && shelf.used + width <= width_) return &shelf;
    }
    const int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
    return top + rounded <= height_ ? &shelves_.emplace_back(Shelf{top, rounded}) : nullptr;
}
