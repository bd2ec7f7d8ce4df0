#include "engine/render/renderer.h"

#include <SDL_image.h>

#include "engine/platform/screen.h"
#include "engine/platform/video.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_painter.h"
#include "engine/render/sprite_cache.h"
#include "engine/scene/scene.h"

namespace {

// Enough to load what is missing, then to empty the atlas, then to grow it twice.
constexpr int kMostPasses = 8;
constexpr int kFewestFramesToFillAtlas = 10000;

// In whole pixels from the top left, as the device counts.
SDL_Rect DeviceViewport() {
    const Rect viewport = Screen::Viewport();
    return {RoundToInt(viewport.min.x), RoundToInt(Screen::Size().y - viewport.max.y), RoundToInt(viewport.Size().x),
            RoundToInt(viewport.Size().y)};
}

// The vertices are those from the batch's first on, in the order in which they were added.
void SubmitBatch(SDL_Renderer& device, const DrawList::Batch& batch, std::span<const DrawList::Vertex> vertices,
                 std::span<const int> indices) {
    constexpr int kStride = sizeof(DrawList::Vertex);
    const DrawList::Vertex& first = *(vertices.data() + batch.firstVertex);
    SDL_RenderGeometryRaw(&device, batch.texture, &first.position.x, kStride,
                          reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.uv.x, kStride,
                          static_cast<int>(batch.endVertex - batch.firstVertex), indices.data() + batch.firstIndex,
                          static_cast<int>(batch.endIndex - batch.firstIndex), sizeof(int));
}

}  // namespace

// A device without a display, which draws into a texture of the screen's size.
class Renderer::Offscreen {
public:
    // Left to the device's own end, letting go of the target would queue commands that nothing frees.
    ~Offscreen() { SDL_SetRenderTarget(&Device(), nullptr); }

    SDL_Renderer& Device() const { return video_.Device(); }

    void FitTarget() {
        if (targetSize_ == Screen::Size()) return;
        targetSize_ = Screen::Size();
        if (SDL_Texture* old = SDL_GetRenderTarget(&Device())) SDL_DestroyTexture(old);
        SDL_Texture* target = SDL_CreateTexture(&Device(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                ToInt(targetSize_.x), ToInt(targetSize_.y));
        if (!target || SDL_SetRenderTarget(&Device(), target) != 0) FailOnSdlError("cannot draw offscreen");
    }

private:
    Video video_{Video::Output::Offscreen};
    Vec2 targetSize_{0, 0};
};

// What is kept from one frame to the next, as long as the screen's scale stays.
struct Renderer::Frame {
    Frame(SDL_Renderer& device, float scale, SpriteCache::Backgrounds backgrounds)
        : pixelsPerUnit(scale), atlas(device), sprites(atlas, scale, backgrounds) {}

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
            if (pass == kMostPasses || !isRedone) return list.End();
        }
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

Renderer::Renderer() : offscreen_(std::make_unique<Offscreen>()), device_(offscreen_->Device()) {}

Renderer::Renderer(SDL_Renderer& device) : device_(device) {}

Renderer::~Renderer() = default;

Renderer::Counts Renderer::Draw(Scene& scene) {
    const Counts counts = Build(scene);
    Submit();
    return counts;
}

Renderer::Counts Renderer::Build(Scene& scene) {
    return Build(scene, offscreen_ != nullptr);
}

Renderer::Counts Renderer::Build(Scene& scene, bool isExact) {
    if (frame_ && frame_->pixelsPerUnit != Screen::PixelsPerUnit()) ReloadTextures();
    const auto backgrounds = offscreen_ ? SpriteCache::Backgrounds::Awaited : SpriteCache::Backgrounds::Drafted;
    if (!frame_) frame_ = std::make_unique<Frame>(device_, Screen::PixelsPerUnit(), backgrounds);
    frame_->Fill(scene.Root(), isExact);
    const DrawList& list = frame_->list;
    return {static_cast<int>(list.Vertices().size() / 4), static_cast<int>(list.Batches().size()), list.census};
}

void Renderer::Submit() {
    if (offscreen_) offscreen_->FitTarget();
    const SDL_Rect viewport = DeviceViewport();
    SDL_RenderSetViewport(&device_, &viewport);
    SDL_SetRenderDrawColor(&device_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(&device_);
    if (!frame_) return;

    const DrawList& list = frame_->list;
    for (const DrawList::Batch& batch : list.Batches()) SubmitBatch(device_, batch, list.Vertices(), list.Indices());
    SDL_RenderFlush(&device_);
}

Bitmap Renderer::Capture(Scene& scene) {
    Build(scene, true);
    Submit();
    Bitmap picture{ToInt(Screen::Size().x), ToInt(Screen::Size().y)};
    picture.pixels.resize(picture.width * picture.height);
    SDL_RenderSetViewport(&device_, nullptr);
    const int pitch = picture.width * sizeof(Pixel);
    if (SDL_RenderReadPixels(&device_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), pitch) != 0) {
        FailOnSdlError("cannot read the frame");
    }
    return picture;
}

void Renderer::SaveScreenshot(Scene& scene, const std::string& path) {
    if (IMG_SavePNG(ToSurface(Capture(scene)).get(), path.c_str()) != 0) FailOnSdlError("cannot write " + path);
}

void Renderer::ReloadTextures() {
    frame_.reset();
}
