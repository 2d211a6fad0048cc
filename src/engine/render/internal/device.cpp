/*
 * Owns the GL context and turns canvases, render states and vertex lists into GL calls. A caller
 * selects a canvas, binds a pass with Use, and then draws; meshes also need their instances handed
 * over first. Values shared by the whole renderer go into builtIns before Use, which passes them
 * on behind those of the draw and the material. The last blend, cull, depth and mask state is
 * remembered to skip repeated calls, so it must be changed through Apply alone.
 */
#include "engine/render/internal/device.h"

#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"

namespace Engine {
namespace {

struct BlendRule {
    GLenum equation;
    GLenum source;
    GLenum target;
    GLenum sourceAlpha;
    GLenum targetAlpha;
};

/// In the order of `Blend`.
constexpr BlendRule blendRules[] = {
    {GL_FUNC_ADD, GL_ONE, GL_ZERO, GL_ONE, GL_ZERO},
    {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE},
    {GL_FUNC_ADD, GL_ONE, GL_ONE, GL_ONE, GL_ONE},
    {GL_FUNC_REVERSE_SUBTRACT, GL_ONE, GL_ONE, GL_ONE, GL_ONE},
    {GL_FUNC_ADD, GL_DST_COLOR, GL_ZERO, GL_DST_ALPHA, GL_ZERO},
    {GL_MIN, GL_ONE, GL_ONE, GL_ONE, GL_ONE},
    {GL_MAX, GL_ONE, GL_ONE, GL_ONE, GL_ONE},
};

/// In the order of `DepthTest`.
constexpr GLenum depthFunctions[] = {GL_LEQUAL, GL_LESS, GL_EQUAL, GL_GREATER, GL_ALWAYS};

void Switch(GLenum capability, bool isOn) {
    (isOn ? glEnable : glDisable)(capability);
}

}  // namespace

Device& Device::Get() {
    std::unique_ptr<Device>& device = PerRun<GraphicsState>().device;
    if (!device) {
        device = std::make_unique<Device>(nullptr);
    }
    return *device;
}

Device::Device(std::shared_ptr<WindowSurface> surface) : window(std::move(surface)) {
    // The parameter has been moved from, so the member is what tells whether there is a window.
    if (!window) {
        offscreenContext.emplace();
    }
    // glGetString gives null when no context is current, which is found here before other calls go
    // nowhere.
    if (!glGetString(GL_VERSION)) {
        throw Error("the window has no OpenGL ES context");
    }
    glFrontFace(GL_CW);
    glDisable(GL_DITHER);
    // Rows are read without padding. At GL's default of 4, a row of 3 bytes would be taken to fill
    // 4 and the next would start one byte late.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPolygonOffset(-1.0f, -4.0f);

    // What a shader reads where a mesh has no such list.
    glVertexAttrib3f(Attribute::normal, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(Attribute::color, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(Attribute::weights, 1.0f, 0.0f, 0.0f, 0.0f);
    const Instance plain(Mat4(1.0f), Vec4(1.0f));
    for (int row = 0; row < 3; ++row) {
        glVertexAttrib4fv(Attribute::instance + row, &plain.rows[row].x);
    }
    glVertexAttrib4fv(Attribute::instance + 3, &plain.color.x);
}

Device::~Device() {
    // `life` is declared before the GL objects and would otherwise be destroyed after them.
    // Resetting it here makes the weak pointers expire before any of those members go.
    life.reset();  // The context takes all its objects with it.
}

Canvas Device::ScreenCanvas() {
    const Int2 size = Screen::Size();
    if (window) {
        return {0, size};
    }
    // A new screen size replaces the texture, so a canvas should be asked for again and not kept
    // across a resize.
    if (!offscreenScreen || offscreenScreen->Size() != size) {
        offscreenScreen = std::make_unique<RenderTexture>(size);
    }
    return GpuTexture::CanvasOf(*offscreenScreen, GpuTexture::Depth::Needed);
}

const Texture& Device::White(TextureShape shape) {
    std::unique_ptr<Texture>& white = whites[static_cast<int>(shape)];
    if (!white) {
        white = std::make_unique<Texture>(Int2(1), TextureOptions{.filter = TextureFilter::Nearest, .shape = shape});
        white->Fill(ToColor32(Color::White()));
    }
    return *white;
}

void Device::Select(const Canvas& canvas, const std::optional<PixelRect>& viewport,
                    const std::optional<PixelRect>& scissor) {
    const PixelRect area = viewport.value_or(PixelRect{Int2(), canvas.size});
    glBindFramebuffer(GL_FRAMEBUFFER, canvas.framebuffer);
    // An overlap of separate rectangles has a negative size. GL rejects that and would keep the
    // previous rectangle, so it becomes an empty one.
    glViewport(area.min.x, area.min.y, std::max(area.size.x, 0), std::max(area.size.y, 0));
    Switch(GL_SCISSOR_TEST, scissor.has_value());
    if (scissor) {
        glScissor(scissor->min.x, scissor->min.y, std::max(scissor->size.x, 0), std::max(scissor->size.y, 0));
    }
    // Describes the viewport, not the whole canvas: 200 by 100 gives (200, 100, 0.005, 0.01).
    builtIns.SetVector("_TargetSize", Vec4(Vec2(area.size), 1.0f / Vec2(area.size)));
    builtIns.SetVector("_Time", Vec4(Time::Now(), Time::Unscaled(), 0.0f, 0.0f));
}

void Device::ClearColor(const Color& color) {
    // glClear obeys the write masks, so a mask left by the last pass could hold the clear back.
    // Applying the plain state first prevents that.
    Apply({});
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Device::ClearDepth() {
    Apply({});
    glClear(GL_DEPTH_BUFFER_BIT);
}

void Device::Blit(const Canvas& from, const Canvas& to) {
    // A scissor left from the last Select would cut the blit as well.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
    glBlitFramebuffer(0, 0, from.size.x, from.size.y, 0, 0, to.size.x, to.size.y, GL_COLOR_BUFFER_BIT,
                      from.size == to.size ? GL_NEAREST : GL_LINEAR);
}

Image Device::Read(const Canvas& canvas) {
    Image image(canvas.size.x, canvas.size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, canvas.framebuffer);
    // Four bytes a pixel fit GL's default pack alignment of 4, so the rows arrive without gaps at
    // any width.
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

bool Device::Use(const PassSetup& setup) {
    Program* program = GpuShader::Find(setup.material, setup.passIndex, setup.features);
    if (!program) {
        return false;
    }
    // Runs from the most particular source to the most general: draw, material, renderer, globals,
    // shader defaults. The first is null when a draw brings no values of its own.
    const PropertyBlock* blocks[] = {setup.properties, &setup.material, &builtIns, &Graphics::Globals(),
                                     &setup.material.GetShader().Defaults()};
    program->Use(blocks);
    Apply(setup.state);
    return true;
}

void Device::Apply(const RenderState& state) {
    // The exchange stores the new state and returns the old. At the first call the old one is
    // empty, which equals no state, so everything gets set.
    if (std::exchange(appliedState, state) == state) {
        return;
    }
    const BlendRule& rule = blendRules[static_cast<int>(state.blend)];
    Switch(GL_BLEND, state.blend != Blend::Off);
    glBlendEquation(rule.equation);
    glBlendFuncSeparate(rule.source, rule.target, rule.sourceAlpha, rule.targetAlpha);
    Switch(GL_CULL_FACE, state.cull != Cull::Off);
    glCullFace(state.cull == Cull::Front ? GL_FRONT : GL_BACK);
    // GL writes depth only while the test is enabled, so a pass that writes with Always keeps it
    // on.
    Switch(GL_DEPTH_TEST, state.depthTest != DepthTest::Always || state.depthWrite);
    glDepthFunc(depthFunctions[static_cast<int>(state.depthTest)]);
    glDepthMask(state.depthWrite);
    Switch(GL_POLYGON_OFFSET_FILL, state.depthOffset);
    glColorMask(state.colorMask[0], state.colorMask[1], state.colorMask[2], state.colorMask[3]);
}

void Device::SetInstances(std::span<const Instance> instances) {
    if (!instanceBuffer) {
        instanceBuffer = GlObject(GlObject::Kind::Buffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id());
    // Replaces the whole content, so instances handed over before can no longer be drawn.
    glBufferData(GL_ARRAY_BUFFER, instances.size_bytes(), instances.data(), GL_STREAM_DRAW);
}

void Device::Draw(const Mesh& mesh, int subMesh, size_t firstInstance, size_t instanceCount) {
    const SubMesh part = subMesh < mesh.SubMeshCount() ? mesh.GetSubMesh(subMesh) : SubMesh();
    if (part.indexCount == 0 || !GpuMesh::Bind(mesh)) {
        return;
    }
    // ES 3.0 always begins at the first instance, so the inputs are pointed at the right one.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id());
    // An instance is four vectors, three rows and a colour, 64 bytes in all. With firstInstance 3,
    // row 1 starts at 3 * 64 + 16 = 208.
    for (GLuint row = 0; row < 4; ++row) {
        glVertexAttribPointer(Attribute::instance + row, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              BufferOffset(firstInstance * sizeof(Instance) + row * sizeof(Vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT,
                            BufferOffset(part.firstIndex * sizeof(std::uint32_t)), instanceCount);
    ++statistics.drawCalls;
    statistics.triangles += part.indexCount / 3 * static_cast<int>(instanceCount);
}

void Device::Draw(std::span<const Immediate::Vertex> vertices) {
    if (!triangleArray) {
        PrepareTriangleList();
    }
    glBindVertexArray(triangleArray.Id());
    // The vertex array does not remember this binding, and the upload goes to whichever buffer is
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, triangleBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, vertices.size());
    ++statistics.drawCalls;
    statistics.triangles += static_cast<int>(vertices.size() / 3);
}

// The vertex array keeps the layout, so this runs once and later draws just refill the buffer.
// Instance inputs are not enabled in it, so shaders read the constants from the constructor: an
// identity matrix and white.
void Device::PrepareTriangleList() {
    using Immediate::Vertex;
    triangleArray = GlObject(GlObject::Kind::VertexArray);
    triangleBuffer = GlObject(GlObject::Kind::Buffer);
    glBindVertexArray(triangleArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, triangleBuffer.Id());
    const auto point = [](GLuint location, int components, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offset));
    };
    point(Attribute::position, 3, offsetof(Vertex, position));
    point(Attribute::color, 4, offsetof(Vertex, color));
    point(Attribute::uv0, 2, offsetof(Vertex, uv0));
    point(Attribute::uv1, 2, offsetof(Vertex, uv1));
}

}  // namespace Engine
