#include "engine/render/atlas.h"

#include <algorithm>

#include "engine/render/gl.h"

namespace {

constexpr int kPageWidth = 4096;
// The menu's first screen fits in the first page; the next that needs more grows it to the usual height at once,
// which holds what a late run shows at 1920 x 1080. A smaller usual page grew again in such a run, and held itself and
// its taller copy at once, 80 MB, which was the game's peak of memory. Beyond it the page grows by a step at a time,
// which is 16 MB.
constexpr int kFirstPageHeight = 1024;
constexpr int kUsualPageHeight = 3072;
constexpr int kGrowthStep = 1024;
constexpr int kTallestPage = 8192;
constexpr int kBorder = 1;
constexpr int kColumnWidth = 8;

int lastGeneration = 0;

int LargestTextureSide() {
    GLint side = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? side : kTallestPage;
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
AtlasRegion Upload(const Bitmap& bitmap, const GpuTexture& texture, int left, int top) {
    texture.Write(WithBorder(bitmap), left, top);
    const Vec2 corner(left + kBorder, top + kBorder);
    const Vec2 size(texture.Width(), texture.Height());
    return {texture.Id(), (corner + Vec2(0, bitmap.height)) / size, (corner + Vec2(bitmap.width, 0)) / size};
}

// Into the top of `to`, texel for texel, through a framebuffer that reads from `from`.
bool CopyPage(const GpuTexture& from, const GpuTexture& to) {
    GLuint framebuffer = 0;
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from.Id(), 0);
    const bool isCopied = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (isCopied) {
        gl.BindTexture(GL_TEXTURE_2D, to.Id());
        gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, from.Width(), from.Height());
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.DeleteFramebuffers(1, &framebuffer);
    return isCopied;
}

}  // namespace

Atlas::Atlas()
    : largestSide_(LargestTextureSide()),
      width_(std::min(kPageWidth, largestSide_)),
      height_(std::min(kFirstPageHeight, largestSide_)),
      page_(width_, height_) {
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
    return place ? Upload(bitmap, page_, place->left, place->top) : AtlasRegion{};
}

Atlas::Texture Atlas::TextureOf(const Bitmap& bitmap) const {
    return Texture(bitmap);
}

bool Atlas::Move(AtlasRegion& region, int& generation) const {
    const auto kept = std::ranges::find(kept_, generation, &Kept::generation);
    if (!region || kept == kept_.end()) return false;
    const float shrink = static_cast<float>(kept->height) / height_;
    region = {page_.Id(),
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
    return height_ >= std::min(kUsualPageHeight, largestSide_);
}

// A driver without a graphics card keeps its textures in the process's memory, so the old page is let go of as soon as
// it has been copied.
bool Atlas::Grow() {
    const int height = HasUsualSize() ? height_ + kGrowthStep : std::min(kUsualPageHeight, largestSide_);
    if (height > std::min(kTallestPage, largestSide_)) {
        Clear();
        return false;
    }
    Texture page(width_, height);
    const bool isCopied = CopyPage(page_, page);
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
