#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/platform/video.h"

// The least that a busy frame could cost: it moves textured quads and hands them to SDL, and there is no game.
class BareLoop {
public:
    BareLoop(SDL_Renderer& device, Vec2 screenSize);

    void RunFrame();

private:
    struct Quad {
        Vec2 position;
        Vec2 step;
    };

    void Move(Quad& quad) const;

    SDL_Renderer& device_;
    Vec2 screenSize_;
    SdlPointer<SDL_Texture> texture_;
    std::vector<Quad> quads_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};
