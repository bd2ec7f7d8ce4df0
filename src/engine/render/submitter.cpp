#include "engine/render/submitter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/gl.h"

namespace {

using Vertex = DrawList::Vertex;

// Colours come as bytes and are scaled to fractions in the shader, as single-precision floats: the same steps as the
// renderer that drew the game before, so that frames stay the same to the bit.
constexpr const char* kVertexShader = R"(#version 120
uniform mat4 projection;
attribute vec2 position;
attribute vec4 color;
attribute vec2 uv;
varying vec4 vertexColor;
varying vec2 vertexUv;
void main() {
    gl_Position = projection * vec4(position, 0.0, 1.0);
    vertexColor = color * (1.0 / 255.0);
    vertexUv = uv;
}
)";

constexpr const char* kFragmentShader = R"(#version 120
uniform sampler2D picture;
varying vec4 vertexColor;
varying vec2 vertexUv;
void main() {
    gl_FragColor = texture2D(picture, vertexUv) * vertexColor;
}
)";

// The attributes' places, in the order of the vertex's members.
enum Attribute : GLuint { kPosition, kColor, kUv };

// Whether a shader or a program was built; if it was not, it is deleted, and the driver's log says why.
template <typename GetStatus, typename GetLog, typename Delete>
void Check(GLuint built, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove, const std::string& what) {
    GLint isBuilt = GL_FALSE;
    getStatus(built, status, &isBuilt);
    if (isBuilt) return;
    std::array<char, 1024> log{};
    getLog(built, log.size(), nullptr, log.data());
    remove(built);
    throw std::runtime_error("the graphics driver cannot draw the game: it cannot build its " + what + ": " +
                             log.data());
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    Check(shader, GL_COMPILE_STATUS, gl.GetShaderiv, gl.GetShaderInfoLog, gl.DeleteShader, "shaders");
    return shader;
}

GLuint Link() {
    const GLuint program = gl.CreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    for (const auto& [place, name] : {std::pair{kPosition, "position"}, {kColor, "color"}, {kUv, "uv"}})
        gl.BindAttribLocation(program, place, name);
    gl.LinkProgram(program);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    Check(program, GL_LINK_STATUS, gl.GetProgramiv, gl.GetProgramInfoLog, gl.DeleteProgram, "program");
    return program;
}

// From pixels of the viewport, counted from its top left, to the clip space: the orthographic projection, column by
// column, worked out in single precision as the driver works out its own.
std::array<GLfloat, 16> ProjectionOf(const Submitter::Target& target) {
    const auto width = static_cast<GLfloat>(target.viewportWidth);
    const auto height = static_cast<GLfloat>(target.viewportHeight);
    const GLfloat down = target.isTopDown ? 1.0f : -1.0f;
    return {2.0f / width, 0, 0, 0, 0, down * (2.0f / height), 0, 0, 0, 0, -2.0f, 0, -1.0f, -down, -1.0f, 1.0f};
}

}  // namespace

// A buffer that takes what a frame draws. Where the driver can, it stays mapped for good and the data is copied
// straight into it, into each of its parts in turn, once the card has drawn what was left there three frames before: a
// store that is made anew for each frame, as the fallback does, is new memory that costs a page fault for every 4 kB of
// it.
class Submitter::Stream {
public:
    explicit Stream(GLenum target) : target_(target) {}
    ~Stream() { Let(); }

    // Binds the buffer, and gives where the pieces begin in it, one after another, in bytes.
    std::size_t Write(std::span<const Vertex> vertices, std::span<const DrawList::Piece> pieces) {
        std::size_t size = 0;
        for (const auto& [first, end] : pieces) size += (end - first) * sizeof(Vertex);
        if (!gl.hasPersistentBuffers) return Replace(vertices, pieces, size);
        if (size > part_ || !name_) Make(std::max(size, 2 * part_));
        gl.BindBuffer(target_, name_);
        last_ = (last_ + 1) % kParts;
        if (GLsync& fence = fences_[last_]) {
            gl.ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
            gl.DeleteSync(std::exchange(fence, nullptr));
        }
        Gather(vertices, pieces, mapped_ + last_ * part_);
        return last_ * part_;
    }

    // After the draws that read what was written last.
    void Fence() {
        if (gl.hasPersistentBuffers) fences_[last_] = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }

private:
    static constexpr std::size_t kParts = 3;
    static constexpr GLbitfield kMapping = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;

    static void Gather(std::span<const Vertex> vertices, std::span<const DrawList::Piece> pieces, std::byte* to) {
        for (const auto& [first, end] : pieces) {
            const std::size_t bytes = (end - first) * sizeof(Vertex);
            std::memcpy(to, &vertices[first], bytes);
            to += bytes;
        }
    }

