// What the ground and the mud have in common: a grid mesh for each level, and for each block an entity and a material
// for each level.
#pragma once

#include "terrain/ground/block_lod_system.h"
#include "terrain/rendering/render_components.h"

namespace Korvane::GameTerrain {

struct BlockSurfaceParameters {
    std::shared_ptr<TerrainBlocks> blocks;
    std::shared_ptr<Engine::Material> material;  ///< Every block and level gets a copy.
    WorldGrid worldGrid;
    std::vector<int> lodGridSteps;  ///< Cells along a side of each level's mesh.
    int overlayLodMask = 0;         ///< The levels that draw the overlay layer,
    int shadowsLodMask = 0;         ///< and those that receive shadows.
    Engine::Layer layerIndex;
};

constexpr bool HasLevel(int lodMask, int level) {
    return (lodMask >> level & 1) != 0;
}

class BlockSurface {
public:
    BlockSurface() = default;
    BlockSurface(std::string_view uniqueName, const BlockSurfaceParameters& parameters);

    int LevelCount() const { return renderMeshes.lodsCount; }
    const SimpleRender::RenderMeshes& Meshes() const { return renderMeshes; }
    /// Null until the block has its entity.
    Engine::Material* MaterialOf(Int2 blockIndex, int level) const;

    /// Does nothing if the block has its entity, or if there are no levels.
    void CreateEntity(Engine::EntityWorld& world, const BlockLodSystem& blockLodSystem, Int2 blockIndex);
    /// Points the block's materials at its present maps. Those of the levels in `mudLodMask` get the mud map, if there
    /// is one, and with it `mudKeyword` unless that is empty.
    void UpdateMaterials(Int2 blockIndex, int mudLodMask, std::string_view mudKeyword = {}) const;

    /// The blocks that have their entity, in the order they got it.
    std::vector<Int2> DrawnBlocks() const;
    /// Destroys the entities it made; the blocks then have none.
    void DestroyEntities(Engine::EntityWorld& world);

private:
    int MeshIndexOf(Int2 blockIndex) const { return blockIndex.y + blockIndex.x * parameters.blocks->Size().y; }

    BlockSurfaceParameters parameters;
    std::vector<SimpleRender::RenderMeshes::Mesh> lodMeshes;
    SimpleRender::RenderMeshes renderMeshes;
    std::vector<std::pair<Int2, Engine::Entity>> entities;
};

}  // namespace Korvane::GameTerrain
