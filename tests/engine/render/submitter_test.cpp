#include "engine/render/submitter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/video.h"
#include "engine/render/gl.h"

namespace {

constexpr int kSide = 48;
constexpr float kStep = 5;
constexpr float kQuadSide = 4;
constexpr Pixel kNormal{200, 100, 50, 255};
constexpr Pixel kAdditive{90, 40, 10, 0};

// Frames drawn into a texture through a framebuffer, and read back.
class SubmitterTest : public testing::Test {
protected:
    SubmitterTest() {
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Id(), 0);
    }
    ~SubmitterTest() override {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteFramebuffers(1, &framebuffer);
    }

    // So many white squares along the diagonal, every other one additive, in two batches. The second half of the
    // vertices is drawn first, as the first batch.
    Bitmap Draw(Submitter& submitter, int quads) {
        std::vector<DrawList::Vertex> vertices;
        for (int quad = 0; quad < quads; ++quad) {
            const float corner = kStep * static_cast<float>(quad);
            const Pixel color = quad % 2 ? kAdditive : kNormal;
            for (const Vec2& at : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
                vertices.push_back({Vec2(corner) + at * kQuadSide, color, at});
        }
        const auto count = static_cast<std::uint32_t>(quads);
        const auto half = count / 2;
        const DrawList::Piece pieces[] = {{4 * half, 4 * count}, {0, 4 * half}};
        const DrawList::Batch batches[] = {{white.Id(), 0, count - half}, {white.Id(), count - half, count}};
        submitter.Draw({kSide, kSide, 0, 0, kSide, kSide, true}, vertices, pieces, batches);
        Bitmap picture{kSide, kSide, std::vector<Pixel>(kSide * kSide)};
        gl.ReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
        return picture;
    }

    const Video video{Video::Output::Offscreen};
    const GpuTexture white{Bitmap{1, 1, {Pixel{255, 255, 255, 255}}}};
    const GpuTexture target{kSide, kSide};
    GLuint framebuffer = 0;
};

// A driver without buffers that stay mapped gets a new store for each frame. Frames that grow and shrink make the
// mapped buffers grow, and take each of their parts in turn.
TEST_F(SubmitterTest, DrawsTheSameThroughMappedBuffersAsThroughNewStores) {
    ASSERT_TRUE(gl.hasPersistentBuffers);
    const std::vector<int> quadCounts{2, 3, 9, 4, 8, 1, 7};
    Submitter mapped;
    std::vector<Bitmap> frames;
    for (const int quads : quadCounts) frames.push_back(Draw(mapped, quads));
    EXPECT_EQ(frames[1].At(1, 1), kNormal);
    EXPECT_EQ(frames[1].At(6, 6), (Pixel{90, 40, 10, 255}));  // added to the black
    EXPECT_EQ(frames[2].At(41, 41), kNormal);
    EXPECT_EQ(frames[1].At(41, 41), (Pixel{0, 0, 0, 255}));

    struct Restore {
        ~Restore() { gl.hasPersistentBuffers = true; }
    } restore;
    gl.hasPersistentBuffers = false;
    Submitter renewed;
    for (std::size_t frame = 0; frame < quadCounts.size(); ++frame)
        EXPECT_EQ(Draw(renewed, quadCounts[frame]).pixels, frames[frame].pixels) << "frame " << frame;
}

}  // namespace
