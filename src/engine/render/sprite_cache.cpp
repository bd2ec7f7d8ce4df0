#include "engine/render/sprite_cache.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

#include "engine/platform/heap.h"

namespace {

constexpr int kOwnSizeLevel = 3;
// A bitmap may be shown this much larger than it is, so that a pulse or a hover needs no second one.
constexpr float kMostMagnification = 1.2f;
// In units. No sprite is enlarged beyond the first; one with more area than the second is a background.
constexpr float kLargestEnlargedSide = 720;
constexpr float kLargestSharedArea = kLargestEnlargedSide * kLargestEnlargedSide;
constexpr int kDraftLevel = 1;
constexpr int kFramesKeptUnseen = 600;
// The bitmaps of most loads are small, and leave too little free in the heap to be worth its walk, which can take a
// millisecond. Those of a new screen or a refilled atlas come to megabytes.
constexpr std::size_t kPixelsWorthReturning = 1 << 18;  // a megabyte

// Of each level, twice that of the one below, the sprite's own size at kOwnSizeLevel.
constexpr std::array<float, 7> kScaleOfLevel{0.125f, 0.25f, 0.5f, 1, 2, 4, 8};
static_assert(kScaleOfLevel[kOwnSizeLevel] == 1);

float ScaleOf(int level) {
    return kScaleOfLevel[level];
}

bool MayEnlarge(Vec2 size, int level, int levelCount) {
    return level + 1 < levelCount && std::max(size.x, size.y) * ScaleOf(level + 1) <= kLargestEnlargedSide;
}

[[gnu::always_inline]] inline int LevelFor(Vec2 size, float scale, int levelCount) {
    int level = kOwnSizeLevel;
    while (level > 0 && scale <= ScaleOf(level - 1)) --level;
    while (scale > ScaleOf(level) * kMostMagnification && MayEnlarge(size, level, levelCount)) ++level;
    return level;
}

// The scales that LevelFor puts at `level`: the limits at which it would step to the next level down or up.
SpriteCache::ScaleBand BandAt(Vec2 size, int level, int levelCount) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float below = level > kOwnSizeLevel ? kMostMagnification : 1;
    const float lowest = level > 0 ? ScaleOf(level - 1) * below : -kInfinity;
    if (level < kOwnSizeLevel) return {lowest, ScaleOf(level)};
    return {lowest, MayEnlarge(size, level, levelCount) ? ScaleOf(level) * kMostMagnification : kInfinity};
}

bool IsBackground(const SpriteSource& source, int level) {
    const Vec2 size = source.bounds.Size() * ScaleOf(level);
    return size.x * size.y > kLargestSharedArea;
}

}  // namespace

void SpriteCache::BeginFrame() {
    ++frame_;
    TakeInComingSizes();
    BeginBackgrounds();
}

// When a monster grows in or shrinks away, parsing its file for each new size would cost the next frame a
// millisecond; begun as this frame ends, that overlaps its submission and the next frame's rules.
void SpriteCache::LoadMissingMeanwhile() {
    TakeInComingSizes();
    if (missing_.empty()) return;
    comingSizes_ = std::exchange(missing_, {});
    std::vector<RasterRequest> requests;
    for (const SizedSprite& sprite : comingSizes_) requests.push_back(RequestFor(sprite));
    comingSizeRasters_ =
        std::async(std::launch::async, [requests = std::move(requests)] { return Rasterize(requests); });
}

void SpriteCache::TakeInComingSizes() {
    if (comingSizeRasters_.valid()) TakeIn(std::exchange(comingSizes_, {}), comingSizeRasters_.get());
}

