#include "engine/render/atlas.h"

#include <gtest/gtest.h>

#include "engine/platform/video.h"
#include "engine/render/gl.h"

namespace {

// Every pixel of its own colour, so that a region read from the wrong place shows.
Bitmap Pattern(int width, int height, int seed) {
    Bitmap bitmap{width, height};
    for (int i = 0; i < width * height; ++i) {
        bitmap.pixels.push_back(Pixel{static_cast<std::uint8_t>(i * 7 + seed), static_cast<std::uint8_t>(i / 3),
                                      static_cast<std::uint8_t>(seed), 255});
    }
    return bitmap;
}

class AtlasTest : public testing::Test {
protected:
    // What the page holds where the region says, read through a framebuffer.
    Bitmap Read(const AtlasRegion& region) {
        GLint width = 0, height = 0;
        gl.BindTexture(GL_TEXTURE_2D, region.texture);
        gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        // Rounded: a fraction of a side that is not a power of two is not exact.
        const int left = RoundToInt(region.bottomLeft.x * width), top = RoundToInt(region.topRight.y * height);
        Bitmap bitmap{RoundToInt(region.topRight.x * width) - left, RoundToInt(region.bottomLeft.y * height) - top};
        bitmap.pixels.resize(bitmap.width * bitmap.height);
        GLuint framebuffer = 0;
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, region.texture, 0);
        gl.ReadPixels(left, top, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteFramebuffers(1, &framebuffer);
        return bitmap;
    }

    const Video video{Video::Output::Offscreen};
    Atlas atlas;
};

// What was added before the page grew stays where it was, and no longer counts as lying in the atlas once the page is
// cleared.
TEST_F(AtlasTest, GrowingKeepsWhatThePageHolds) {
    const Bitmap first = Pattern(30, 20, 1), second = Pattern(17, 40, 2);
    AtlasRegion firstRegion = atlas.Add(first), secondRegion = atlas.Add(second);
    int generation = atlas.Generation();
    ASSERT_FALSE(atlas.HasUsualSize());

    for (int seed = 3; atlas.Generation() == generation; ++seed) ASSERT_TRUE(atlas.Add(Pattern(1000, 500, seed)));
    EXPECT_TRUE(atlas.HasUsualSize());
    EXPECT_FALSE(atlas.HasOverflowed());

    int secondGeneration = generation;
    AtlasRegion empty;
    EXPECT_FALSE(atlas.Move(empty, generation));
    ASSERT_TRUE(atlas.Move(firstRegion, generation));
    ASSERT_TRUE(atlas.Move(secondRegion, secondGeneration));
    EXPECT_EQ(generation, atlas.Generation());
    EXPECT_EQ(Read(firstRegion).pixels, first.pixels);
    EXPECT_EQ(Read(secondRegion).pixels, second.pixels);
    const AtlasRegion third = atlas.Add(Pattern(25, 25, 9));
    EXPECT_EQ(third.texture, firstRegion.texture);
    EXPECT_EQ(Read(third).pixels, Pattern(25, 25, 9).pixels);

    const int grown = atlas.Generation();
    atlas.Clear();
    int stale = grown;
    EXPECT_FALSE(atlas.Move(firstRegion, stale));
    EXPECT_EQ(stale, grown);
}

}  // namespace
