#pragma once

// The OpenGL functions that the engine draws with, for the .cpp files that draw. They are looked up in the driver, so
// that the game links to no OpenGL library of its own and can say in words what a driver lacks.
#define GL_GLEXT_PROTOTYPES
#include <SDL_opengl.h>

// clang-format off
#define TOLVRIK_GL_FUNCTIONS(X)                                                                                        \
    X(ActiveTexture) X(AttachShader) X(BindAttribLocation) X(BindBuffer) X(BindFramebuffer) X(BindTexture)             \
    X(BlendFunc) X(BufferData) X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(CompileShader) X(CopyTexSubImage2D)  \
    X(CreateProgram) X(CreateShader) X(DeleteBuffers) X(DeleteFramebuffers) X(DeleteProgram) X(DeleteShader)           \
    X(DeleteTextures) X(DrawRangeElements) X(Enable) X(EnableVertexAttribArray) X(Flush) X(FramebufferTexture2D)            \
    X(GenBuffers) X(GenFramebuffers) X(GenTextures) X(GetError) X(GetIntegerv) X(GetProgramInfoLog) X(GetProgramiv)    \
    X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetTexLevelParameteriv) X(GetUniformLocation) X(LinkProgram)     \
    X(PixelStorei) X(ReadPixels) X(ShaderSource) X(TexImage2D) X(TexParameteri) X(TexSubImage2D) X(Uniform1i)          \
    X(UniformMatrix4fv) X(UseProgram) X(VertexAttribPointer) X(Viewport)
// Those of buffers that stay mapped, from OpenGL 4.4 on or through an extension: used where the driver has them.
#define TOLVRIK_GL_PERSISTENT_FUNCTIONS(X)                                                                             \
    X(BufferStorage) X(ClientWaitSync) X(DeleteSync) X(FenceSync) X(MapBufferRange)
// clang-format on

struct GlFunctions {
#define TOLVRIK_GL_MEMBER(name) decltype(&gl##name) name = nullptr;
    TOLVRIK_GL_FUNCTIONS(TOLVRIK_GL_MEMBER)
    TOLVRIK_GL_PERSISTENT_FUNCTIONS(TOLVRIK_GL_MEMBER)
#undef TOLVRIK_GL_MEMBER
    bool hasPersistentBuffers = false;
};

// Filled by LoadGl.
inline GlFunctions gl;

// Once a context is current. Fails, in words that a player understands, where it cannot draw the game: the game needs
// OpenGL 2.1 with framebuffer objects, which every driver of the last fifteen years offers.
void LoadGl();
