#include <SDL_image.h>

#include <cstdlib>

#include "engine/platform/video.h"
#include "engine/render/renderer.h"
#include "support/game_test.h"
#include "support/late_game.h"

namespace {

// A late game's busy field, drawn in every frame as a window is, against the frame that the renderer drew when the
// picture was made. What could vary is pinned: the seed gives the looks their generator, and particles take their
// randoms in the frame that first draws them, so every frame is drawn; a renderer without a window waits for each
// background instead of showing a draft; and the atlas grows in the same frames, redrawing them whole. So the check is
// for the same pixels, not within a step of a channel: blending is the driver's fixed arithmetic on the same quads,
// and one step over a whole sprite is what a fault in rounding a tint or premultiplying would show. The frame is small
// because the picture of so busy a field hardly compresses.
//
// When a look changes on purpose, make the picture anew from the project's folder, and look at it before committing:
//
//     TOLVRIK_NEW_PICTURES=1 build/release/game_tests --gtest_filter='LateFieldPicture*'
constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr float kSecondsLeft = 30;
constexpr double kDrawnSeconds = 2;
const std::string kPicture = std::string(TOLVRIK_TEST_PICTURES) + "/late_field.png";

// The frame is opaque, so its straight colours, which the file holds, are its premultiplied ones.
Bitmap Load(const std::string& file) {
    const SdlPointer<SDL_Surface> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) FailOnSdlError("cannot read " + file);
    const SdlPointer<SDL_Surface> surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                                          SDL_FreeSurface);
    if (!surface) FailOnSdlError("cannot convert " + file);
    Bitmap bitmap{surface->w, surface->h, std::vector<Pixel>(surface->w * surface->h)};
    for (int row = 0; row < bitmap.height; ++row) {
        const auto* pixels = static_cast<const Pixel*>(surface->pixels) + row * surface->pitch / sizeof(Pixel);
        std::copy_n(pixels, bitmap.width, &bitmap.At(0, row));
    }
    return bitmap;
}

// How many pixels differ, and by how many steps of a channel at most.
std::string Difference(const Bitmap& drawn, const Bitmap& expected) {
    int pixels = 0;
    int steps = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) {
        const Pixel a = drawn.pixels[i];
        const Pixel b = expected.pixels[i];
        const int step = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        pixels += step > 0;
        steps = std::max(steps, step);
    }
    return fmt::format("{} pixels differ, by up to {} steps", pixels, steps);
}

class LateFieldPictureTest : public GameTest {
protected:
    LateFieldPictureTest() {
        options.width = kWidth;
        options.height = kHeight;
    }
};

TEST_F(LateFieldPictureTest, TheBusyFieldLooksAsItDid) {
    LateGame::Advance(*game);
    LateGame::StartBusyRun(*game, kSecondsLeft);
    Renderer renderer;
    for (int frame = 0; frame < kDrawnSeconds / HeadlessGame::kFrameSeconds; ++frame) {
        game->RunFrames(1);
        renderer.Draw(game->GetScene());
    }
    game->RunFrames(1);
    if (std::getenv("TOLVRIK_NEW_PICTURES")) {
        renderer.SaveScreenshot(game->GetScene(), kPicture);
        GTEST_SKIP() << "made " << kPicture << " anew";
    }
    const Bitmap drawn = renderer.Capture(game->GetScene());
    const Bitmap expected = Load(kPicture);
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);
    EXPECT_TRUE(drawn.pixels == expected.pixels) << Difference(drawn, expected);
}

}  // namespace
