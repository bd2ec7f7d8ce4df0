#include "engine/render/renderer.h"

#include <fmt/format.h>

#include <thread>

#include "engine/core/data_node.h"
#include "engine/core/random.h"
#include "engine/platform/screen.h"
#include "engine/platform/video.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/image.h"
#include "support/scene_test.h"

namespace {

// Counts the walks of the scene that reach its object.
struct WalkCounter : Drawable {
    int walks = 0;
    void Draw(DrawList&) override { ++walks; }
};

// Draws at a quarter of the design size.
class RendererTest : public SceneTest {
protected:
    RendererTest() {
        Screen::SetSize(480, 270);
        WriteData("art/flag.svg", R"svg(<svg width="200" height="100" viewBox="-100 -100 200 100"><g fill="#ff0000">
            <g id="left"><g><rect x="-100" y="-100" width="100" height="100"/></g></g>
            <g id="right"><rect x="0" y="-100" width="100" height="50" fill="#0000ff"/></g></g></svg>)svg");
        WriteData("art/frame.svg", R"svg(<svg width="120" height="120" viewBox="0 0 120 120" data-slice="40 40 40 40">
            <rect width="120" height="120" fill="#ff0000"/><rect x="20" y="20" width="80" height="80" fill="#00ff00"/></svg>)svg");
    }

    // Squares of 100 units around their origins, named after their colours.
    void WriteSquares() {
        for (const auto& [name, fill] : {std::pair{"red", "#ff0000"}, {"green", "#00ff00"}, {"blue", "#0000ff"}}) {
            WriteData(fmt::format("art/{}.svg", name),
                      fmt::format(R"(<svg width="100" height="100" viewBox="-50 -50 100 100">
                          <rect x="-50" y="-50" width="100" height="100" fill="{}"/></svg>)",
                                  fill));
        }
    }

    // The colours of a fresh frame at these points of the world.
    std::string ColorsAt(std::initializer_list<Vec2> points) {
        const Bitmap picture = renderer.Capture(scene);
        std::vector<std::string> colors;
        for (const Vec2& point : points) {
            const Vec2 place = Screen::ToScreen(point);
            const Pixel pixel = picture.At(ToInt(place.x), picture.height - 1 - ToInt(place.y));
            colors.push_back(fmt::format("{:x}{:x}{:x}", pixel.r / 16, pixel.g / 16, pixel.b / 16));
        }
        return fmt::to_string(fmt::join(colors, " "));
    }

    Renderer renderer;
};

TEST_F(RendererTest, KnowsASpritesMeasuresAndRefusesUnknownOnes) {
    EXPECT_EQ(SpriteRef("flag#left").Bounds().min, Vec2(-100, 0));
    EXPECT_EQ(SpriteRef("frame").Slice().bottom, 40);
    EXPECT_THROW(Make(R"({"SpriteRenderer": {"sprite": "banner"}})"), DataError);
    EXPECT_THROW(Make(R"({"SpriteRenderer": {"sprite": "flag#pole"}})"), DataError);
}

// As after the graphics card has lost what it held: every picture is loaded again, into textures of its own.
TEST_F(RendererTest, DrawsTheSameFrameAfterItsTexturesAreLost) {
    Make(R"({"SpriteRenderer": {"sprite": "flag"}})");
    const Bitmap before = renderer.Capture(scene);
    renderer.ReloadTextures();
    EXPECT_TRUE(renderer.Capture(scene).pixels == before.pixels);
    EXPECT_EQ(ColorsAt({{-50, 75}, {50, 75}}), "f00 00f");
}

TEST_F(RendererTest, DrawsAGroupAloneInItsPlace) {
    auto& view = Make(R"({"SpriteRenderer": {"sprite": "flag"}})").Require<SpriteRenderer>();
    const auto colors = [this] { return ColorsAt({{-50, 75}, {50, 75}, {50, 25}}); };
    EXPECT_EQ(colors(), "f00 00f 000");
    view.sprite = SpriteRef("flag#left");
    EXPECT_EQ(colors(), "f00 000 000");
    view.sprite = SpriteRef("flag#right");
    EXPECT_EQ(colors(), "000 00f 000");
}

TEST_F(RendererTest, KeepsANineSlicesBordersAndFillsPartly) {
    auto& image = Make(R"({"size": [800, 400], "Image": {"sprite": "frame"}})").Require<Image>();
    EXPECT_EQ(ColorsAt({{-390, 0}, {-370, 0}, {0, 190}, {0, 170}}), "f00 0f0 f00 0f0");

    image.sprite = {};
    image.fillAmount = 0.25f;
    for (const auto& [method, expected] : {std::pair{FillMethod::LeftToRight, "fff 000 000 fff"},
                                           {FillMethod::TopToBottom, "fff fff 000 000"},
                                           {FillMethod::Clockwise, "000 fff 000 000"}}) {
        image.fillMethod = method;
        EXPECT_EQ(ColorsAt({{-300, 150}, {300, 150}, {300, -150}, {-300, -150}}), expected);
    }
}

TEST_F(RendererTest, SortsCanvasesAsUnitsAndAgreesWithThePointer) {
    Object& top = Make(R"({"Canvas": {"order": -1}, "children": [
        {"name": "Popup", "size": 100, "Canvas": {"order": -1}, "Image": {"color": "#0000ff"}},
        {"name": "Early", "size": 200, "Image": {"color": "#ff0000", "order": 9}},
        {"name": "Late", "size": 300, "Image": {"color": "#00ff00"}}]})");
    Object& ground = Make(R"({"size": 400, "Image": {"layer": "Ground", "order": 5}})");

    EXPECT_EQ(ColorsAt({{0, 0}, {75, 0}, {175, 0}}), "00f 0f0 fff");
    EXPECT_TRUE(IsDrawnInFrontOf(top.At("Popup"), top.At("Late")));
    EXPECT_TRUE(IsDrawnInFrontOf(top.At("Late"), top.At("Early")));
    EXPECT_FALSE(IsDrawnInFrontOf(ground, top.At("Early")));
}

