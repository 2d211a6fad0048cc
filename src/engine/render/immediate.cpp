/*
 * Keeps one drawing state per run (target, viewport, scissor, projection and pass) and draws with
 * it at once through the shared Device. The setters just store values; a draw selects the canvas
 * and uploads the projection again before it binds the pass, so what other drawing left selected
 * does not carry over. A pass must be set before triangles or meshes are drawn, while clearing
 * needs none and copying ignores this state. A Scope saves all but the pass and puts it back at
 * its end.
 */
#include "engine/render/immediate.h"

#include "engine/core/per_run.h"
#include "engine/render/internal/device.h"

namespace Engine::Immediate {
namespace {

struct State {
    std::shared_ptr<RenderTexture> target;
    std::optional<PixelRect> viewport;
    std::optional<PixelRect> scissor;
    Mat4 projection = Ortho();
    std::shared_ptr<const Material> material;
    int passIndex = 0;
};

Device& SelectTarget(const std::optional<PixelRect>& scissor) {
    const State& state = PerRun<State>();
    Device& device = Device::Get();
    device.Select(state.target ? GpuTexture::CanvasOf(*state.target) : device.ScreenCanvas(), state.viewport, scissor);
    return device;
}

// False means that no program was found for the pass, and callers then skip the draw. The render
// state is a copy, so these changes do not reach the material.
bool Prepare(const PropertyBlock* properties) {
    const State& state = PerRun<State>();
    if (!state.material) {
        throw Error("immediate drawing needs a pass");
    }
    Device& device = SelectTarget(state.scissor);
    device.builtIns.SetMatrix("_WorldToClip", state.projection);
    RenderState flat = state.material->State(state.passIndex);
    flat.cull = Cull::Off;
    flat.depthTest = DepthTest::Always;
    flat.depthWrite = false;
    return device.Use({*state.material, state.passIndex, flat, {}, properties});
}

// An absent rectangle sets no limit, so the other is returned as it is. Along one axis, 0 to 10
// and 6 to 20 give min 6 and size 4. Where nothing overlaps, as with 0 to 4 and 6 to 8, the size
// is -2, which Device::Select raises to 0.
std::optional<PixelRect> Overlap(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (!a || !b) {
        return a ? a : b;
    }
    const Int2 min = glm::max(a->min, b->min);
    return PixelRect{min, glm::min(a->min + a->size, b->min + b->size) - min};
}

}  // namespace

const std::shared_ptr<RenderTexture>& Target() {
    return PerRun<State>().target;
}

void SetTarget(std::shared_ptr<RenderTexture> target) {
    State& state = PerRun<State>();
    state.target = std::move(target);
    state.viewport.reset();
    state.scissor.reset();
}

void SetViewport(const PixelRect& viewport) {
    PerRun<State>().viewport = viewport;
}

void SetScissor(const std::optional<PixelRect>& scissor) {
    PerRun<State>().scissor = scissor;
}

const Mat4& Projection() {
    return PerRun<State>().projection;
}

void SetProjection(const Mat4& projection) {
    PerRun<State>().projection = projection;
}

Mat4 Ortho(Vec2 size) {
    // Scales by 2 / size, then moves by -1: with a width of 200, x = 0 goes to -1, 100 to 0 and
    // 200 to 1. The z scale of 0 puts any depth at 0.
    return Compose({-1.0f, -1.0f, 0.0f}, Quat(), Vec3(2.0f / size, 0.0f));
}

void SetPass(std::shared_ptr<const Material> material, int passIndex) {
    State& state = PerRun<State>();
    state.material = std::move(material);
    state.passIndex = passIndex;
}

void Clear(const Color& color) {
    const State& state = PerRun<State>();
    // glClear heeds the scissor but not the viewport, so the viewport is passed on as part of the
    // scissor.
    SelectTarget(Overlap(state.viewport, state.scissor)).ClearColor(color);
}

void Triangles(std::span<const Vertex> vertices) {
    if (!vertices.empty() && Prepare(nullptr)) {
        Device::Get().Draw(vertices);
    }
}

void DrawMesh(const Mesh& mesh, int subMesh, const Mat4& matrix, const PropertyBlock* properties) {
    if (mesh.GetSubMesh(subMesh).indexCount > 0 && Prepare(properties)) {
        const Instance instance(matrix, Vec4(1.0f));
        Device::Get().SetInstances(std::span(&instance, 1));
        Device::Get().Draw(mesh, subMesh, 0, 1);
    }
}

void Copy(const Texture& source, RenderTexture& target) {
    if (!source.IsFlatColor()) {
        throw Error("{} is not a flat texture of four channels", source.LogName());
    }
    // GL refuses a blit from an image onto itself, and the result would be the same picture
    // anyway.
    if (&source != &target) {
        Device::Get().Blit(GpuTexture::CanvasOf(source), GpuTexture::CanvasOf(target));
    }
}

Scope::Scope(std::shared_ptr<RenderTexture> target)
    : outerTarget(Target()),
      outerViewport(PerRun<State>().viewport),
      outerScissor(PerRun<State>().scissor),
      outerProjection(Projection()) {
    // The members have copied the outer values by now; SetTarget clears the viewport and the
    // scissor.
    SetTarget(std::move(target));
    SetProjection(Ortho());
}

Scope::~Scope() {
    State& state = PerRun<State>();
    state.target = std::move(outerTarget);
    state.viewport = outerViewport;
    state.scissor = outerScissor;
    state.projection = outerProjection;
}

}  // namespace Engine::Immediate