void SpriteCache::BeginBackgrounds() {
    if (!coming_.valid()) return StartNextBackground();
    if (coming_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Store(backgrounds_[comingSprite_], coming_.get());
    DropUnseenBackgrounds();
}

// One at a time, which leaves cores for the game and bounds the memory. The last one wanted is mostly the foremost.
void SpriteCache::StartNextBackground() {
    if (!wanted_) return;
    comingSprite_ = *std::exchange(wanted_, std::nullopt);
    if (!backgrounds_[comingSprite_].texture)
        coming_ = std::async(std::launch::async, RasterizeOne, RequestFor(comingSprite_));
}

const SpriteImage* SpriteCache::Find(const SpriteSource& source, float scale) {
    return FindAt(source, LevelFor(source.bounds.Size(), scale, kLevelCount));
}

const SpriteImage* SpriteCache::Find(const SpriteSource& source, float scale, ScaleBand& band) {
    const Vec2 size = source.bounds.Size();
    const int level = LevelFor(size, scale, kLevelCount);
    band = BandAt(size, level, kLevelCount);
    return FindAt(source, level);
}

[[gnu::always_inline]] inline const SpriteImage* SpriteCache::FindAt(const SpriteSource& source, int level) {
    static_assert(kScaleOfLevel.size() == kLevelCount);
    return IsBackground(source, level) ? FindBackground({&source, level}) : FindInAtlas({&source, level});
}

// Most sprites are found, so that is kept short, and with the level and the test for a background it goes inline
// into Find.
[[gnu::always_inline]] inline const SpriteImage* SpriteCache::FindInAtlas(SizedSprite sprite) {
    const auto [source, level] = sprite;
    if (source->index < slots_.size()) {
        Slot& slot = slots_[source->index][level];
        if (slot.generation == atlas_.Generation()) return &slot.image;
    }
    return FindMissing(sprite);
}

const SpriteImage* SpriteCache::FindMissing(SizedSprite sprite) {
    ++unsteady_;
    const auto [source, level] = sprite;
    if (source->index >= slots_.size()) slots_.resize(source->index + 1);
    auto& levels = slots_[source->index];
    Slot& slot = levels[level];
    if (atlas_.Move(slot.image.region, slot.generation)) return &slot.image;
    if (!std::exchange(slot.isMissing, true)) missing_.push_back(sprite);
    if (areStandInsAllowed_) {
        for (int step = 1; step < kLevelCount; ++step) {
            for (const int other : {level + step, level - step}) {
                if (other >= 0 && other < kLevelCount && levels[other].generation == atlas_.Generation())
                    return &levels[other].image;
            }
        }
    }
    ++gaps_;
    return nullptr;
}

const SpriteImage* SpriteCache::FindBackground(SizedSprite sprite) {
    ++unsteady_;
    Background& background = backgrounds_[sprite];
    background.lastShown = frame_;
    if (!background.texture && policy_ == Backgrounds::Awaited) Store(background, RasterizeOne(RequestFor(sprite)));
    if (background.texture) return &background.image;
    wanted_ = sprite;
    return FindInAtlas({sprite.first, kDraftLevel});
}

const AtlasRegion& SpriteCache::Solid() {
    return WhiteColumn(solid_, 1, 0);
}

const AtlasRegion& SpriteCache::Line() {
    return WhiteColumn(line_, 12, 1);
}

void SpriteCache::LoadMissing() {
    TakeInComingSizes();
    std::vector<RasterRequest> requests;
    for (const SizedSprite& sprite : missing_) requests.push_back(RequestFor(sprite));
    TakeIn(std::exchange(missing_, {}), Rasterize(requests));
    gaps_ = 0;
}

// The tallest first: the rest then fill in beside them, instead of piling up on top of short ones. Once a load whose
// bitmaps are large is in, the heap gives back the pages they left free.
void SpriteCache::TakeIn(const std::vector<SizedSprite>& sprites, std::vector<Raster>&& rasters) {
    std::vector<std::size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return rasters[i].bitmap.height; });
    for (const std::size_t i : order) {
        const auto [source, level] = sprites[i];
        slots_[source->index][level] = {{atlas_.Add(rasters[i].bitmap), rasters[i].bounds}, atlas_.Generation()};
    }
    const std::size_t pixels = std::transform_reduce(rasters.begin(), rasters.end(), std::size_t{0}, std::plus{},
                                                     [](const Raster& raster) { return raster.bitmap.pixels.size(); });
    rasters = {};  // their bitmaps are copied into the atlas
    if (pixels >= kPixelsWorthReturning) ReturnFreeHeap();
}

RasterRequest SpriteCache::RequestFor(SizedSprite sprite) const {
    return {sprite.first, pixelsPerUnit_ * ScaleOf(sprite.second)};
}

void SpriteCache::Store(Background& background, const Raster& raster) {
    background.lastShown = frame_;
    background.texture = atlas_.TextureOf(raster.bitmap);
    background.image = {{background.texture.Id(), {0, 1}, {1, 0}}, raster.bounds};
}

// Only when a new one has come: a player who stays among the same few never sees a draft again.
void SpriteCache::DropUnseenBackgrounds() {
    std::erase_if(backgrounds_,
                  [this](const auto& entry) { return frame_ - entry.second.lastShown > kFramesKeptUnseen; });
}

const AtlasRegion& SpriteCache::WhiteColumn(Slot& slot, int height, int clearRows) {
    if (slot.generation != atlas_.Generation() && !atlas_.Move(slot.image.region, slot.generation)) {
        Bitmap column{1, height, std::vector<Pixel>(height)};
        std::fill(column.pixels.begin() + clearRows, column.pixels.end() - clearRows, Pixel{255, 255, 255, 255});
        slot = {{atlas_.Add(column)}, atlas_.Generation()};
    }
    return slot.image.region;
}
