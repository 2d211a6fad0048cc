// The parameters that the terrain hands to its systems.
#include "engine/render/screen.h"
#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"
#include "terrain/blocks/active_blocks_system.h"
#include "terrain/ground/ground_renderer_system.h"
#include "terrain/ground/mud_renderer_system.h"
#include "terrain/plants/grass_renderer_system.h"
#include "terrain/plants/plant_instance_system.h"
#include "terrain/plants/plant_renderer_system.h"
#include "terrain/ports.h"
#include "terrain/water/water_renderer_system.h"
#include "terrain/world/terrain_lod.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::GameTerrain {
namespace {

const Services::QualityLevel& ActivePreset() {
    return *Vek::Services::ServicesManager::Instance()->Quality().ActiveQualityLevel();
}

/// Without a truck it is so far away that every body goes inactive.
Vec3 ActivePosition() {
    const Engine::Object* truck = Ports::FindActiveTruck();
    return truck ? truck->Position() : Vec3(-16384.0f);
}

}  // namespace

void TerrainWorld::SetUpSystems() {
    const Services::QualityLevel& preset = ActivePreset();

    // The drawing of ground, mud and water
    SetUpGround(preset);
    SetUpWater(preset);

    // Bodies and plants
    SetUpBodies(preset);
    SetUpPlants(preset);

    // Mud, and what mud and water do to wheels
    System<ActiveBlocksSystem>().SetParameters({.worldGrid = blocksGrid});
    SetUpMud();
    SetUpSubstances();
}

void TerrainWorld::UpdateQuality() {
    if (!world) {
        return;
    }
    const Services::QualityLevel& preset = ActivePreset();
    System<BlockLodSystem>().SetLodDistances(LodScaling(preset.LodDistances(), Engine::Screen::Size()).distances);
    System<GroundRendererSystem>().SetLodGridSteps(ToLodGridSteps(preset.GroundLodSteps()));
    System<MudRendererSystem>().SetLodGridSteps(ToLodGridSteps(preset.MudLodSteps()));
    PublishMudLodCount();
    System<WaterRendererSystem>().SetLodGridSteps(ToLodGridSteps(preset.WaterLodSteps()));
    SetUpBodies(preset);
    System<GrassRendererSystem>().SetRenderEnabled(preset.GrassRenderEnabled());
    System<PlantRendererSystem>().SetWindEnabled(preset.VegetationWindEnabled());
}

void TerrainWorld::SetUpBodies(const Services::QualityLevel& preset) {
    const int farthest = preset.LodDistances().w;
    Ports::SetBoundStateParameters(*world, {.minKinematicStateDistanceSqr = Engine::Square(30.0f),
                                            .maxActiveStateDistanceSqr = static_cast<float>(farthest * farthest),
                                            .minMovingStateSpeedSqr = 0.0025f,
                                            .timeToIgnoreMovingState = 1.0f,
                                            .stateSpeedLerpCoef = 0.3f,
                                            .plantExtentActiveState = Vec3(0.5f),
                                            .plantExtentMovingState = Vec3(0.5f),
                                            .activePosition = ActivePosition});
}

void TerrainWorld::SetUpPlants(const Services::QualityLevel& preset) {
    const LodScaling scaling(preset.LodDistances(), Engine::Screen::Size());
    // Plants fade out before the second level ends, measured from the far corner of their block.
    const float reach = scaling.distances.y - glm::length(blocksGrid.BlockSize() * 0.5f);
    const Vec4 billboardFade(1.0f, 0.0f, (reach - 4.0f) / scaling.scale, (reach - 6.0f) / scaling.scale);
    auto& renderers = System<PlantRendererSystem>();
    renderers.SetParameters(
        {.prototypes = plantPrototypes,
         .plantLayerIndex = Engine::Layer::Named(layerTerrainPlant).index,
         .billboardLayerIndex = Engine::Layer::Named(layerTerrainPlantBillboard).index,
         .isNeedDrawFar = [near = nearPlants](const std::string& name) { return std::ranges::count(near, name) == 0; },
         .lodMask = 3,
         .lodMaskBillboard = 6,
         .lodMaskBillboardFar = 14,
         .aabbExtentHeightMultiplier = {1.4f, -1.4f, 0.0f},
         .plantFadeNearFar = {8.0f, 1.0f, (reach - 4.0f) / scaling.scale, reach / scaling.scale},
         .billboardNearFadeNearFar = billboardFade,
         .billboardFarFadeNearFar = billboardFade});
    System<GrassRendererSystem>().SetParameters(
        {.prototypes = grassPrototypes, .layerIndex = Engine::Layer::Named(layerTerrainGrass).index, .lodMask = 7});
    System<PlantInstanceSystem>().SetParameters({.prototypes = plantPrototypes,
                                                 .prototypesRoot = &Owner(),
                                                 .instancesCount = 5,
                                                 .worldGrid = GridOver(Vec2(8.0f)),
                                                 .lodMask = renderers.Parameters().lodMask});
}

Rendering::Pass TerrainWorld::MakePass(const std::shared_ptr<Engine::Material>& source, std::string_view passName) {
    if (!source) {
        throw Engine::Error("the terrain has no material for the pass {}", passName);
    }
    return {source->Copy(), std::string(passName)};
}

}  // namespace Korvane::GameTerrain
