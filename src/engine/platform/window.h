#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"

class Scene;

// The game's window and its main loop. It stays hidden until the loop starts, so that it opens at the saved size.
class Window {
public:
    struct Look {
        std::string title;
        SpriteRef icon;
        SpriteRef cursor;  // points with its origin
    };

    // Fails with one line when there is no display.
    explicit Window(const Look& look);
    ~Window();

    // Plays until the window is closed or the application is asked to quit, then reports the quit.
    void Run(Scene& scene);
    // For a scene that only tells something: Return and Escape close it too.
    void RunAsDialog(Scene& scene);

private:
    class Loop;

    std::unique_ptr<Loop> loop_;
};
