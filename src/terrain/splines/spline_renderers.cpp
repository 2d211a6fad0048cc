/*
 * Builds the meshes of the spline components and puts them on the renderer of the same object.
 * UpdateSpline drives the work: the strip is made straight from positions and widths, while the
 * template-based components go through GenerateMesh, which reads a MeshSource out of the template
 * and hands it to a builder. A repeated model then takes the same path a second time for its
 * collider. With useTerrainHeight set, the strip and the repeated model ask the ground for heights
 * through lambdas that first turn local points into world ones, and a scene without a terrain
 * makes the update throw.
 */
#include "terrain/splines/spline_renderers.h"

#include "engine/core/log.h"
#include "engine/physics/height_field_collider.h"
#include "terrain/splines/spline_meshes.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::Tools {

namespace {

using GameTerrain::TerrainWorld;

TerrainWorld& RequireTerrain(const Engine::Component& user) {
    const Engine::Ref<TerrainWorld>& terrain = TerrainWorld::Instance();
    if (!terrain) {
        throw Engine::Error("{} follows the terrain's height, but the scene has no terrain", user.LogName());
    }
    return *terrain;
}

// The builders work in the object's own space, but the ground is looked up in world space. For an
// unrotated, unscaled object at (100, 0, 50), the local point (2, 3) becomes (102, 0, 53).
Vec3 GroundPoint(const Engine::Object& object, Vec2 local) {
    return object.TransformPoint(Vec3(local.x, 0.0f, local.y));
}

/// The mesh of `renderer`, taken into its template's space.
MeshSource SourceOf(const Engine::MeshRenderer& renderer) {
    const Engine::MeshData& data = renderer.mesh->Data();
    const Engine::SubMesh first = renderer.mesh->GetSubMesh(0);
    const Engine::Object& owner = renderer.Owner();
    MeshSource source;
    source.positions.reserve(data.positions.size());
    for (const Vec3& position : data.positions) {
        source.positions.push_back(owner.TransformPoint(position));
    }
    for (const Vec3& normal : data.normals) {
        source.normals.push_back(owner.Rotation() * normal);
    }
    source.uv0 = data.uv0;
    source.colors = data.colors;
    // Only the triangles of the first submesh are repeated. The vertices are copied whole, because
    // these indices count from the start of the full vertex list.
    source.indices.assign(data.indices.begin() + first.firstIndex,
                          data.indices.begin() + first.firstIndex + first.indexCount);
    // Positions went through the owner's transform above, so the bounds must be the world ones
    // too: their size along z sets the length of one copy, scale included.
    source.bounds = renderer.WorldBounds();
    return source;
}

MeshSource SourceOf(const Engine::MeshCollider& collider) {
    const std::shared_ptr<Engine::CollisionMesh>& mesh = collider.SharedMesh();
    if (!mesh) {
        throw Engine::DataError("The template's mesh collider {} has no mesh", collider.LogName());
    }
    MeshSource source;
    for (const Vec3& point : mesh->points) {
        source.positions.push_back(collider.Owner().TransformPoint(point));
    }
    source.indices.assign(mesh->triangles.begin(), mesh->triangles.end());
    // The length of one collider copy comes from the collider's own points, not from the drawn
    // mesh. The two must be equally long along z for their copies to line up along the curve.
    source.bounds = CalcBounds(source.positions);
    return source;
}

std::shared_ptr<Engine::Mesh> ToMesh(Engine::MeshData data) {
    return std::make_shared<Engine::Mesh>(std::move(data));
}

}  // namespace

void SplineRendererBase::Describe(Engine::Type<SplineRendererBase>& type) {
    type.Field("positions", &SplineRendererBase::positions)
        .Field("useTerrainHeight", &SplineRendererBase::useTerrainHeight);
}

Engine::MeshRenderer& SplineRendererBase::OwnRenderer() {
    Engine::MeshRenderer* renderer = Owner().Get<Engine::MeshRenderer>();
    return renderer ? *renderer : Owner().Add<Engine::MeshRenderer>();
}

void SplineRenderer::Describe(Engine::Type<SplineRenderer>& type) {
    type.Base<SplineRendererBase>().Field("widths", &SplineRenderer::widths).Field("step", &SplineRenderer::step);
}

void SplineRenderer::UpdateSpline() {
    // The strip lies on the ground's collider, which the terrain keeps just under the drawn ground.
    MeshGround ground;
    if (useTerrainHeight) {
        const Engine::HeightFieldCollider& heights = RequireTerrain(*this).HeightMap();
        ground.height = [this, &heights](Vec2 local) { return heights.SampleHeight(GroundPoint(Owner(), local)); };
    }
    // Without terrain height, ground.height is an empty function that would throw if called, so
    // the builder gets a null pointer instead and uses the heights of the positions.
    std::optional<Engine::MeshData> strip =
        BuildStripMesh(positions, widths, step, useTerrainHeight ? &ground : nullptr);
    if (!strip) {
        Engine::Log::Warning("Cant create mesh ({})", LogName());
        return;
    }
    OwnRenderer().mesh = std::make_shared<Engine::Mesh>(std::move(*strip));
}

