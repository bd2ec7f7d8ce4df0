#include "engine/render/sprite_cache.h"

namespace {

constexpr int kOwnSizeLevel = 3;
// A bitmap may be shown this much larger than it is, so that a pulse or a hover needs no second one.
constexpr float kMostMagnification = 1.2f;
// In units. No sprite is enlarged beyond the first; one with more area than the second is a background.
constexpr float kLargestEnlargedSide = 720;
constexpr float kLargestSharedArea = kLargestEnlargedSide * kLargestEnlargedSide;

float ScaleOf(int level) {
    return static_cast<float>(1 << level) / (1 << kOwnSizeLevel);
}

int LevelFor(Vec2 size, float scale, int levelCount) {
    const float side = std::max(size.x, size.y);
    int level = kOwnSizeLevel;
    while (level > 0 && scale <= ScaleOf(level - 1)) --level;
    while (level + 1 < levelCount && scale > ScaleOf(level) * kMostMagnification &&
           side * ScaleOf(level + 1) <= kLargestEnlargedSide) {
        ++level;
    }
    return level;
}

// Cuts the bitmap down to its visible pixels and one more around them, and `bounds` along with it.
void TrimClearSpace(Bitmap& bitmap, Rect& bounds) {
    int left = bitmap.width, right = 0, top = bitmap.height, bottom = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y).a == 0) continue;
            left = std::min(left, std::max(x - 1, 0));
            top = std::min(top, std::max(y - 1, 0));
            right = std::max(right, std::min(x + 2, bitmap.width));
            bottom = std::min(y + 2, bitmap.height);
        }
    }
    if (left >= right) return;

    const Vec2 pixel = bounds.Size() / Vec2(bitmap.width, bitmap.height);
    bounds = {bounds.min + pixel * Vec2(left, bitmap.height - bottom),
              bounds.min + pixel * Vec2(right, bitmap.height - top)};
    Bitmap trimmed{right - left, bottom - top};
    for (int y = top; y < bottom; ++y) {
        trimmed.pixels.insert(trimmed.pixels.end(), &bitmap.At(left, y), &bitmap.At(left, y) + trimmed.width);
    }
    bitmap = std::move(trimmed);
}

}  // namespace

const SpriteImage* SpriteCache::Find(const SpriteSource& source, float scale) {
    if (source.index >= slots_.size()) slots_.resize(source.index + 1);
    const int level = LevelFor(source.bounds.Size(), scale, kLevelCount);
    Slot& slot = slots_[source.index][level];
    if (slot.generation == atlas_.Generation() || slot.isApart) return &slot.image;
    if (!slot.isMissing) missing_.push_back({&source, level});
    slot.isMissing = true;
    return nullptr;
}

const AtlasRegion& SpriteCache::Solid() {
    return WhiteColumn(solid_, 1, 0);
}

const AtlasRegion& SpriteCache::Line() {
    return WhiteColumn(line_, 12, 1);
}

void SpriteCache::LoadMissing() {
    std::vector<RasterRequest> requests;
    for (const Missing& missing : missing_) {
        requests.push_back({missing.source, pixelsPerUnit_ * ScaleOf(missing.level)});
    }
    std::vector<Bitmap> bitmaps = Rasterize(requests);
    for (std::size_t i = 0; i < missing_.size(); ++i) Store(missing_[i], std::move(bitmaps[i]));
    missing_.clear();
}

void SpriteCache::Store(const Missing& missing, Bitmap bitmap) {
    Rect bounds = missing.source->bounds;
    if (!missing.source->group.empty()) TrimClearSpace(bitmap, bounds);
    const Vec2 size = bounds.Size() * ScaleOf(missing.level);
    const bool isApart = size.x * size.y > kLargestSharedArea;
    const AtlasRegion region = isApart ? atlas_.AddApart(bitmap) : atlas_.Add(bitmap);
    slots_[missing.source->index][missing.level] = {{region, bounds}, atlas_.Generation(), isApart};
}

const AtlasRegion& SpriteCache::WhiteColumn(Slot& slot, int height, int clearRows) {
    if (slot.generation != atlas_.Generation()) {
        Bitmap column{1, height, std::vector<Pixel>(height)};
        std::fill(column.pixels.begin() + clearRows, column.pixels.end() - clearRows, Pixel{255, 255, 255, 255});
        slot = {{atlas_.Add(column)}, atlas_.Generation()};
    }
    return slot.image.region;
}
