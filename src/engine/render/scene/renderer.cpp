/*
 * Registers a renderer with the run's `Stage` while it is enabled, and turns its settings into
 * draws. Subclasses call `SubmitMesh` to make one submission for each sub-mesh, all with the same
 * matrix, tint, properties and bounds. `SetMaterial`, `OwnMaterial` and the single "material" of
 * content work on the first entry of `materials`.
 */
#include "engine/render/scene/renderer.h"

#include "engine/core/per_run.h"
#include "engine/render/internal/stage.h"

namespace Engine {

void Renderer::Describe(Type<Renderer>& type) {
    type.Field("material", &Renderer::material)
        .Field("materials", &Renderer::materials)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("tint", &Renderer::tint)
        .Field("properties", &Renderer::properties)
        .AfterRead(&Renderer::TakeSingleMaterial);
}

void Renderer::TakeSingleMaterial() {
    if (material) {
        // Emptied as it is taken, since a value left here would replace the first material again
        // at the next call.
        SetMaterial(std::exchange(material, nullptr));
    }
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    materials.resize(std::max<size_t>(materials.size(), 1));
    materials.front() = std::move(value);
}

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    // Compared on each call: after `SetMaterial` brings in another material, that one is copied in
    // turn. With no material and no earlier copy both sides are null, and `materials` stays as it
    // is.
    if (const std::shared_ptr<Material> shared = SharedMaterial(); shared != ownMaterial) {
        ownMaterial = shared ? shared->Copy() : nullptr;
        SetMaterial(ownMaterial);
    }
    return ownMaterial;
}

void Renderer::OnEnable() {
    PerRun<Stage>().Add(*this);
}

void Renderer::OnDisable() {
    PerRun<Stage>().Remove(*this);
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    // The new value is stored before the event, so a handler that asks `IsVisible` already gets
    // it.
    if (std::exchange(isVisible, visible) != visible) {
        OnVisibilityChanged.Raise(visible);
    }
}

void Renderer::SubmitMesh(Camera& camera, const std::shared_ptr<Mesh>& mesh, const Mat4& matrix,
                          std::span<const Mat4> bones) const {
    if (!mesh || materials.empty()) {
        return;
    }
    const Vec4 color = tint.Rgba();
    // The span only points at `color`, which therefore has to be a local that outlives the loop.
    const DrawOptions options{WorldBounds(), &properties, std::span(&color, 1), bones, sortingOrder};
    RenderMesh what{mesh, nullptr, 0, Owner().GetLayer(), castShadows, receiveShadows};
    for (; what.subMesh < mesh->SubMeshCount(); ++what.subMesh) {
        // With 2 materials, sub-meshes 0 to 3 take materials 0, 1, 1, 1. The early return for an
        // empty list keeps `size() - 1` from wrapping around.
        what.material = materials[std::min<size_t>(what.subMesh, materials.size() - 1)];
        camera.Submit(what, matrix, options);
    }
}

void SortingGroup::SetSortingOrder(int order) {
    sortingOrder = order;
    // Reaches the renderers that are there now; one added later keeps its own order until the next
    // call.
    for (Renderer* renderer : Owner().GetAllInChildren<Renderer>(Search::WithInactive)) {
        renderer->sortingOrder = order;
    }
}

}  // namespace Engine
