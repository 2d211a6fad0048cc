// Ownership of the things that OpenGL names by number.
#pragma once

#include <array>
#include <memory>
#include <utility>

#include <GLES3/gl3.h>

#include "engine/math/math.h"

namespace Engine {

struct GlObjectCounts;

/// It may outlive the device that made it; then it tests false and has nothing to free.
class GlObject {
public:
    enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };
    static constexpr int kindCount = 6;

    GlObject() = default;
    explicit GlObject(Kind kind);
    GlObject(GlObject&& other) noexcept { Swap(other); }
    GlObject& operator=(GlObject&& other) noexcept {
        Swap(other);
        return *this;
    }
    ~GlObject();

    explicit operator bool() const { return !device.expired(); }
    GLuint Id() const { return id; }

private:
    void Swap(GlObject& other) noexcept {
        std::swap(kind, other.kind);
        std::swap(id, other.id);
        std::swap(device, other.device);
    }

    Kind kind = Kind::Buffer;
    GLuint id = 0;
    std::weak_ptr<GlObjectCounts> device;
};

/// What a device has made and not yet freed, by `GlObject::Kind`. It lives as long as the device's context.
struct GlObjectCounts {
    std::array<int, GlObject::kindCount> live{};
};

/// Something to draw into.
struct Canvas {
    GLuint framebuffer = 0;
    Int2 size;
};

/// Adds storage to the bound framebuffer.
GlObject AttachRenderbuffer(GLenum attachment, GLenum format, Int2 size, int samples = 0);
/// Throws unless the bound framebuffer can be drawn into.
void CheckFramebuffer(Int2 size);

}  // namespace Engine
