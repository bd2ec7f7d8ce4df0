#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/platform/video.h"
#include "engine/render/draw_list.h"
#include "engine/render/gpu_texture.h"
#include "engine/render/submitter.h"

// The least that a busy frame could cost: it moves textured quads and hands them to the graphics card, and there is no
// game. It hands them to SDL's renderer, or to the engine's own submit in the video's context.
class BareLoop {
public:
    BareLoop(const Video& video, Vec2 screenSize);

    // Through SDL's renderer.
    void RunFrame();
    // Through the engine's own submit, as the game's frames go.
    void RunOwnFrame();

private:
    struct Quad {
        Vec2 position;
        Vec2 step;
    };

    void Move(Quad& quad) const;

    const Video& video_;
    SDL_Renderer& device_;
    Vec2 screenSize_;
    SdlPointer<SDL_Texture> texture_;
    std::vector<Quad> quads_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    GpuTexture ownTexture_;
    Submitter submitter_;
    std::vector<DrawList::Vertex> ownVertices_;
};