TEST_F(RendererTest, ClipsFadesAndAddsLightInOneDrawCall) {
    Object& clip = Make(R"({"size": 200, "ClipRect": {}, "CanvasGroup": {"alpha": 0.4}, "children": [
        {"name": "Turned", "size": 600, "angle": 30, "Image": {"color": "#ff0000"}}]})");
    Make(R"({"position": [100, 0], "size": 100, "Image": {"color": "#00ff00", "blend": "Additive"}})");

    EXPECT_EQ(ColorsAt({{-90, 90}, {-110, 90}, {75, 0}, {125, 0}}), "600 000 6f0 0f0");
    EXPECT_EQ(renderer.Draw(scene).drawCalls, 1);
    EXPECT_TRUE(IsClippedAt(clip.At("Turned"), {-110, 90}));
    clip.Require<CanvasGroup>().alpha = 0;
    EXPECT_EQ(renderer.Draw(scene).quads, 1);
}

// A scrolled view holds far more than it shows. What promises to lie outside its clip is not walked; what reaches into
// it by its margin, or by an area of its own, is drawn, and clipped as before.
TEST_F(RendererTest, PassesByWhatPromisesToLieOutOfSight) {
    Object& view = Make(R"({"size": 200, "ClipRect": {}, "children": [
        {"name": "Near", "position": [140, 0], "size": 40, "PaintBounds": {"margin": 30}, "children": [
            {"name": "Glow", "size": 100, "Image": {"color": "#ff0000"}}]},
        {"name": "Far", "position": [300, 0], "size": 40, "PaintBounds": {"margin": 30}},
        {"name": "Line", "position": [0, 300], "size": 10, "PaintBounds": {}, "children": [
            {"name": "Segment", "position": [0, -250], "size": 100, "Image": {"color": "#00ff00"}}]}]})");
    const int& farWalks = view.At("Far").Add<WalkCounter>().walks;
    const int& lineWalks = view.At("Line").Add<WalkCounter>().walks;

    EXPECT_EQ(ColorsAt({{95, 0}, {105, 0}, {0, 60}}), "f00 000 000");
    EXPECT_EQ(farWalks, 0);
    EXPECT_EQ(lineWalks, 0);

    view.At("Line").Require<PaintBounds>().Enclose({{-50, -300}, {50, 0}});
    EXPECT_EQ(ColorsAt({{95, 0}, {0, 60}, {0, 110}}), "f00 0f0 000");
    EXPECT_EQ(lineWalks, 1);
    view.At("Far").SetLocalPosition({110, 0});
    renderer.Draw(scene);
    EXPECT_EQ(farWalks, 1);
}

