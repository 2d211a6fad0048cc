// What an entity carries in order to be drawn.
#pragma once

#include "engine/ecs/entity.h"
#include "engine/render/assets/property_block.h"
#include "engine/render/scene/draw.h"

namespace Korvane::SimpleRender {

struct RenderMatrix {
    Engine::Mat4 localToWorld;
};

struct WorldRenderBounds {
    Engine::Bounds aabb;
};

/// The component of a group's entity. In every mask of levels, bit 0 is the nearest level.
struct MeshLodGroup {
    Engine::Vec4 distances;  ///< Where each of the four levels ends.
    Engine::Vec3 referencePoint;
    int activeMask = 0;  ///< Written by `LodGroupSystem`; empty beyond the last distance.
};

struct LodMembership {
    Engine::Entity group;
    int mask = 0;  ///< The levels at which the entity is drawn.
};

struct Render {
    int mesh = 0;  ///< The entity's index in its `RenderMeshes`.
};

/// What to draw for each mesh index and level. Copies share the table, and those of one name count as equal.
struct RenderMeshes {
    using Mesh = Engine::RenderMesh;

    RenderMeshes() = default;
    RenderMeshes(std::string_view uniqueName, int meshesCount, int lodsCount)
        : hash(static_cast<int>(Engine::PropertyId(uniqueName).hash)),
          meshesCount(meshesCount),
          lodsCount(lodsCount),
          lods(std::make_shared<std::vector<Mesh>>(static_cast<size_t>(meshesCount) * lodsCount)) {}

    int GetMeshIndex(int meshIndex, int lodIndex) const { return meshIndex + lodIndex * meshesCount; }
    /// These throw for an entry outside the table.
    Mesh& GetMesh(int meshIndex, int lodIndex) const { return lods->at(GetMeshIndex(meshIndex, lodIndex)); }
    void SetMesh(Mesh mesh, int meshIndex, int lodIndex) { GetMesh(meshIndex, lodIndex) = std::move(mesh); }

    bool operator==(const RenderMeshes& other) const { return hash == other.hash; }
    int GetHashCode() const { return hash; }

    int hash = 0;
    int meshesCount = 0;
    int lodsCount = 0;
    std::shared_ptr<std::vector<Mesh>> lods;
};

}  // namespace Korvane::SimpleRender
