#include "engine/text/glyph_cache.h"

#include <unordered_map>
#include <utility>

#include "engine/text/shaped_text.h"
#include "engine/text/typeface.h"

namespace {

constexpr float kStepsPerPixel = 4;
constexpr float kSmallestPixels = 4;
constexpr float kLargestPixels = 320;
constexpr float kOutlineWidth = 0.105f;  // ems
// Glyphs stand between pixel columns to keep their spacing even. Small ones get twice the columns, or that would blur
// them.
constexpr float kLargestOversampled = 48;

struct KeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        const std::size_t look = static_cast<std::size_t>(key.pixelSize) << 2 | key.isBold << 1 | key.isOutline;
        return std::hash<Typeface*>()(key.face) ^ (look << 16 | key.id);
    }
};

GlyphImage MakeImage(const GlyphKey& key, Atlas& atlas) {
    const float pixels = static_cast<float>(key.pixelSize) / kStepsPerPixel;
    const bool isOversampled = pixels <= kLargestOversampled && !key.isOutline;
    const Typeface::Look look{.pixelsPerEm = {isOversampled ? 2 * pixels : pixels, pixels},
                              .extraWeight = key.isBold ? kBoldWeight : 0,
                              .outline = key.isOutline ? kOutlineWidth : 0};
    const Typeface::Picture picture = key.face->Rasterise(key.id, look);
    if (picture.bitmap.pixels.empty()) return {};
    return {atlas.Add(picture.bitmap), picture.bounds};
}

}  // namespace

int GlyphPixelSize(float pixels) {
    return RoundToInt(std::clamp(pixels, kSmallestPixels, kLargestPixels) * kStepsPerPixel);
}

GlyphImage FindGlyphImage(const GlyphKey& key, Atlas& atlas) {
    using Images = std::unordered_map<GlyphKey, GlyphImage, KeyHash>;
    static Images images;
    static int generation = 0;
    // Glyphs that the atlas kept as it grew follow it; the rest are rasterised again when they are next shown.
    const auto follow = [&] {
        if (generation == atlas.Generation()) return;
        for (auto entry = images.begin(); entry != images.end();) {
            int kept = generation;
            entry = atlas.Move(entry->second.region, kept) ? std::next(entry) : images.erase(entry);
        }
        generation = atlas.Generation();
    };

    follow();
    if (const auto known = images.find(key); known != images.end()) return known->second;
    // Adding it may grow the atlas, which moves the others but not this one.
    const GlyphImage image = MakeImage(key, atlas);
    follow();
    return images.emplace(key, image).first->second;
}
