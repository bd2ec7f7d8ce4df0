#include "engine/render/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "engine/platform/screen.h"
#include "engine/platform/video.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/scene_painter.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/submitter.h"
#include "engine/scene/scene.h"

namespace {

// Enough to load what is missing, then to empty the atlas, then to grow it twice.
constexpr int kMostPasses = 8;
constexpr int kFewestFramesToFillAtlas = 10000;

// The screen's viewport in whole pixels from the top left.
Submitter::Target TargetOnScreen(bool isTopDown) {
    const Rect viewport = Screen::Viewport();
    const Vec2 size = Screen::Size();
    return {.width = ToInt(size.x),
            .height = ToInt(size.y),
            .left = RoundToInt(viewport.min.x),
            .top = RoundToInt(size.y - viewport.max.y),
            .viewportWidth = RoundToInt(viewport.Size().x),
            .viewportHeight = RoundToInt(viewport.Size().y),
            .isTopDown = isTopDown};
}

// Rows from the top.
void ReadFramebuffer(Bitmap& picture, bool isTopDown) {
    picture.pixels.resize(picture.width * picture.height);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    if (isTopDown) return;
    for (int y = 0; y < picture.height / 2; ++y)
        std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + picture.width, &picture.At(0, picture.height - 1 - y));
}

}  // namespace

// A window without a display, whose frames are drawn into a texture of the screen's size and kept there to be read.
// Their rows go down from the top, as the picture's do.
class Renderer::Offscreen {
public:
    Offscreen() { gl.GenFramebuffers(1, &framebuffer_); }
    ~Offscreen() { gl.DeleteFramebuffers(1, &framebuffer_); }

    Video& GetVideo() { return video_; }

    void Bind() {
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        if (targetSize_ == Screen::Size()) return;
        targetSize_ = Screen::Size();
        target_ = GpuTexture(ToInt(targetSize_.x), ToInt(targetSize_.y));
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.Id(), 0);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("cannot draw offscreen: the graphics driver cannot draw into a texture");
    }

private:
    Video video_{Video::Output::Offscreen};
    GLuint framebuffer_ = 0;
    GpuTexture target_;
    Vec2 targetSize_{0, 0};
};

// What is kept from one frame to the next, as long as the screen's scale stays.
struct Renderer::Frame {
    Frame(float scale, SpriteCache::Backgrounds backgrounds)
        : pixelsPerUnit(scale), sprites(atlas, scale, backgrounds) {}

    // The drawables that find pictures missing are drawn again once those have been loaded. A pass that finds the
    // atlas full is repeated once that has been put right, and so is one during which the atlas grew, since what was
    // drawn before lies elsewhere now. A sprite that was shown at another of its sizes is loaded before the next frame.
    void Fill(const Object& root, bool isExact) {
        sprites.BeginFrame();
        sprites.AllowStandIns(!isExact);
        ++framesSinceRoomWasMade;
        bool hasEmptied = false;
        for (int pass = 1;; ++pass) {
            if (sprites.HasMissing()) sprites.LoadMissing();
            if (atlas.HasOverflowed()) MakeRoom(hasEmptied);
            const int generation = atlas.Generation();
            list.Begin(Screen::View(), pixelsPerUnit);
            ScenePainter painter(list, Screen::View());
            painter.Paint(root);
            if (sprites.HasGaps() && !atlas.HasOverflowed() && atlas.Generation() == generation) {
                sprites.LoadMissing();
                if (!atlas.HasOverflowed() && atlas.Generation() == generation) painter.Redraw();
            }
            const bool isRedone = sprites.HasGaps() || atlas.HasOverflowed() || atlas.Generation() != generation;
            if (pass == kMostPasses || !isRedone) return Finish();
        }
    }

    // What stood in for a sprite's other size is rasterised while the frame is submitted and the next one's rules run.
    void Finish() {
        sprites.LoadMissingMeanwhile();
        list.End();
    }

    // An atlas of its usual size that fills up is emptied, and everything that the frame shows is rasterised anew,
    // which the player feels. One that fills up again soon after is too small for what the game shows, and grows, as
    // does one that cannot hold one frame's pictures.
    void MakeRoom(bool& hasEmptied) {
        const bool isTooSmall = framesSinceRoomWasMade < kFewestFramesToFillAtlas || hasEmptied;
        if (!atlas.HasUsualSize() || isTooSmall) {
            atlas.Grow();
        } else {
            atlas.Clear();
            hasEmptied = true;
        }
        if (atlas.HasUsualSize()) framesSinceRoomWasMade = 0;
    }

    float pixelsPerUnit;
    int framesSinceRoomWasMade = kFewestFramesToFillAtlas;
    Atlas atlas;
    SpriteCache sprites;
    DrawList list{atlas, sprites};
};

Renderer::Renderer() : offscreen_(std::make_unique<Offscreen>()), video_(offscreen_->GetVideo()) {
    submitter_ = std::make_unique<Submitter>();
}

Renderer::Renderer(const Video& video) : video_(video) {
    video_.MakeCurrent();
    submitter_ = std::make_unique<Submitter>();
}

// What is let go of on the graphics card goes from the context that made it.
Renderer::~Renderer() {
    video_.MakeCurrent();
}

Renderer::Counts Renderer::Draw(Scene& scene) {
    const Counts counts = Build(scene);
    Submit();
    return counts;
}

Renderer::Counts Renderer::Build(Scene& scene) {
    return Build(scene, offscreen_ != nullptr);
}

Renderer::Counts Renderer::Build(Scene& scene, bool isExact) {
    video_.MakeCurrent();
    if (frame_ && frame_->pixelsPerUnit != Screen::PixelsPerUnit()) ReloadTextures();
    const auto backgrounds = offscreen_ ? SpriteCache::Backgrounds::Awaited : SpriteCache::Backgrounds::Drafted;
    if (!frame_) frame_ = std::make_unique<Frame>(Screen::PixelsPerUnit(), backgrounds);
    frame_->Fill(scene.Root(), isExact);
    const DrawList& list = frame_->list;
    return {static_cast<int>(list.Vertices().size() / 4), static_cast<int>(list.Batches().size()), list.census};
}

void Renderer::Submit() {
    video_.MakeCurrent();
    offscreen_ ? offscreen_->Bind() : gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    const Submitter::Target target = TargetOnScreen(offscreen_ != nullptr);
    if (!frame_) return submitter_->Draw(target, {}, {}, {});
    const DrawList& list = frame_->list;
    submitter_->Draw(target, list.Vertices(), list.Pieces(), list.Batches());
}

Bitmap Renderer::Capture(Scene& scene) {
    Build(scene, true);
    Submit();
    Bitmap picture{ToInt(Screen::Size().x), ToInt(Screen::Size().y)};
    ReadFramebuffer(picture, offscreen_ != nullptr);
    return picture;
}

void Renderer::SaveScreenshot(Scene& scene, const std::string& path) {
    if (IMG_SavePNG(ToSurface(Capture(scene)).get(), path.c_str()) != 0) FailOnSdlError("cannot write " + path);
}

void Renderer::ReloadTextures() {
    video_.MakeCurrent();
    frame_.reset();
}
