/*
 * Draws the same moving quads in two ways, so that their costs can be compared. Either frame moves
 * the quads, rewrites its vertices in place and presents; one goes through SDL's renderer and the
 * other through the engine's submitter. Both share the quads' positions, so a frame of one kind
 * carries on where the last frame of either kind stopped.
 */
#include "bench/bare_loop.h"

#include "engine/core/random.h"

namespace {

constexpr int kQuadCount = 6300;
constexpr int kTextureSide = 64;
constexpr float kQuadSide = 4;
constexpr SDL_FPoint kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr SDL_Color kOpaqueWhite{255, 255, 255, 255};

}  // namespace

// The engine's own texture and submit are made in its context, after SDL's renderer has taken the window.
BareLoop::BareLoop(const Video& video, Vec2 screenSize)
    : video_(video),
      device_(video.SdlRenderer()),
      screenSize_(screenSize),
      texture_(
          SDL_CreateTexture(&device_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTextureSide, kTextureSide),
          SDL_DestroyTexture),
      vertices_(4 * kQuadCount),
      ownTexture_((video.MakeCurrent(), GpuTexture(kTextureSide, kTextureSide))),
      ownVertices_(4 * kQuadCount) {
    if (!texture_) FailOnSdlError("cannot make a texture");
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    // A fixed seed gives the same quads and steps in each run of the benchmark.
    RandomGenerator random(1);
    for (int quad = 0; quad < kQuadCount; ++quad) {
        const Vec2 position{random.Range(0.0f, screenSize.x), random.Range(0.0f, screenSize.y)};
        quads_.push_back({position, random.InsideUnitCircle()});
        // Two triangles over four shared corners: quad 1 gets 4, 5, 6 and 4, 6, 7. The quads never
        // change their order, so the indices are built once.
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(4 * quad + corner);
    }
}

void BareLoop::RunFrame() {
    SDL_Vertex* vertex = vertices_.data();
    for (Quad& quad : quads_) {
        Move(quad);
        for (const SDL_FPoint corner : kCorners) {
            *vertex++ = {
                {quad.position.x + corner.x * kQuadSide, quad.position.y + corner.y * kQuadSide}, kOpaqueWhite, corner};
        }
    }
    SDL_RenderClear(&device_);
    SDL_RenderGeometry(&device_, texture_.get(), vertices_.data(), 4 * kQuadCount, indices_.data(), 6 * kQuadCount);
    SDL_RenderPresent(&device_);
}

void BareLoop::RunOwnFrame() {
    DrawList::Vertex* vertex = ownVertices_.data();
    for (Quad& quad : quads_) {
        Move(quad);
        for (const SDL_FPoint corner : kCorners) {
            *vertex++ = {{quad.position.x + corner.x * kQuadSide, quad.position.y + corner.y * kQuadSide},
                         {255, 255, 255, 255},
                         {corner.x, corner.y}};
        }
    }
    // The submitter draws in whichever context is current, so the video's must be made so first.
    video_.MakeCurrent();
    const Submitter::Target target{.width = ToInt(screenSize_.x),
                                   .height = ToInt(screenSize_.y),
                                   .viewportWidth = ToInt(screenSize_.x),
                                   .viewportHeight = ToInt(screenSize_.y)};
    // One piece spans all the vertices and one batch all the quads, so everything goes out in a
    // single draw.
    const DrawList::Piece piece{0, 4 * kQuadCount};
    const DrawList::Batch batch{ownTexture_.Id(), 0, kQuadCount};
    submitter_.Draw(target, ownVertices_, {&piece, 1}, {&batch, 1});
    video_.Present();
}

void BareLoop::Move(Quad& quad) const {
    quad.position += quad.step;
    // The quad may be past the edge for one frame. From 0.3 a step of -0.5 leads to -0.2, and the
    // turned step brings it back to 0.3.
    if (quad.position.x < 0 || quad.position.x > screenSize_.x) quad.step.x = -quad.step.x;
    if (quad.position.y < 0 || quad.position.y > screenSize_.y) quad.step.y = -quad.step.y;
}
