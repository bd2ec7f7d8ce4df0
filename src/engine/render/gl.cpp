#include "engine/render/gl.h"

#include <SDL.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int kLeastVersion = 21;  // major and minor: shaders and vertex buffers
constexpr int kFramebufferVersion = 30;

[[noreturn]] void Refuse(const std::string& what) {
    throw std::runtime_error("the graphics driver cannot draw the game: " + what +
                             ". Installing or updating the driver of the graphics card may help");
}

// Both the core functions and the extension that offers framebuffer objects to an older version share their names.
bool HasFramebuffers(int version) {
    if (version >= kFramebufferVersion) return true;
    const auto* extensions = reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS));
    return extensions && std::string_view(extensions).find("GL_ARB_framebuffer_object") != std::string_view::npos;
}

}  // namespace

void LoadGl() {
    std::string missing;
#define TOLVRIK_GL_LOAD(name)                                                           \
    gl.name = reinterpret_cast<decltype(&gl##name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!gl.name && missing.empty()) missing = "gl" #name;
    TOLVRIK_GL_FUNCTIONS(TOLVRIK_GL_LOAD)
#undef TOLVRIK_GL_LOAD
    if (!gl.GetString) Refuse("it offers no OpenGL");
    const auto* text = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    int major = 0, minor = 0;
    if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) Refuse("it offers no OpenGL for the desktop");
    const int version = 10 * major + minor;
    if (version < kLeastVersion) Refuse("it offers OpenGL " + std::string(text) + ", and the game needs 2.1");
    if (!missing.empty() || !HasFramebuffers(version))
        Refuse("its OpenGL " + std::string(text) + " lacks " + (missing.empty() ? "framebuffer objects" : missing));
}
