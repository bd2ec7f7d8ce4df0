#pragma once

#include <memory>
#include <string>

struct Bitmap;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

// Owns something of SDL's, along with the function that frees it.
template <class T>
using SdlPointer = std::unique_ptr<T, void (*)(T*)>;

// SDL's video system with one hidden window and the OpenGL context that the engine draws in it with.
class Video {
public:
    enum class Output { Display, Offscreen };

    // Fails with one line that names the cause, in words that a player understands where the graphics driver cannot
    // draw the game.
    explicit Video(Output output);
    ~Video();

    SDL_Window& NativeWindow() const { return *window_; }
    // Whatever else drew in the window since.
    void MakeCurrent() const;

    // Shows what has been drawn, and hands it to the graphics driver at once.
    void Present() const;

    // SDL's own renderer in the window, as a yardstick of what drawing could cost: made when first asked for, with a
    // context of its own.
    SDL_Renderer& SdlRenderer() const;

private:
    struct System {
        explicit System(Output output);
        ~System();
    };

    System system_;
    SdlPointer<SDL_Window> window_;
    SdlPointer<void> context_;
    mutable SdlPointer<SDL_Renderer> sdlRenderer_;
};

// A copy with straight alpha.
SdlPointer<SDL_Surface> ToSurface(const Bitmap& bitmap);

// Fails with `what`, followed by SDL's reason.
[[noreturn]] void FailOnSdlError(const std::string& what);
