// The parameters of the water's systems, and the foam that the game can ask of them.
#include "framework/shell/quality/quality_service.h"
#include "terrain/water/water_compute_system.h"
#include "terrain/water/water_renderer_system.h"
#include "terrain/world/terrain_lod.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::GameTerrain {

// Gives the simulation and the renderer the same blocks and grid, so the water is drawn from the
// blocks that are simulated.
void TerrainWorld::SetUpWater(const Services::QualityLevel& preset) {
    // Each call makes a separate copy of waterComputeMaterial, so the passes share no material
    // state. A missing material throws here, with the name of the first pass that asked for it.
    const auto pass = [this](std::string_view name) { return MakePass(waterComputeMaterial, name); };
    System<WaterSystem>().SetParameters({.worldGrid = blocksGrid,
                                         .blocks = blocks,
                                         .wavesPass = pass(waterWavesPassName),
                                         .foamPass = pass(waterFoamPassName),
                                         .simulationPass = pass(waterSimulationPassName),
                                         .simulationWithMudPass = pass(waterSimulationWithMudPassName),
                                         .simulationDynamicFlow = pass(waterSimulationDynamicFlowPassName),
                                         .simulationFoam = pass(waterSimulationFoamPassName),
                                         .simulationHeightPass = pass(waterSimulationHeightPassName),
                                         .copyTexturePass = pass(waterCopyTexturePassName),
                                         .interpolatePass = pass(waterInterpolatePassName)});
    // Drawing uses waterMaterial, apart from the material of the compute passes. When the quality
    // changes, UpdateQuality replaces just the grid steps, so this method need not run again and
    // the passes are not copied anew.
    System<WaterRendererSystem>().SetParameters({.blocks = blocks,
                                                 .material = waterMaterial,
                                                 .worldGrid = blocksGrid,
                                                 .lodGridSteps = ToLodGridSteps(preset.WaterLodSteps()),
                                                 .layerIndex = Engine::Layer::Named(layerTerrainWater)});
}

// May be called at any time: without a world, or without the compute system in it, the request is
// dropped silently and not kept for later.
void TerrainWorld::SetWaterFoamExplosion(const Vec3& position, float scale) {
    if (auto* system = world ? world->FindSystem<WaterComputeSystem>() : nullptr) {
        system->SetFoamExplosion({position, scale});
    }
}

// Guarded in the same way as SetWaterFoamExplosion, so game code needs no check of its own.
void TerrainWorld::AddWaterFoamGurgles(const Vec3& position) {
    if (auto* system = world ? world->FindSystem<WaterComputeSystem>() : nullptr) {
        system->AddFoamGurgles(position);
    }
}

}  // namespace Korvane::GameTerrain
