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

// SDL's video system with one hidden window and the accelerated device that draws in it.
class Video {
public:
    enum class Output { Display, Offscreen };

    // Fails with one line that names the cause.
    explicit Video(Output output);

    SDL_Window& NativeWindow() const { return *window_; }
    SDL_Renderer& Device() const { return *device_; }

    // Shows what has been drawn, and hands it to the graphics driver at once.
    void Present() const;

private:
    struct System {
        explicit System(Output output);
        ~System();
    };

    System system_;
    SdlPointer<SDL_Window> window_;
    SdlPointer<SDL_Renderer> device_;
    void (*flush_)() = nullptr;  // the driver's own, where it has one
};

// A copy with straight alpha.
SdlPointer<SDL_Surface> ToSurface(const Bitmap& bitmap);

// Fails with `what`, followed by SDL's reason.
[[noreturn]] void FailOnSdlError(const std::string& what);