void SplineMeshCombineRendererBase::Describe(Engine::Type<SplineMeshCombineRendererBase>& type) {
    type.Base<SplineRendererBase>().Field("meshTemplate", &SplineMeshCombineRendererBase::meshTemplate);
}

void SplineMeshCombineRendererBase::UpdateSpline() {
    // The right side of an assignment is evaluated first, so when GenerateMesh throws, the old
    // mesh stays and no renderer has been added.
    OwnRenderer().mesh = GenerateMesh();
}

const Engine::MeshRenderer& SplineMeshCombineRendererBase::TemplateRenderer() const {
    // Inactive children are searched as well, so a template can be kept hidden in the scene.
    const auto* renderer =
        meshTemplate ? meshTemplate->GetInChildren<Engine::MeshRenderer>(Engine::Search::WithInactive) : nullptr;
    // Only the first renderer found counts: if it has no mesh this throws, even when a later child
    // has one.
    if (!renderer || !renderer->mesh) {
        throw Engine::DataError("{} has no template with a mesh renderer and its mesh", LogName());
    }
    return *renderer;
}

void SplineMeshCombineRenderer::Describe(Engine::Type<SplineMeshCombineRenderer>& type) {
    type.Base<SplineMeshCombineRendererBase>();
}

void SplineMeshCombineRenderer::UpdateSpline() {
    // This has to run first. It reaches TemplateRenderer, which throws when meshTemplate is empty,
    // and the next line dereferences meshTemplate without a check of its own.
    SplineMeshCombineRendererBase::UpdateSpline();
    const auto* templateCollider = meshTemplate->GetInChildren<Engine::MeshCollider>(Engine::Search::WithInactive);
    if (!templateCollider) {
        return;
    }
    // Built before the object's collider is looked up or added, so a failure here leaves the
    // object's collider as it was, though the drawn mesh has already been replaced.
    std::shared_ptr<Engine::CollisionMesh> shape = GenerateColliderMesh(*templateCollider);
    Engine::MeshCollider* collider = Owner().Get<Engine::MeshCollider>();
    if (!collider) {
        collider = &Owner().Add<Engine::MeshCollider>();
    }
    collider->SetSharedMaterial(templateCollider->SharedMaterial());
    collider->SetSharedMesh(std::move(shape));
}

std::shared_ptr<Engine::Mesh> SplineMeshCombineRenderer::GenerateMesh() {
    const MeshSource source = SourceOf(TemplateRenderer());
    MeshGround ground;
    if (useTerrainHeight) {
        const TerrainWorld& terrain = RequireTerrain(*this);
        ground.height = [this, &terrain](Vec2 local) {
            const Vec3 point = GroundPoint(Owner(), local);
            return terrain.GetHeightInterpolated({point.x, point.z});
        };
        // Needed only for the drawn model, whose normals are turned to the ground. Like the
        // height, it is asked for at the world position of the local point.
        ground.normal = [this, &terrain](Vec2 local) {
            const Vec3 point = GroundPoint(Owner(), local);
            return terrain.GetNormal({point.x, point.z});
        };
    }
    return ToMesh(BuildCurveMesh(source, positions, useTerrainHeight ? &ground : nullptr,
                                 {conformMeshTailThreshold, conformMeshOpacityOffset}));
}

std::shared_ptr<Engine::CollisionMesh> SplineMeshCombineRenderer::GenerateColliderMesh(
    const Engine::MeshCollider& meshCollider) {
    const MeshSource source = SourceOf(meshCollider);
    MeshGround ground;
    if (useTerrainHeight) {
        const TerrainWorld& terrain = RequireTerrain(*this);
        // The height query and the two settings must stay the same as in GenerateMesh, or the
        // collider would bend and sink differently from the drawn model. No normal function is
        // set, since a collider's source carries no normals.
        ground.height = [this, &terrain](Vec2 local) {
            const Vec3 point = GroundPoint(Owner(), local);
            return terrain.GetHeightInterpolated({point.x, point.z});
        };
    }
    Engine::MeshData shape = BuildCurveMesh(source, positions, useTerrainHeight ? &ground : nullptr,
                                            {conformMeshTailThreshold, conformMeshOpacityOffset});
    std::vector<int> triangles(shape.indices.begin(), shape.indices.end());
    return Engine::CollisionMesh::Create(std::move(shape.positions), std::move(triangles));
}

void WireRenderer::Describe(Engine::Type<WireRenderer>& type) {
    type.Base<SplineMeshCombineRendererBase>().Field("eulerRotations", &WireRenderer::eulerRotations);
}

void WireRenderer::OnWake() {
    Owner().SetActive(false);
}

// Unlike the other two components, this one does not read useTerrainHeight: the wire hangs at the
// heights of its positions. The shorter list decides the number of copies, so 5 positions with 4
// rotations give 3.
std::shared_ptr<Engine::Mesh> WireRenderer::GenerateMesh() {
    const MeshSource source = SourceOf(TemplateRenderer());
    std::vector<Engine::Quat> rotations;
    rotations.reserve(eulerRotations.size());
    for (const Vec3& euler : eulerRotations) {
        rotations.push_back(Engine::FromEuler(euler));
    }
    return ToMesh(BuildWireMesh(source, positions, rotations));
}

}  // namespace Korvane::Tools
