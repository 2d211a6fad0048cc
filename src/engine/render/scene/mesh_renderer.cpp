/*
 * Bounds and draws use the same mesh and matrix; without a mesh, `SubmitMesh` submits nothing.
 */
#include "engine/render/scene/mesh_renderer.h"

namespace Engine {

Bounds MeshRenderer::WorldBounds() const {
    return (mesh ? mesh->GetBounds() : Bounds()).Transformed(Owner().LocalToWorld());
}

void MeshRenderer::Draw(Camera& camera) {
    SubmitMesh(camera, mesh, Owner().LocalToWorld());
}

}  // namespace Engine
