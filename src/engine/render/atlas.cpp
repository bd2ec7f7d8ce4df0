#include "engine/render/atlas.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int kPageWidth = 4096;
// The menu's first screen fits in the first page; the next that needs more grows it to the usual height at once.
// Beyond that it grows by half the usual height at a time, which is 16 MB.
constexpr int kFirstPageHeight = 1024;
constexpr int kUsualPageHeight = 2048;
constexpr int kTallestPage = 8192;
constexpr int kBorder = 1;
constexpr int kColumnWidth = 8;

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

// A page that can be drawn into can be copied into a larger one.
int PageAccess(SDL_Renderer& device) {
    return SDL_RenderTargetSupported(&device) ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
}

// An OpenGL device draws into a texture through a framebuffer of SDL's own, which it keeps for the next texture of
// that size. Left attached, the page would stay in the driver's memory after it has been destroyed.
void DetachFromFramebuffer(SDL_Renderer& device) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&device, &info) != 0 || !std::string_view(info.name).starts_with("opengl")) return;
    using Attach = void (*)(unsigned target, unsigned attachment, unsigned textureTarget, unsigned texture, int level);
    constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment0 = 0x8CE0, kTexture2D = 0x0DE1;
    if (const auto attach = reinterpret_cast<Attach>(SDL_GL_GetProcAddress("glFramebufferTexture2D"))) {
        SDL_RenderFlush(&device);
        attach(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
    }
}

// Into the top of `to`, texel for texel.
bool CopyPage(SDL_Renderer& device, SDL_Texture& from, SDL_Texture& to, int width, int height) {
    SDL_Texture* const target = SDL_GetRenderTarget(&device);
    const SDL_Rect whole{0, 0, width, height};
    const bool isCopied = SDL_SetTextureBlendMode(&from, SDL_BLENDMODE_NONE) == 0 &&
                          SDL_SetTextureScaleMode(&from, SDL_ScaleModeNearest) == 0 &&
                          SDL_SetRenderTarget(&device, &to) == 0 && SDL_RenderCopy(&device, &from, &whole, &whole) == 0;
    if (isCopied) DetachFromFramebuffer(device);
    SDL_SetRenderTarget(&device, target);
    return isCopied;
}

}  // namespace

void Atlas::TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

Atlas::Atlas(SDL_Renderer& device)
    : device_(device),
      width_(std::min(kPageWidth, LargestTextureSide(device))),
      height_(std::min(kFirstPageHeight, LargestTextureSide(device))),
      page_(CreateTexture(width_, height_, PageAccess(device))) {
    Clear();
}

Atlas::~Atlas() = default;

AtlasRegion Atlas::Add(const Bitmap& bitmap) {
    const int width = bitmap.width + 2 * kBorder;
    const int height = bitmap.height + 2 * kBorder;
    if (bitmap.pixels.empty() || width > width_) return {};
    std::optional<Place> place = TakePlace(width, height);
    while (!place && !HasUsualSize() && Grow()) place = TakePlace(width, height);
    hasOverflowed_ |= !place;
    return place ? Upload(bitmap, page_.get(), place->left, place->top) : AtlasRegion{};
}

Atlas::Texture Atlas::TextureOf(const Bitmap& bitmap) const {
    Texture texture = CreateTexture(bitmap.width, bitmap.height, SDL_TEXTUREACCESS_STATIC);
    SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
    return texture;
}

bool Atlas::Move(AtlasRegion& region, int& generation) const {
    const auto kept = std::ranges::find(kept_, generation, &Kept::generation);
    if (!region || kept == kept_.end()) return false;
    const float shrink = static_cast<float>(kept->height) / height_;
    region = {page_.get(),
              {region.bottomLeft.x, region.bottomLeft.y * shrink},
              {region.topRight.x, region.topRight.y * shrink}};
    generation = generation_;
    return true;
}

void Atlas::Clear() {
    filled_.assign(width_ / kColumnWidth, 0);
    generation_ = ++lastGeneration;
    kept_ = {{generation_, height_}};
    hasOverflowed_ = false;
}

bool Atlas::HasUsualSize() const {
    return height_ >= std::min(kUsualPageHeight, LargestTextureSide(device_));
}

// A driver without a graphics card keeps its textures in the process's memory, so the old page is let go of as soon as
// it has been copied.
bool Atlas::Grow() {
    const int height = height_ + std::min(height_, kUsualPageHeight / 2);
    if (height > std::min(kTallestPage, LargestTextureSide(device_))) {
        Clear();
        return false;
    }
    Texture page = CreateTexture(width_, height, PageAccess(device_));
    const bool isCopied = CopyPage(device_, *page_, *page, width_, height_);
    page_ = std::move(page);
    height_ = height;
    if (!isCopied) {
        Clear();
        return true;
    }
    generation_ = ++lastGeneration;
    kept_.push_back({generation_, height_});
    hasOverflowed_ = false;
    return true;
}

// With premultiplied colours one blend serves both kinds of quad: an additive one has a vertex alpha of 0.
Atlas::Texture Atlas::CreateTexture(int width, int height, int access) const {
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    Texture texture(SDL_CreateTexture(&device_, SDL_PIXELFORMAT_RGBA32, access, width, height));
    if (!texture || SDL_SetTextureBlendMode(texture.get(), premultiplied) != 0) {
        throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

// The highest that is free.
std::optional<Atlas::Place> Atlas::TakePlace(int width, int height) {
    const int columns = (width + kColumnWidth - 1) / kColumnWidth;
    Place best{0, height_};
    for (int first = 0; first + columns <= std::ssize(filled_); ++first) {
        if (filled_[first] >= best.top) continue;
        const int top = *std::max_element(&filled_[first], &filled_[first] + columns);
        if (top < best.top) best = {first * kColumnWidth, top};
    }
    if (best.top + height > height_) return std::nullopt;
    std::fill_n(&filled_[best.left / kColumnWidth], columns, best.top + height);
    return best;
}
