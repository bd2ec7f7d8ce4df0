#pragma once

#include <array>
#include <future>
#include <map>
#include <optional>
#include <vector>

#include "engine/render/sprite_source.h"

// A sprite as it lies in the atlas.
struct SpriteImage {
    AtlasRegion region;
    Rect bounds;  // the piece of the sprite that the region holds: a group is stored without the space around it
};

// Keeps each sprite rasterised for the screen, at the few sizes (a factor of two apart) near which it has been shown.
// Backgrounds would crowd out the rest, so each has a texture of its own, and gives it up when it is no longer shown.
class SpriteCache {
public:
    // A background takes many frames to rasterise. Either the frame waits, or a coarse draft stands in for it.
    enum class Backgrounds { Awaited, Drafted };

    SpriteCache(Atlas& atlas, float pixelsPerUnit, Backgrounds backgrounds)
        : atlas_(atlas), pixelsPerUnit_(pixelsPerUnit), policy_(backgrounds) {}

    // Takes in what has been rasterised meanwhile, waiting for the sizes of sprites that LoadMissingMeanwhile began,
    // and takes in a background that has been finished, or starts on one that the last frame wanted.
    void BeginFrame();

    // For showing at `scale` times its own size. Null, and noted as missing, until it has been loaded.
    const SpriteImage* Find(const SpriteSource& source, float scale);
    // The scales above `lowest` and up to `highest` share one size of a sprite, and so get the same image from Find
    // within a frame: a drawable that shows one sprite at many scales need not look for each.
    struct ScaleBand {
        float lowest;
        float highest;

        bool Holds(float scale) const { return scale > lowest && scale <= highest; }
    };
    // The same, with the band of `scale`.
    const SpriteImage* Find(const SpriteSource& source, float scale, ScaleBand& band);
    // Plain white, and a white bar with soft upper and lower edges.
    const AtlasRegion& Solid();
    const AtlasRegion& Line();

    // A sprite that is wanted at a size which has not been rasterised yet can be shown from one of its other sizes
    // meanwhile, which spares the frame a second walk of the scene. Pictures that must be exact allow none.
    void AllowStandIns(bool isAllowed) { areStandInsAllowed_ = isAllowed; }
    // Whether a sprite has been asked for that is not loaded at that size.
    bool HasMissing() const { return !missing_.empty(); }
    // Whether a sprite has been asked for that is not loaded at any size that may stand in for it.
    bool HasGaps() const { return gaps_ > 0; }
    // How many times that has happened since the last load.
    int Gaps() const { return gaps_; }
    // How many of Find's answers so far may change while the atlas keeps its generation: those for a picture that was
    // missing, stood in for by another size, or is a background (which is given up unless it is asked for).
    int Unsteady() const { return unsteady_; }
    // Waits for any sizes still being rasterised, since the frame may lack one of them.
    void LoadMissing();
    // Starts loading what is missing on a thread of its own, for the next frame: it is then loaded by the time that
    // that frame begins, as if LoadMissing had been called there, and the atlas holds the same at the same places.
    void LoadMissingMeanwhile();

private:
    static constexpr int kLevelCount = 7;  // from an eighth of the sprite's size to eight times it

    struct Slot {
        SpriteImage image;
        int generation = 0;  // of the atlas
        bool isMissing = false;
    };
    using SizedSprite = std::pair<const SpriteSource*, int>;  // with its level

    struct Background {
        Atlas::Texture texture;
        SpriteImage image;
        int lastShown = 0;  // a frame's number
    };

    const SpriteImage* FindAt(const SpriteSource& source, int level);
    const SpriteImage* FindInAtlas(SizedSprite sprite);
    // Takes note of one that has not been loaded, and may find another of its sizes meanwhile.
    const SpriteImage* FindMissing(SizedSprite sprite);
    const SpriteImage* FindBackground(SizedSprite sprite);
    RasterRequest RequestFor(SizedSprite sprite) const;
    void TakeIn(const std::vector<SizedSprite>& sprites, std::vector<Raster>&& rasters);
    void TakeInComingSizes();
    void BeginBackgrounds();
    void StartNextBackground();
    void Store(Background& background, const Raster& raster);
    void DropUnseenBackgrounds();
    const AtlasRegion& WhiteColumn(Slot& slot, int height, int clearRows);

    Atlas& atlas_;
    float pixelsPerUnit_;
    Backgrounds policy_;
    int frame_ = 0;
    std::vector<std::array<Slot, kLevelCount>> slots_;  // by the source's index
    std::vector<SizedSprite> missing_;
    std::vector<SizedSprite> comingSizes_;  // on a thread of their own, still noted as missing
    std::future<std::vector<Raster>> comingSizeRasters_;
    int gaps_ = 0;
    int unsteady_ = 0;  // never reset, so that it can be compared across a load
    bool areStandInsAllowed_ = false;
    std::map<SizedSprite, Background> backgrounds_;
    std::optional<SizedSprite> wanted_;  // a background that has only its draft
    SizedSprite comingSprite_;
    std::future<Raster> coming_;
    Slot solid_;
    Slot line_;
};
