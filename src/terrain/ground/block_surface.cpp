/*
 * Draws one surface over the terrain's blocks, as one entity per block with a mesh for each level
 * of detail. The grid meshes are shared by all blocks, while every block and level gets its own
 * material copy, which `UpdateMaterials` fills from the block's textures. A null material in the
 * mesh table means that a block is not drawn: `CreateEntity` sets it, `DestroyEntities` clears it,
 * and the other methods go by it. So `CreateEntity` has to come before `UpdateMaterials`, and the
 * level-of-detail groups before both.
 */
#include "terrain/ground/block_surface.h"

#include "framework/tools/extensions/vector_extentions.h"

namespace Korvane::GameTerrain {
namespace {

using namespace SimpleRender;

std::vector<RenderMeshes::Mesh> CreateLodMeshes(const BlockSurfaceParameters& parameters) {
    const std::vector<int>& steps = parameters.lodGridSteps;
    std::vector<RenderMeshes::Mesh> lodMeshes;
    std::shared_ptr<Engine::Mesh> mesh;
    for (int level = 0; level < std::ssize(steps); ++level) {
        // Neighbouring levels with the same step share a mesh: steps 1, 1, 2 build two meshes, not
        // three. Only the level just before is compared, so 1, 2, 1 builds three.
        if (level == 0 || steps[level] != steps[level - 1]) {
            mesh = TerrainTools::CreateGridMesh(steps[level]);
            // These bounds are in the mesh's own unit space, which the entity's matrix stretches
            // to the block's size.
            mesh->SetBounds({.center = Vec3(0.5f), .extents = Vec3(0.5f)});
        }
        lodMeshes.push_back({.mesh = mesh,
                             .material = parameters.material,
                             .layer = parameters.layerIndex,
                             .castShadows = Engine::ShadowCasting::Off,
                             .receiveShadows = HasLevel(parameters.shadowsLodMask, level)});
    }
    return lodMeshes;
}

}  // namespace

BlockSurface::BlockSurface(std::string_view uniqueName, const BlockSurfaceParameters& parameters)
    : parameters(parameters),
      lodMeshes(CreateLodMeshes(parameters)),
      renderMeshes(uniqueName, parameters.blocks->Size().x * parameters.blocks->Size().y,
                   static_cast<int>(lodMeshes.size())) {
    // `CreateLodMeshes` merely stores the pointer, but `CreateEntity` copies the material through
    // it and so relies on this check.
    if (!parameters.material) {
        throw Engine::Error("the terrain has no material for its {}", uniqueName);
    }
}

// The pointer is owned by the table entry, so it should not be kept beyond `DestroyEntities`.
Engine::Material* BlockSurface::MaterialOf(Int2 blockIndex, int level) const {
    return renderMeshes.GetMesh(MeshIndexOf(blockIndex), level).material.get();
}

void BlockSurface::CreateEntity(Engine::EntityWorld& world, const BlockLodSystem& blockLodSystem, Int2 blockIndex) {
    // Makes a second call for the same block harmless, and skips a surface without levels, for
    // which there is no level 0 to ask about.
    if (LevelCount() == 0 || MaterialOf(blockIndex, 0)) {
        return;
    }
    for (int level = 0; level < LevelCount(); ++level) {
        RenderMeshes::Mesh entry = lodMeshes[level];
        // Without a copy, setting one block's textures would change them on every block and level.
        entry.material = entry.material->Copy();
        entry.material->SetVector("_Lod", Vec4(level, parameters.lodGridSteps[level], 0, 0));
        renderMeshes.SetMesh(std::move(entry), MeshIndexOf(blockIndex), level);
    }

    const TerrainBlock& block = (*parameters.blocks)[blockIndex];
    const WorldGrid& grid = parameters.worldGrid;
    const float height = MeanCornerHeight(block);
    // The list form of minmax returns values, not references into the temporary list, so both
    // names stay valid.
    const auto [lowest, highest] = std::minmax({block.corners.x, block.corners.y, block.corners.z, block.corners.w});
    // Corners at 2, 4, 4 and 6 give a height of 4 plus `maxTerrainBlockHeight`. On a flat block
    // the difference is 0 and only that constant remains.
    const Vec3 size = XAY(grid.blockSize, highest - lowest + TerrainTools::maxTerrainBlockHeight);
    // The quaternion is the identity, its w coming first. The mask has a bit for each level: three
    // levels give (1 << 3) - 1 = 7.
    const Engine::Entity entity = world.Create(
        RenderMatrix{Engine::Compose(XAY(grid.GetBlockOrigin(blockIndex), height), Quat(1, 0, 0, 0), size)},
        WorldRenderBounds{{.center = XAY(grid.GetBlockCenter(blockIndex), height), .extents = size}},
        LodMembership{.group = blockLodSystem.GetLodGroupEntity(blockIndex), .mask = (1 << LevelCount()) - 1},
        renderMeshes, Render{MeshIndexOf(blockIndex)});
    entities.emplace_back(blockIndex, entity);
}

std::vector<Int2> BlockSurface::DrawnBlocks() const {
    std::vector<Int2> drawn;
    // Blocks come in the order in which their entities were created.
    for (const auto& [blockIndex, entity] : entities) {
        drawn.push_back(blockIndex);
    }
    return drawn;
}

void BlockSurface::DestroyEntities(Engine::EntityWorld& world) {
    // The exchange empties the member at once and lets the loop run over the old list, so
    // `DrawnBlocks` is empty from then on.
    for (const auto& [blockIndex, entity] : std::exchange(entities, {})) {
        world.Destroy(entity);
        for (int level = 0; level < LevelCount(); ++level) {
            // Drops the material copies and makes `MaterialOf` null again, without which
            // `CreateEntity` would take the block for drawn and return.
            renderMeshes.SetMesh({}, MeshIndexOf(blockIndex), level);
        }
    }
}

void BlockSurface::UpdateMaterials(Int2 blockIndex, int mudLodMask, std::string_view mudKeyword) const {
    const TerrainBlock& block = (*parameters.blocks)[blockIndex];
    const auto mudMap = block.NewestMudMap();
    // For a block without an entity the loop ends at level 0, so the call has no effect.
    for (int level = 0; level < LevelCount() && MaterialOf(blockIndex, level); ++level) {
        Engine::Material& material = *MaterialOf(blockIndex, level);
        material.SetTexture("_BaseMap", block.NewestBaseMap());
        material.SetTexture("_Grass", block.grass);
        material.SetTexture("_Dirt", block.dirt);
        material.SetVector("_BlockCorners", block.corners);
        // Keywords are only switched on in this method. They last as long as the material copy
        // does, and a new copy starts from the shared material.
        if (block.overlay && HasLevel(parameters.overlayLodMask, level)) {
            material.EnableKeyword("TERRAIN_OVERLAY");
            material.SetTexture("_OverlayMap", block.overlayMapTexture);
            material.SetTexture("_Overlay", block.overlay);
            material.SetVector("_OverlayTexcoordData", block.overlayTexcoordData);
        }
        if (mudMap && HasLevel(mudLodMask, level)) {
            material.SetTexture("_MudMap", mudMap);
            // An empty keyword is allowed, for a material that needs just the texture.
            if (!mudKeyword.empty()) {
                material.EnableKeyword(mudKeyword);
            }
        }
        if (!HasLevel(parameters.shadowsLodMask, level)) {
            material.EnableKeyword("_RECEIVE_SHADOWS_OFF");
        }
    }
}

}  // namespace Korvane::GameTerrain