TEST_F(RendererTest, LetterboxesAndStaysSharpWhenEnlarged) {
    Make(R"({"size": 4000, "Image": {"layer": "Background"}})");
    Make(R"({"position": [0, -200], "scale": 2, "SpriteRenderer": {"sprite": "flag"}})");
    renderer.Draw(scene);
    Screen::SetSize(960, 960);
    EXPECT_EQ(ColorsAt({{0, 530}, {0, 550}, {-1, -50}, {1, -50}}), "fff 000 f00 00f");
}

TEST_F(RendererTest, ShowsEverythingWhenAFrameOverflowsTheAtlas) {
    Screen::SetSize(1920, 1080);
    for (int i = 0; i < 24; ++i) {
        WriteData(fmt::format("art/big-{}.svg", i), fmt::format(R"(<svg width="700" height="700" viewBox="0 0 700 700">
            <rect x="{}" width="20" height="20" fill="#00ff00"/></svg>)",
                                                                20 * i));
        Make(fmt::format(R"({{"SpriteRenderer": {{"sprite": "big-{}"}}}})", i));
    }
    EXPECT_EQ(ColorsAt({{10, -10}, {250, -10}, {470, -10}, {490, -10}}), "0f0 0f0 0f0 000");
}

// A draft lies in the atlas with the small sprite; the finished background has a texture, and a draw call, of its own.
TEST_F(RendererTest, AWindowShowsADraftUntilItsBackgroundIsReady) {
    WriteData("art/sky.svg", R"(<svg width="1920" height="1080" viewBox="-960 -540 1920 1080">
        <rect x="-960" width="1920" height="540" fill="#0000ff"/></svg>)");
    Make(R"({"SpriteRenderer": {"sprite": "sky"}})");
    Make(R"({"SpriteRenderer": {"sprite": "flag"}})");
    EXPECT_EQ(ColorsAt({{500, 300}, {500, -300}}), "000 00f");

    const Video video(Video::Output::Offscreen);
    Renderer live(video);
    Renderer::Counts counts = live.Draw(scene);
    EXPECT_EQ(counts.drawCalls, 1);
    for (int frame = 0; frame < 3000 && counts.drawCalls == 1; ++frame) {
        ASSERT_EQ(counts.quads, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        counts = live.Draw(scene);
    }
    EXPECT_EQ(counts.drawCalls, 2);
}

// A skeleton keeps what it found for the last frame only while the skin, the variant and the keys stay.
TEST_F(RendererTest, ASkeletonShowsThePictureOfItsSkinAndItsAnimation) {
    WriteSquares();
    WriteData("rigs/face.json", R"({"bones": [{"name": "head"}], "slots": [{"name": "face", "bone": "head"}],
        "attachments": {"face": ["red"], "grin": ["green"]},
        "skins": {"Plain": {"attachments": {}}, "Wild": {"attachments": {"face": ["blue"]}}},
        "animations": {"rest": {"duration": 1}, "smile": {"duration": 1, "slots": {"face": [{"attachment": "grin"}]}}}})");
    auto& face = Make(R"({"Skeleton": {"rig": "face"}})").Require<Skeleton>();
    const auto color = [this] { return ColorsAt({{10, 10}}); };
    EXPECT_EQ(color(), "f00");
    face.SetSkin("Wild");
    EXPECT_EQ(color(), "00f");
    face.SetAnimation("smile", true);
    EXPECT_EQ(color(), "0f0");
    face.SetAnimation("rest", true);
    EXPECT_EQ(color(), "00f");
    face.SetSkin("Plain");
    EXPECT_EQ(color(), "f00");
}

TEST_F(RendererTest, ShowsTrailsAndParticlesAfterFramesThatWereNotDrawn) {
    Object& comet = Make(R"({"TrailRenderer": {"time": 0.5, "width": 40, "color": "#0000ff"},
        "ParticleSystem": {"sprite": "frame", "burst": 1, "lifetime": 2, "worldSpace": true, "speed": 300,
                           "direction": 90}})");
    for (int frame = 0; frame < 60; ++frame) {
        comet.SetPosition({10 * frame, 0});
        RunFrames(1);
    }
    EXPECT_EQ(ColorsAt({{570, 0}, {310, 0}, {270, 0}, {60, 240}}), "00f 00f 000 0f0");
    comet.SetActive(false);
    comet.SetActive(true);
    EXPECT_EQ(ColorsAt({{400, 0}, {60, 240}}), "000 000");
}

