#pragma once

#include <memory>
#include <string>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"

class Scene;
class Submitter;
class Video;

// Draws the scene, letterboxed, at the size that Screen gives.
class Renderer {
public:
    struct Counts {
        int quads = 0;
        int drawCalls = 0;
        DrawList::Census census;
    };

    // Without a window or a display, for screenshots and measurements. Fails when there is no graphics driver.
    Renderer();
    // In a window, which must outlive it. A new background is coarse for its first few frames, and a sprite for the
    // frame in which it first takes a new size.
    explicit Renderer(const Video& video);
    ~Renderer();

    // Build and Submit together.
    Counts Draw(Scene& scene);
    // The game's share of drawing: works out the frame's triangles and readies their pictures.
    Counts Build(Scene& scene);
    // The graphics driver's share.
    void Submit();

    Bitmap Capture(Scene& scene);
    // As a PNG. Fails when the file cannot be written.
    void SaveScreenshot(Scene& scene, const std::string& path);

    // For when the device has lost its textures.
    void ReloadTextures();

private:
    class Offscreen;
    struct Frame;

    // An exact frame shows every sprite at the size that it asks for, as a picture that is kept must.
    Counts Build(Scene& scene, bool isExact);

    std::unique_ptr<Offscreen> offscreen_;
    const Video& video_;
    std::unique_ptr<Submitter> submitter_;
    std::unique_ptr<Frame> frame_;
};
