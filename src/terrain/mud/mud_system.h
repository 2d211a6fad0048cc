// The second half of the mud's deformation: it draws the triangles of `MudComputeSystem` into the blocks' maps. The
// passes are in "shaders/terrain/mud_compute.glsl".
#pragma once

#include "engine/physics/height_field_collider.h"
#include "terrain/ground/ground_renderer_system.h"
#include "terrain/ground/mud_renderer_system.h"
#include "terrain/mud/mud_compute_system.h"
#include "terrain/rendering/render_to_texture.h"

namespace Korvane::GameTerrain {

struct MudSystemParameters {
    WorldGrid worldGrid;
    std::shared_ptr<TerrainBlocks> blocks;
    Rendering::Pass baseMapExtrudePass;
    Rendering::Pass mudMapExtrudePass;
    Rendering::Pass mudMapOffsetPass;
    Rendering::Pass mudMapTracksPass;
    Rendering::Pass mudMapPushPass;
    Rendering::Pass mudMapCopyPass;
    Engine::Ref<Engine::HeightFieldCollider> terrainData;
    WorldGrid worldHeightMapGrid;
};

class MudSystem final : public Engine::System {
public:
    using System::System;

    const MudSystemParameters& Parameters() const { return parameters; }
    void SetParameters(const MudSystemParameters& value) { parameters = value; }

    /// Shows the blocks that a saved game has changed, and readies them to be drawn into and saved again.
    void UpdateMudBlocks();
    /// Gives the block maps of its own to draw into, and marks it as changed. Does nothing if it has them.
    void CreateBlockRenderTextures(Int2 blockIndex);

private:
    void OnCreate() override;
    void OnUpdate() override;

    TerrainBlock& Block(Int2 blockIndex) const { return (*parameters.blocks)[blockIndex]; }
    /// The block coordinate, without margin, of a point's x and z.
    Vec2 UvOf(const Vec3& point, Int2 blockIndex) const;

    /// Also for the blocks that shapes press into, if there are shapes of this frame.
    void CreateRenderTexturesForRuts(bool hasShapes);
    void DrawRutStamps();
    void StampCpuBaseMaps();
    void DrawMudMap(Int2 blockIndex);
    void CopyToAuxiliary(const std::shared_ptr<Engine::RenderTexture>& mudMap);
    void DrawWedges(Int2 blockIndex);
    void DrawPushes(Int2 blockIndex);

    template <class Entry, class ToVertex>
    void Draw(const Rendering::Pass& pass, std::span<const Entry> entries, ToVertex&& toVertex);

    MudSystemParameters parameters;
    ActiveBlocksSystem* activeBlocksSystem = nullptr;
    MudComputeSystem* mudComputeSystem = nullptr;
    GroundRendererSystem* groundRendererSystem = nullptr;
    MudRendererSystem* mudRendererSystem = nullptr;
    std::shared_ptr<Engine::Texture> defaultMudMap;
    std::shared_ptr<Engine::RenderTexture> mudMapAuxiliary;  ///< A block's mud map as it was before this frame.
    std::vector<Engine::Immediate::Vertex> vertices;         ///< Kept for its memory.
};

}  // namespace Korvane::GameTerrain