// Particles that share a colour, or stay where they are born, are drawn by shorter ways: each pair of systems here
// differs only in a way that defeats one of them, and must be drawn alike.
TEST_F(RendererTest, ParticlesLookTheSameByTheirShortWays) {
    const struct {
        std::string shortWay;
        std::string longWay;
    } cases[] = {
        {R"("colorOverLife": ["#ff000080"])", R"("colorOverLife": ["#ff000080", "#ff000080"])"},
        {R"("colors": ["#00ff00"], "blend": "Additive")", R"("colors": ["#00ff00", "#00ff00"], "blend": "Additive")"},
        {R"("drag": 3, "direction": 45)", R"("drag": 3, "direction": 45, "gravity": [0, 1e-30])"},
    };
    const auto picture = [this](const std::string& fields) {
        Random::Seed(7);
        Object& effect = Make(R"({"angle": 20, "scale": 0.7, "ParticleSystem": {"sprite": "frame", "burst": 40,
            "lifetime": [1, 2], "shape": "Disc", "extent": [400, 200], "size": [20, 90], "sizeOverLife": [0.2, 3],
            "angle": [0, 360], "color": "#ffffffc0", )" +
                              fields + "}}");
        Wait(0.6f);
        const Bitmap drawn = renderer.Capture(scene);
        effect.DestroyNow();
        return drawn.pixels;
    };
    for (const auto& [shortWay, longWay] : cases) {
        const auto drawn = picture(shortWay);
        EXPECT_NE(std::ranges::count(drawn, Pixel{0, 0, 0, 255}), std::ssize(drawn)) << shortWay;
        EXPECT_TRUE(drawn == picture(longWay)) << shortWay;
    }
}

TEST_F(RendererTest, ARibbonIsCutByAClipAndKeepsItsWidthRoundABend) {
    Make(R"({"size": 200, "ClipRect": {}, "children": [{"LineRenderer": {"points": [[-300, 0], [0, 0], [0, 300]],
        "width": 40, "colorAlong": ["#ff0000", "#0000ff"]}}]})");
    EXPECT_EQ(ColorsAt({{-90, 0}, {-110, 0}, {0, 90}, {0, 110}, {6, -6}, {-40, 40}}), "a05 000 50a 000 808 000");
}

// A sprite that has not been loaded yet is drawn again once it has been, in its own place among its equals.
TEST_F(RendererTest, ASpriteLoadedLateKeepsItsPlaceInTheHierarchy) {
    WriteSquares();
    Object& front = Make(R"({"SpriteRenderer": {"sprite": "blue"}})");
    EXPECT_EQ(ColorsAt({{0, 0}}), "00f");
    Object& back = Make(R"({"SpriteRenderer": {"sprite": "red"}})");
    back.SetSiblingIndex(front.SiblingIndex());
    EXPECT_EQ(ColorsAt({{0, 0}}), "00f");
    front.SetActive(false);
    EXPECT_EQ(ColorsAt({{0, 0}}), "f00");
}

// The scene is walked once in every frame: only what meets a picture that is not loaded yet is drawn again. A window's
// frame shows a sprite that takes a new size from one of its other sizes, and the new size is ready for the next one.
// A picture that is kept waits for it.
TEST_F(RendererTest, AWindowShowsANewSizeFromAnotherWhileAPictureWaits) {
    Object& flag = Make(R"({"SpriteRenderer": {"sprite": "flag"}})");
    const int& walks = flag.Add<WalkCounter>().walks;
    const Video video(Video::Output::Offscreen);
    Renderer live(video);
    const auto walksOfAFrame = [&](auto draw) {
        const int before = walks;
        draw();
        return walks - before;
    };
    EXPECT_EQ(walksOfAFrame([&] { live.Draw(scene); }), 1);  // nothing to stand in
    flag.SetScale(4);
    EXPECT_EQ(walksOfAFrame([&] { live.Draw(scene); }), 1);
    EXPECT_EQ(walksOfAFrame([&] { live.Draw(scene); }), 1);
    flag.SetScale(0.25f);
    EXPECT_EQ(walksOfAFrame([&] { live.Capture(scene); }), 1);
}

}  // namespace
