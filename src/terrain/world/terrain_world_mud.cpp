// The parameters of the systems that draw the ground, deform it and let it push back.
#include <bit>

#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "framework/shell/quality/quality_service.h"
#include "terrain/ground/world_normal_map.h"
#include "terrain/mud/mud_system.h"
#include "terrain/substance/substance_physics_system.h"
#include "terrain/substance/substance_samplers.h"
#include "terrain/world/terrain_lod.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::GameTerrain {

// Hands the blocks and their grid to the level-of-detail system and to both renderers, so that all
// three work on the same blocks.
void TerrainWorld::SetUpGround(const Services::QualityLevel& preset) {
    // Bit 0 stands for the nearest of the four levels. 0b0111 therefore takes in the first three,
    // and 0b0011 the first two.
    constexpr int allButFarthest = 0b0111;
    constexpr int nearestTwo = 0b0011;
    // Ground and mud differ only in material, grid steps and layer. The rest is filled in once
    // here, so the overlay and shadow masks of the two cannot drift apart.
    const auto surface = [&](std::shared_ptr<Engine::Material> material, Int4 steps, std::string_view layer) {
        return BlockSurfaceParameters{.blocks = blocks,
                                      .material = std::move(material),
                                      .worldGrid = blocksGrid,
                                      .lodGridSteps = ToLodGridSteps(steps),
                                      .overlayLodMask = allButFarthest,
                                      .shadowsLodMask = nearestTwo,
                                      .layerIndex = Engine::Layer::Named(layer)};
    };
    const LodScaling scaling(preset.LodDistances(), Engine::Screen::Size());
    System<BlockLodSystem>().SetParameters(
        {.worldGrid = blocksGrid, .lodDistances = scaling.distances, .blocks = blocks});
    System<GroundRendererSystem>().SetParameters(
        {surface(groundMaterial, preset.GroundLodSteps(), layerTerrainGround), allButFarthest});
    System<MudRendererSystem>().SetParameters(surface(mudMaterial, preset.MudLodSteps(), layerTerrainMud));

    // Has to follow both renderers' SetParameters, because it reads the mask of one and the level
    // count of the other.
    PublishMudLodCount();
    WorldNormalMap::Publish(*blocks, blocksGrid);
}

// UpdateQuality calls this again after it has set new grid steps, as the mud renderer's level
// count is read afresh here.
void TerrainWorld::PublishMudLodCount() {
    // By this the two shaders agree on which of them draws a block with mud.
    const int mudLodMask = System<GroundRendererSystem>().Parameters().mudLodMask;
    // The smaller count wins: a mask of 0b0111 has three levels, but if the mud surface has only
    // two, the result is 2. A count can stand in for the mask only while its set bits start at bit
    // 0 and have no gaps.
    const int mudLodCount =
        std::min(System<MudRendererSystem>().Surface().LevelCount(), std::popcount<unsigned>(mudLodMask));
    // Set as a global, so one value serves every shader that reads it and no material needs its
    // own copy.
    Engine::Graphics::Globals().SetFloat("_MudLodCount", static_cast<float>(mudLodCount));
}

// MakePass copies the material for each pass, so a property set on one pass's material does not
// reach the others. It throws when mudComputeMaterial is missing. The height map and its grid must
// be ready by now, which is the work of PrepareHeightMap.
void TerrainWorld::SetUpMud() {
    System<MudComputeSystem>().SetParameters({.worldGrid = blocksGrid});
    System<MudSystem>().SetParameters({.worldGrid = blocksGrid,
                                       .blocks = blocks,
                                       .baseMapExtrudePass = MakePass(mudComputeMaterial, baseMapExtrudePassName),
                                       .mudMapExtrudePass = MakePass(mudComputeMaterial, mudMapExtrudePassName),
                                       .mudMapOffsetPass = MakePass(mudComputeMaterial, mudMapOffsetPassName),
                                       .mudMapTracksPass = MakePass(mudComputeMaterial, mudMapTracksPassName),
                                       .mudMapPushPass = MakePass(mudComputeMaterial, mudMapPushPassName),
                                       .mudMapCopyPass = MakePass(mudComputeMaterial, mudMapCopyPassName),
                                       .terrainData = heightMap,
                                       .worldHeightMapGrid = heightMapGrid});
}

void TerrainWorld::SetUpSubstances() {
    // Mud and water get the same blocks and grid, so a wheel's position leads to the same block
    // for both.
    System<SubstanceWheelUpdateMudSystem>().SetParameters({.blocks = blocks, .blocksGrid = blocksGrid});
    System<SubstanceWheelUpdateWaterSystem>().SetParameters({.blocks = blocks, .blocksGrid = blocksGrid});
    // Mud grips and resists far more than water and reaches its full push at a smaller depth, 1.2
    // against 2. Only water has an impulse. Its onActionPenetrationThreshold is the largest float,
    // which no finite depth can exceed, while mud's is 0.25, ten times its plain threshold.
    System<SubstancePhysicsSystem>().SetParameters({.mud = {.friction = 2.2f,
                                                            .linearResistance = 10.0f,
                                                            .fullPushDepth = 1.2f,
                                                            .pushResistance = 8.0f,
                                                            .impulse = 0.0f,
                                                            .penetrationThreshold = 0.025f,
                                                            .onActionPenetrationThreshold = 0.25f},
                                                    .water = {.friction = 0.4f,
                                                              .linearResistance = 1.0f,
                                                              .fullPushDepth = 2.0f,
                                                              .pushResistance = 1.0f,
                                                              .impulse = 1.5f,
                                                              .penetrationThreshold = 0.05f,
                                                              .onActionPenetrationThreshold = Engine::largestFloat}});
}

}  // namespace Korvane::GameTerrain