    std::size_t Replace(std::span<const Vertex> vertices, std::span<const DrawList::Piece> pieces, std::size_t size) {
        gathered_.resize(size);
        Gather(vertices, pieces, gathered_.data());
        if (!name_) gl.GenBuffers(1, &name_);
        gl.BindBuffer(target_, name_);
        gl.BufferData(target_, static_cast<GLsizeiptr>(size), gathered_.data(), GL_STREAM_DRAW);
        return 0;
    }

    void Make(std::size_t part) {
        Let();
        part_ = part;
        gl.GenBuffers(1, &name_);
        gl.BindBuffer(target_, name_);
        const auto size = static_cast<GLsizeiptr>(kParts * part);
        gl.BufferStorage(target_, size, nullptr, kMapping);
        mapped_ = static_cast<std::byte*>(gl.MapBufferRange(target_, 0, size, kMapping));
        if (!mapped_) throw std::runtime_error("the graphics driver cannot map a buffer of " + std::to_string(size));
    }

    // The driver keeps what the card still reads.
    void Let() {
        for (GLsync& fence : fences_)
            if (fence) gl.DeleteSync(std::exchange(fence, nullptr));
        if (name_) gl.DeleteBuffers(1, &name_);
        name_ = 0;
        mapped_ = nullptr;
    }

    GLenum target_;
    GLuint name_ = 0;
    std::size_t part_ = 0;  // in bytes
    std::byte* mapped_ = nullptr;
    std::array<GLsync, kParts> fences_{};
    std::size_t last_ = 0;             // the part that was written last
    std::vector<std::byte> gathered_;  // without such buffers, the frame's vertices in their order
};

// The indices of the two triangles of each quad, for as many quads as the busiest frame yet: the same for every frame,
// so they are written again only when a frame has more quads than any before it.
class Submitter::QuadIndices {
public:
    ~QuadIndices() {
        if (name_) gl.DeleteBuffers(1, &name_);
    }

    void Bind(std::size_t quads) {
        if (!name_) gl.GenBuffers(1, &name_);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, name_);
        if (quads <= quads_) return;
        quads_ = std::max(quads, 2 * quads_);
        std::vector<GLuint> indices;
        indices.reserve(kPerQuad * quads_);
        for (GLuint first = 0; first < 4 * quads_; first += 4) {
            for (const GLuint corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
        }
        const auto size = static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint));
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, size, indices.data(), GL_STATIC_DRAW);
    }

    static constexpr std::size_t kPerQuad = 6;

private:
    GLuint name_ = 0;
    std::size_t quads_ = 0;
};

Submitter::Submitter()
    : program_(Link()),
      projection_(gl.GetUniformLocation(program_, "projection")),
      vertices_(std::make_unique<Stream>(GL_ARRAY_BUFFER)),
      indices_(std::make_unique<QuadIndices>()) {
    gl.UseProgram(program_);
    gl.Uniform1i(gl.GetUniformLocation(program_, "picture"), 0);
}

Submitter::~Submitter() {
    gl.DeleteProgram(program_);
}

void Submitter::Draw(const Target& target, std::span<const Vertex> vertices, std::span<const DrawList::Piece> pieces,
                     std::span<const DrawList::Batch> batches) {
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    if (batches.empty() || target.viewportWidth <= 0 || target.viewportHeight <= 0) return;
    Aim(target);
    Point(vertices_->Write(vertices, pieces));
    indices_->Bind(batches.back().endQuad);
    for (const DrawList::Batch& batch : batches) DrawBatch(batch);
    vertices_->Fence();
}

// With premultiplied colours one blend serves both kinds of quad: an additive one has a vertex alpha of 0.
void Submitter::Aim(const Target& target) const {
    const int bottom = target.isTopDown ? target.top : target.height - target.top - target.viewportHeight;
    gl.Viewport(target.left, bottom, target.viewportWidth, target.viewportHeight);
    gl.UseProgram(program_);
    gl.UniformMatrix4fv(projection_, 1, GL_FALSE, ProjectionOf(target).data());
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE0);
    for (const GLuint attribute : {kPosition, kColor, kUv}) gl.EnableVertexAttribArray(attribute);
}

void Submitter::Point(std::size_t base) const {
    constexpr GLsizei kStride = sizeof(Vertex);
    const auto at = [base](std::size_t member) { return reinterpret_cast<const void*>(base + member); };
    gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, position)));
    gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_FALSE, kStride, at(offsetof(Vertex, color)));
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, uv)));
}

void Submitter::DrawBatch(const DrawList::Batch& batch) const {
    if (batch.endQuad == batch.firstQuad) return;
    gl.BindTexture(GL_TEXTURE_2D, batch.texture);
    const auto count = static_cast<GLsizei>((batch.endQuad - batch.firstQuad) * QuadIndices::kPerQuad);
    const std::size_t firstIndex = batch.firstQuad * QuadIndices::kPerQuad * sizeof(GLuint);
    gl.DrawRangeElements(GL_TRIANGLES, 4 * batch.firstQuad, 4 * batch.endQuad - 1, count, GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(firstIndex));
}
