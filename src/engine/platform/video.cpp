#include "engine/platform/video.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/atlas.h"
#include "engine/render/gl.h"

#ifdef __SANITIZE_ADDRESS__
// A graphics driver keeps memory in its globals, which looks leaked once it is unloaded. Here it stays loaded.
extern "C" int dlclose(void*) noexcept {
    return 0;
}

// SDL connects to the session bus and never shuts its library down.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

namespace {

bool IsSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Left to itself, SDL falls back to drawing where nobody can see.
std::string DisplayDrivers() {
    if (IsSet("SDL_VIDEODRIVER")) return SDL_getenv("SDL_VIDEODRIVER");
    if (IsSet("WAYLAND_DISPLAY")) return "x11,wayland";
    if (IsSet("DISPLAY")) return "x11";
    throw std::runtime_error("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
}

SDL_Window* CreateHiddenWindow(Video::Output output) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const int side = output == Video::Output::Display ? 512 : 16;
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, side, side, flags);
    if (!window) FailOnSdlError("cannot open a window");
    return window;
}

}  // namespace

Video::System::System(Output output) {
    const bool isOffscreen = output == Output::Offscreen;
    const std::string drivers = isOffscreen ? "offscreen" : DisplayDrivers();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailOnSdlError(isOffscreen ? "cannot draw offscreen" : "no display");
}

Video::System::~System() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Video::Video(Output output)
    : system_(output),
      window_(CreateHiddenWindow(output), SDL_DestroyWindow),
      context_(SDL_GL_CreateContext(window_.get()), SDL_GL_DeleteContext),
      sdlRenderer_(nullptr, SDL_DestroyRenderer) {
    if (!context_) FailOnSdlError("the graphics driver cannot draw the game: it offers no OpenGL context");
    LoadGl();
}

Video::~Video() = default;

void Video::MakeCurrent() const {
    SDL_GL_MakeCurrent(window_.get(), context_.get());
}

// A window that no screen shows, as with the offscreen driver, swaps nothing that would send the frame on: the driver
// would keep queueing frames and what they draw with until its queue filled up, tens of megabytes with a software one.
void Video::Present() const {
    MakeCurrent();
    SDL_GL_SwapWindow(window_.get());
    gl.Flush();
}

SDL_Renderer& Video::SdlRenderer() const {
    if (!sdlRenderer_) sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!sdlRenderer_) FailOnSdlError("no renderer of SDL's");
    return *sdlRenderer_;
}

SdlPointer<SDL_Surface> ToSurface(const Bitmap& bitmap) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) FailOnSdlError("cannot make a picture");
    std::ranges::transform(bitmap.pixels, static_cast<Pixel*>(surface->pixels), [](Pixel pixel) {
        if (pixel.a == 0 || pixel.a == 255) return pixel;
        const auto straight = [&](int value) {
            return static_cast<std::uint8_t>(std::min(value * 255 / pixel.a, 255));
        };
        return Pixel{straight(pixel.r), straight(pixel.g), straight(pixel.b), pixel.a};
    });
    return {surface, SDL_FreeSurface};
}

void FailOnSdlError(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}
