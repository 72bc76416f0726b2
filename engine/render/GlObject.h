/*
 * Gives each kind of GL name its own move-only type, with the matching create and delete calls
 * chosen at compile time. A name enters through create() or the constructor, passes between owners
 * by move, and leaves through reset(), which the destructor and move assignment share. Zero means
 * empty throughout, so a default-built or moved-from object deletes nothing.
 */
#pragma once

// Owning wrappers for GL object names, so every buffer, texture and program is released with its
// owner. The GL context must be current when one is destroyed.

#include <utility>

#include <epoxy/gl.h>

namespace revline::render {

enum class GlKind { Buffer, VertexArray, Texture, Sampler, Framebuffer, Renderbuffer, Program, Shader };

template <GlKind Kind>
class GlObject {
public:
    GlObject() = default;
    // Takes ownership: the name must be of this Kind, which picks the delete call, and must have
    // no other owner.
    explicit GlObject(GLuint name) : name_(name) {}
    ~GlObject() { reset(); }

    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        // Without this check, assigning an object to itself would delete its name and leave it
        // empty.
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    // Shader has no branch because glCreateShader needs a stage: GlShader::create() gives an empty
    // object, and a shader's name comes in through the constructor.
    static GlObject create() {
        GLuint n = 0;
        if constexpr (Kind == GlKind::Buffer) glGenBuffers(1, &n);
        else if constexpr (Kind == GlKind::VertexArray) glGenVertexArrays(1, &n);
        else if constexpr (Kind == GlKind::Texture) glGenTextures(1, &n);
        else if constexpr (Kind == GlKind::Sampler) glGenSamplers(1, &n);
        else if constexpr (Kind == GlKind::Framebuffer) glGenFramebuffers(1, &n);
        else if constexpr (Kind == GlKind::Renderbuffer) glGenRenderbuffers(1, &n);
        else if constexpr (Kind == GlKind::Program) n = glCreateProgram();
        return GlObject(n);
    }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

    void reset() {
        // An empty object makes no GL call, so it can be destroyed even with no context current.
        if (name_ == 0) return;
        if constexpr (Kind == GlKind::Buffer) glDeleteBuffers(1, &name_);
        else if constexpr (Kind == GlKind::VertexArray) glDeleteVertexArrays(1, &name_);
        else if constexpr (Kind == GlKind::Texture) glDeleteTextures(1, &name_);
        else if constexpr (Kind == GlKind::Sampler) glDeleteSamplers(1, &name_);
        else if constexpr (Kind == GlKind::Framebuffer) glDeleteFramebuffers(1, &name_);
        else if constexpr (Kind == GlKind::Renderbuffer) glDeleteRenderbuffers(1, &name_);
        else if constexpr (Kind == GlKind::Program) glDeleteProgram(name_);
        else if constexpr (Kind == GlKind::Shader) glDeleteShader(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

using GlBuffer = GlObject<GlKind::Buffer>;
using GlVertexArray = GlObject<GlKind::VertexArray>;
using GlTexture = GlObject<GlKind::Texture>;
using GlSampler = GlObject<GlKind::Sampler>;
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;
using GlProgram = GlObject<GlKind::Program>;
using GlShader = GlObject<GlKind::Shader>;

// Where a pass draws: a framebuffer name (0 = the window) and its size in pixels.
struct TargetRef {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
};

}  // namespace revline::render
