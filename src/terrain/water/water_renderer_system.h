// Gives every block with water an entity for each level of detail, and hands the simulation to their shader,
// "shaders/water/surface.glsl".
#pragma once

#include "terrain/ground/block_lod_system.h"
#include "terrain/rendering/render_components.h"
#include "terrain/water/water_system.h"

namespace Korvane::GameTerrain {

struct WaterRendererSystemParameters {
    std::shared_ptr<TerrainBlocks> blocks;
    std::shared_ptr<Engine::Material> material;  ///< Every block and level gets a copy.
    WorldGrid worldGrid;
    std::vector<int> lodGridSteps;  ///< Cells along a side of each level's mesh.
    Engine::Layer layerIndex;
};

class WaterRendererSystem final : public Engine::System {
public:
    struct LodMesh {
        bool isNear = false;  ///< It would be tiled to show the near maps; no level is.
        SimpleRender::RenderMeshes::Mesh meshes;
    };

    using System::System;

    const WaterRendererSystemParameters& Parameters() const { return parameters; }
    /// Makes the entities. The `BlockLodSystem` must have its parameters.
    void SetParameters(const WaterRendererSystemParameters& value);
    /// Remakes the entities with meshes of these steps, unless they have them.
    void SetLodGridSteps(const std::vector<int>& steps);

    /// The block must have water.
    void CreateWater(Int2 blockIndex);
    /// The corners come in the order (0, 0), (1, 0), (0, 1), (1, 1); a normal takes two components.
    std::shared_ptr<Engine::Material> CreateMaterialWithCorners(const TerrainBlock& block, const Vec4& normals01,
                                                                const Vec4& normals32, const Vec4& muds,
                                                                const Vec4& heights);

    const SimpleRender::RenderMeshes& Meshes() const { return renderMeshes; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void CreateLodMeshes();

    WaterRendererSystemParameters parameters;
    std::vector<LodMesh> lodMeshes;
    SimpleRender::RenderMeshes renderMeshes;
    std::vector<std::shared_ptr<Engine::Material>> materials;
    std::vector<Engine::Entity> entities;
    BlockLodSystem* blockLodSystem = nullptr;
    WaterSystem* waterSystem = nullptr;
};

}  // namespace Korvane::GameTerrain
