// The simulation of the water's surface in a span of up to 8 x 8 blocks around the camera, and the texture of its
// ripples and foam. It is only for the eye. The passes are in "shaders/water/compute.glsl".
#pragma once

#include <array>

#include "engine/ecs/world.h"
#include "terrain/blocks/terrain_block.h"
#include "terrain/blocks/world_grid.h"
#include "terrain/rendering/render_to_texture.h"
#include "terrain/water/simulation_texel.h"

namespace Korvane::GameTerrain {

class WaterComputeSystem;

struct WaterSystemParameters {
    WorldGrid worldGrid;
    std::shared_ptr<TerrainBlocks> blocks;
    Rendering::Pass wavesPass;
    Rendering::Pass foamPass;
    Rendering::Pass simulationPass;
    Rendering::Pass simulationWithMudPass;
    Rendering::Pass simulationDynamicFlow;
    Rendering::Pass simulationFoam;
    Rendering::Pass simulationHeightPass;
    Rendering::Pass copyTexturePass;
    Rendering::Pass interpolatePass;
};

/// A rectangle of blocks that includes both its ends.
struct BlocksSpan {
    Int2 Counts() const { return end - start + 1; }
    bool operator==(const BlocksSpan&) const = default;

    Int2 start;
    Int2 end;
};

/// Where the span lies, for shaders. A span that the level's edge clips is stretched over all the simulated texels.
struct WaterSimulationData {
    Vec2 maxUV;         ///< The last texel's centre if the span were not stretched, so no bound for a clipped span.
    Vec4 positionData;  ///< The span's least world x and z, then the map's coordinates for each metre from there.
    Vec4 sizeData;      ///< The span's middle, 0.707 of its diagonal, and one over half a block.
};

class WaterSystem final : public Engine::System {
public:
    using Map = std::shared_ptr<Engine::RenderTexture>;

    static constexpr int simultaionMapsCount = 3;
    static constexpr float simulationStepTime = 0.16f;
    static constexpr int wavesSize = 512;
    static constexpr Color32 waterSimDefault{128, 128, 128, 0};

    using System::System;

    const WaterSystemParameters& Parameters() const { return parameters; }
    void SetParameters(const WaterSystemParameters& value) { parameters = value; }

    /// A ring of the last step, the blend that is shown, and the step before the last.
    const std::array<Map, simultaionMapsCount>& SimultaionMaps() const { return simultaionMapsRenderTexture; }
    int ActualSimultaionMapIndex() const { return simultaionMapIndex; }
    int InterpolatedSimultaionMapIndex() const { return (simultaionMapIndex + 1) % simultaionMapsCount; }
    int PreviousSimultaionMapIndex() const { return (simultaionMapIndex + 2) % simultaionMapsCount; }
    /// The blend. It is kept up only where there is water.
    const Map& SimultaionMap() const { return simultaionMapsRenderTexture[InterpolatedSimultaionMapIndex()]; }
    const Map& Waves() const { return wavesRenderTexture; }

    /// A step is due. Time counts only while there is active water.
    bool IsSimulationFrame() const { return simulationTime > simulationStepTime; }
    bool HasActiveWater() const { return FindWetBlocks().has_value(); }

    /// Takes the span to the main camera, if a step is due or the span holds no water.
    void UpdateSimulationPosition();
    BlocksSpan GetBlocksSpan() const;
    WaterSimulationData GetSimulationData() const;

private:
    static constexpr float foamAnimSpeed = 0.32f;
    static constexpr float foamDistortOffset = 0.5f;
    static constexpr float foamDistortScale = 0.8f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The least rectangle that holds all the span's water.
    std::optional<BlocksSpan> FindWetBlocks() const;

    void InitSimMaps();
    /// The waves and the foam are drawn only for a picture that is drawn, after the last update before it.
    void DrawWavesIfDue();
    void ProcessWaves() const;
    void ProcessFoam(float deltaTime);
    void DrawFoam() const;
    void ProcessSimulationMap(float deltaTime);

    const Map& ActualMap() const { return simultaionMapsRenderTexture[simultaionMapIndex]; }
    const Map& PreviousMap() const { return simultaionMapsRenderTexture[PreviousSimultaionMapIndex()]; }
    void AdvanceRing();
    void MoveSpan(const BlocksSpan& span);
    void Step();
    void SimulateBlock(Int2 blockIndex) const;
    void DrawSimulationVertices(std::span<const SimulationVertex> stamps, const Rendering::Pass& pass);
    void Interpolate() const;

    WaterComputeSystem* waterComputeSystem = nullptr;
    WaterSystemParameters parameters;
    float simulationTime = 0.0f;  ///< Seconds since the last step.
    int simultaionMapIndex = 0;
    std::array<Map, simultaionMapsCount> simultaionMapsRenderTexture;
    Map wavesRenderTexture;
    bool areWavesDue = false;  ///< An update has moved them on since they were last drawn.
    BlocksSpan blocksSpan;     ///< That of the last step.
    Vec2 cameraPosition;
    Vec4 foamS{0.0f, 0.5f, 0.75f, 0.25f};             ///< The phases of four layers of foam,
    Vec4 foamW;                                       ///< and their weights.
    std::vector<Engine::Immediate::Vertex> vertices;  ///< Kept for its memory.
};

}  // namespace Korvane::GameTerrain
