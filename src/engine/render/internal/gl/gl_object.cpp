/*
 * Makes and frees OpenGL objects through a table of function pairs and keeps a count of the live
 * ones by kind. An object holds only a weak pointer to the counts, whose end tells it that the
 * context is gone. The framebuffer helpers act on whatever framebuffer is bound.
 */
#include "engine/render/internal/gl/gl_object.h"

#include "engine/render/internal/device.h"

namespace Engine {
namespace {

struct Functions {
    void (*make)(GLsizei, GLuint*);
    void (*free)(GLsizei, const GLuint*);
};

/// In the order of `GlObject::Kind`.
constexpr Functions functions[] = {
    {glGenBuffers, glDeleteBuffers},
    {glGenVertexArrays, glDeleteVertexArrays},
    {glGenTextures, glDeleteTextures},
    {glGenFramebuffers, glDeleteFramebuffers},
    {glGenRenderbuffers, glDeleteRenderbuffers},
    {[](GLsizei, GLuint* id) { *id = glCreateProgram(); }, [](GLsizei, const GLuint* id) { glDeleteProgram(*id); }},
};

}  // namespace

GlObject::GlObject(Kind kind) : kind(kind), device(Device::Get().Life()) {
    functions[static_cast<int>(kind)].make(1, &id);
    ++device.lock()->live[static_cast<int>(kind)];
}

// An empty object has no counts to lock either, so moved-from and default ones free nothing.
GlObject::~GlObject() {
    if (const std::shared_ptr<GlObjectCounts> counts = device.lock()) {
        functions[static_cast<int>(kind)].free(1, &id);
        --counts->live[static_cast<int>(kind)];
    }
}

// The caller must keep the result, or the storage is deleted at once.
GlObject AttachRenderbuffer(GLenum attachment, GLenum format, Int2 size, int samples) {
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
    return buffer;
}

void CheckFramebuffer(Int2 size) {
    if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
        throw Error("the graphics device cannot draw into a target of {} x {} (status {:#x})", size.x, size.y, status);
    }
}

}  // namespace Engine
