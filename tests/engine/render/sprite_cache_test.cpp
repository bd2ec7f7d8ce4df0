#include "engine/render/sprite_cache.h"

#include <cmath>

#include "engine/platform/video.h"
#include "engine/render/sprite.h"
#include "support/scene_test.h"

namespace {

class SpriteCacheTest : public SceneTest {
protected:
    SpriteCacheTest() {
        WriteData("art/dot.svg", R"(<svg width="100" height="100" viewBox="-50 -50 100 100"><circle r="50"/></svg>)");
        WriteData("art/wall.svg",
                  R"(<svg width="500" height="500" viewBox="0 0 500 500"><rect width="500" height="500"/></svg>)");
    }

    const SpriteImage* Loaded(const SpriteSource& source, float scale) {
        if (const SpriteImage* image = sprites.Find(source, scale)) return image;
        sprites.LoadMissing();
        return sprites.Find(source, scale);
    }

    const Video video{Video::Output::Offscreen};
    Atlas atlas;
    SpriteCache sprites{atlas, 0.25f, SpriteCache::Backgrounds::Awaited};
};

// The limits of a band are where Find steps to another size: a drawable that keeps an image for its band shows
// what it would have found.
TEST_F(SpriteCacheTest, AScaleBandEndsWhereAnotherSizeBegins) {
    for (const char* name : {"dot", "wall"}) {
        const SpriteSource& source = *SpriteRef(name).Source();
        for (const float scale : {0.01f, 0.125f, 0.2f, 0.5f, 0.6f, 1.0f, 1.2f, 1.3f, 2.4f, 3.0f, 5.0f, 20.0f}) {
            const SpriteImage* image = Loaded(source, scale);
            SpriteCache::ScaleBand band;
            ASSERT_EQ(sprites.Find(source, scale, band), image);
            ASSERT_TRUE(band.Holds(scale)) << name << " at " << scale;
            for (const float inside : {std::nextafter(band.lowest, scale), band.highest}) {
                if (std::isfinite(inside)) {
                    EXPECT_EQ(Loaded(source, inside), image) << name << " at " << inside;
                }
            }
            for (const float outside : {band.lowest, std::nextafter(band.highest, INFINITY)}) {
                if (std::isfinite(outside) && outside > 0) {
                    EXPECT_NE(Loaded(source, outside), image) << name << " at " << outside;
                }
            }
        }
    }
}

// A size shown meanwhile from another is rasterised apart, and is there when the next frame begins, or when a frame
// that must have it loads what is missing.
TEST_F(SpriteCacheTest, ASizeShownMeanwhileFromAnotherIsLoadedForTheNextFrame) {
    const SpriteSource& dot = *SpriteRef("dot").Source();
    const SpriteImage* ownSize = Loaded(dot, 1);
    const auto width = [](const SpriteImage* image) { return image->region.topRight.x - image->region.bottomLeft.x; };
    for (const float scale : {4.0f, 0.25f}) {
        const bool isNextFrame = scale > 1;
        sprites.AllowStandIns(true);
        ASSERT_EQ(sprites.Find(dot, scale), ownSize);
        sprites.LoadMissingMeanwhile();
        EXPECT_FALSE(sprites.HasMissing());
        sprites.AllowStandIns(false);
        isNextFrame ? sprites.BeginFrame() : sprites.LoadMissing();
        const SpriteImage* image = sprites.Find(dot, scale);
        ASSERT_NE(image, nullptr) << scale;
        EXPECT_EQ(width(image) > width(ownSize), isNextFrame);
    }
}

// A drawable may keep what it added while the answers it had stay as they are: only a loaded picture in the atlas does.
TEST_F(SpriteCacheTest, CountsTheAnswersThatMayChangeInALaterFrame) {
    const SpriteSource& dot = *SpriteRef("dot").Source();
    const SpriteSource& wall = *SpriteRef("wall").Source();
    const int before = sprites.Unsteady();
    Loaded(dot, 1);
    EXPECT_GT(sprites.Unsteady(), before) << "missing at first";
    const int loaded = sprites.Unsteady();
    sprites.Find(dot, 1);
    EXPECT_EQ(sprites.Unsteady(), loaded);
    sprites.Find(wall, 4);
    sprites.Find(wall, 4);
    EXPECT_EQ(sprites.Unsteady(), loaded + 2) << "a background is given up unless it is asked for";
}

}  // namespace
