// The parameters that the terrain hands to its systems.
#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/environment.h"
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

constexpr Engine::PropertyId plantFadeWholeId = "_FadeWhole";
/// Below this many rows a dithered fade speckles instead of blending, so plants cross over whole.
constexpr int leastDitheredPlantRows = 720;

const Services::QualityLevel& ActivePreset() {
    return *Vek::Services::ServicesManager::Instance()->Quality().ActiveQualityLevel();
}

/// What turns a level-of-detail distance back into metres: that of the camera the player looks through, whose field
/// of view the levels see, or else that of the field of view that the presets' distances are made for.
float MetresScale(const LodScaling& scaling) {
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->LodScale() : scaling.scale;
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
    const LodScaling scaling(preset.LodDistances(), Engine::Screen::Size());
    System<BlockLodSystem>().SetLodDistances(scaling.distances);
    // Nothing is drawn beyond the last level, so the fog closes there, and a preset that draws farther sees farther.
    // Each camera picks the levels through its own field of view, and so finds the fog's end at its own distance. A
    // block goes by its middle, so the fog must be whole half a block nearer, or the blocks just beyond would leave
    // steps of sky along a far crest.
    Engine::Environment& environment = Engine::Environment::Current();
    environment.fogEndLod = scaling.distances.w;
    environment.fogEndInset = glm::length(blocksGrid.BlockSize() * 0.5f);
    System<GroundRendererSystem>().SetLodGridSteps(ToLodGridSteps(preset.GroundLodSteps()));
    System<MudRendererSystem>().SetLodGridSteps(ToLodGridSteps(preset.MudLodSteps()));
    PublishMudLodCount();
    System<WaterRendererSystem>().SetLodGridSteps(ToLodGridSteps(preset.WaterLodSteps()));
    SetUpBodies(preset);
    System<GrassRendererSystem>().SetRenderEnabled(preset.GrassRenderEnabled());
    auto& plants = System<PlantRendererSystem>();
    plants.SetWindEnabled(preset.VegetationWindEnabled());
    // The meshes must fade where the new levels of detail hand over to the billboards.
    const PlantFades fades = PlantFadesFor(preset);
    plants.SetFadeDistances(fades.plant, fades.billboard, fades.billboard);
    Engine::Graphics::Globals().SetFloat(plantFadeWholeId,
                                         Engine::Screen::Resolution().y < leastDitheredPlantRows ? 1.0f : 0.0f);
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

TerrainWorld::PlantFades TerrainWorld::PlantFadesFor(const Services::QualityLevel& preset) const {
    const LodScaling scaling(preset.LodDistances(), Engine::Screen::Size());
    // Plants fade out before the second level ends, measured from the far corner of their block. The blocks' levels
    // are picked through the camera's field of view, so the fades must be measured through it too, or a camera
    // wider than the presets assume would find plants of the third level still short of their billboards.
    const float reach = scaling.distances.y - glm::length(blocksGrid.BlockSize() * 0.5f);
    const float scale = MetresScale(scaling);
    // The billboards come in early, under the meshes: a block's centre and its plants stand at different heights, so
    // its plants can lie a few metres nearer than its level says.
    const Vec4 billboard(1.0f, 0.0f, (reach - 4.0f) / scale, (reach - 10.0f) / scale);
    return {.plant = {8.0f, 1.0f, (reach - 4.0f) / scale, reach / scale}, .billboard = billboard};
}

void TerrainWorld::SetUpPlants(const Services::QualityLevel& preset) {
    const PlantFades fades = PlantFadesFor(preset);
    auto& renderers = System<PlantRendererSystem>();
    // Billboards are drawn at the nearest level too, though they fade in only where the meshes fade out: a block of
    // the nearest level holds plants up to its half-diagonal beyond that level's end, and on a preset whose first
    // two levels lie closer together than a block's diagonal those plants are past the meshes' reach.
    renderers.SetParameters(
        {.prototypes = plantPrototypes,
         .plantLayerIndex = Engine::Layer::Named(layerTerrainPlant).index,
         .billboardLayerIndex = Engine::Layer::Named(layerTerrainPlantBillboard).index,
         .isNeedDrawFar = [near = nearPlants](const std::string& name) { return std::ranges::count(near, name) == 0; },
         .lodMask = 3,
         .lodMaskBillboard = 7,
         .lodMaskBillboardFar = 15,
         .aabbExtentHeightMultiplier = {1.4f, -1.4f, 0.0f},
         .plantFadeNearFar = fades.plant,
         .billboardNearFadeNearFar = fades.billboard,
         .billboardFarFadeNearFar = fades.billboard});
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
