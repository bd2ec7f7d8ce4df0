#pragma once

#include <array>
#include <vector>

#include "engine/render/sprite_source.h"

// A sprite as it lies in the atlas.
struct SpriteImage {
    AtlasRegion region;
    Rect bounds;  // the piece of the sprite that the region holds: a group is stored without the space around it
};

// Keeps each sprite rasterised for the screen, at the few sizes (a factor of two apart) near which it has been shown.
class SpriteCache {
public:
    SpriteCache(Atlas& atlas, float pixelsPerUnit) : atlas_(atlas), pixelsPerUnit_(pixelsPerUnit) {}

    // For showing at `scale` times its own size. Null, and noted as missing, until it has been loaded.
    const SpriteImage* Find(const SpriteSource& source, float scale);
    // Plain white, and a white bar with soft upper and lower edges.
    const AtlasRegion& Solid();
    const AtlasRegion& Line();

    bool HasMissing() const { return !missing_.empty(); }
    void LoadMissing();

private:
    static constexpr int kLevelCount = 7;  // from an eighth of the sprite's size to eight times it

    struct Slot {
        SpriteImage image;
        int generation = 0;  // of the atlas
        bool isApart = false;
        bool isMissing = false;
    };
    struct Missing {
        const SpriteSource* source;
        int level;
    };

    void Store(const Missing& missing, Bitmap bitmap);
    const AtlasRegion& WhiteColumn(Slot& slot, int height, int clearRows);

    Atlas& atlas_;
    float pixelsPerUnit_;
    std::vector<std::array<Slot, kLevelCount>> slots_;  // by the source's index
    std::vector<Missing> missing_;
    Slot solid_;
    Slot line_;
};
