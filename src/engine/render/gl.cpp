/*
 * Looks up the OpenGL functions through SDL, then checks the driver's version and extensions,
 * throwing a readable error when something required is lacking. LoadGl has to run with a context
 * current and before other code calls through the table.
 */
#include "engine/render/gl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int kLeastVersion = 21;  // major and minor: shaders and vertex buffers
constexpr int kFramebufferVersion = 30;
constexpr int kPersistentBufferVersion = 44;

[[noreturn]] void Refuse(const std::string& what) {
    throw std::runtime_error("the graphics driver cannot draw the game: " + what +
                             ". Installing or updating the driver of the graphics card may help");
}

// The functions of an extension that brings a feature to an older version share their names with the core ones.
bool HasFeature(int version, int coreVersion, std::initializer_list<std::string_view> extensions) {
    // An older version needs all the named extensions; a driver that returns no list has none.
    if (version >= coreVersion) return true;
    const auto* offered = reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS));
    return offered && std::ranges::all_of(extensions, [&](std::string_view extension) {
               return std::string_view(offered).find(extension) != std::string_view::npos;
           });
}

}  // namespace

void LoadGl() {
#define TOLVRIK_GL_LOAD(name) gl.name = reinterpret_cast<decltype(&gl##name)>(SDL_GL_GetProcAddress("gl" #name));
    TOLVRIK_GL_FUNCTIONS(TOLVRIK_GL_LOAD)
    TOLVRIK_GL_PERSISTENT_FUNCTIONS(TOLVRIK_GL_LOAD)
#undef TOLVRIK_GL_LOAD
    std::string missing;
// Keeps only the first missing name, and reports it after the version check, so that an old driver
// is refused for its version. The persistent functions are optional and may stay null.
#define TOLVRIK_GL_FIND_MISSING(name) \
    if (!gl.name && missing.empty()) missing = "gl" #name;
    TOLVRIK_GL_FUNCTIONS(TOLVRIK_GL_FIND_MISSING)
#undef TOLVRIK_GL_FIND_MISSING
    if (!gl.GetString) Refuse("it offers no OpenGL");
    const auto* text = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    int major = 0, minor = 0;
    // Text that does not start with a number, such as "OpenGL ES 3.0", fails to parse and is
    // refused here.
    if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) Refuse("it offers no OpenGL for the desktop");
    // "3.3.0" gives 33, comparable with the constants above.
    const int version = 10 * major + minor;
    if (version < kLeastVersion) Refuse("it offers OpenGL " + std::string(text) + ", and the game needs 2.1");
    if (!missing.empty() || !HasFeature(version, kFramebufferVersion, {"GL_ARB_framebuffer_object"}))
        Refuse("its OpenGL " + std::string(text) + " lacks " + (missing.empty() ? "framebuffer objects" : missing));
    gl.hasPersistentBuffers = HasFeature(version, kPersistentBufferVersion, {"GL_ARB_buffer_storage", "GL_ARB_sync"});
}
