// The life of the terrain: loading, stepping and release.
#include "terrain/world/terrain_world.h"

#include "engine/render/graphics.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "framework/shell/quality/quality_service.h"
#include "framework/tools/invoke_tools.h"
#include "terrain/files/serialization.h"
#include "terrain/ground/world_normal_map.h"
#include "terrain/world/terrain_world_bootstrap.h"

namespace Korvane::GameTerrain {
namespace {

using Vek::Services::ServicesManager;

constexpr Engine::PropertyId worldTintMapId = "_WorldTintMap";
constexpr Engine::PropertyId worldBoundsId = "_WorldBounds";

// The count must be that of blocksGrid, whose indices go straight into these blocks.
TerrainBlocks FlatBlocks(Int2 count) {
    const Engine::Image level(TerrainTools::baseMapTextureSize, TerrainTools::baseMapTextureSize);
    TerrainBlocks blocks(count);
    for (TerrainBlock& block : blocks) {
        block.SetBaseMap(level);
    }
    return blocks;
}

}  // namespace

void TerrainWorld::Describe(Engine::Type<TerrainWorld>& type) {
    type.Field("nearPlants", &TerrainWorld::nearPlants)
        .Field("levelName", &TerrainWorld::levelName)
        .Field("worldBounds", &TerrainWorld::worldBounds)
        .Field("waterMaterial", &TerrainWorld::waterMaterial)
        .Field("waterComputeMaterial", &TerrainWorld::waterComputeMaterial)
        .Field("groundMaterial", &TerrainWorld::groundMaterial)
        .Field("mudMaterial", &TerrainWorld::mudMaterial)
        .Field("mudComputeMaterial", &TerrainWorld::mudComputeMaterial)
        .Field("layersTextures", &TerrainWorld::layersTextures)
        .Field("worldTintMapTexture", &TerrainWorld::worldTintMapTexture)
        .Field("grassPrototypes", &TerrainWorld::grassPrototypes)
        .Field("plantPrototypes", &TerrainWorld::plantPrototypes)
        .AfterRead(&TerrainWorld::CheckBounds);
}

// Runs once the fields are read, before any grid is laid over the bounds. A size of 0 passes.
void TerrainWorld::CheckBounds() {
    constexpr float maxSize = Serialization::maxBlocksPerSide * TerrainTools::blockSize.x;
    if (std::min(worldBounds.z, worldBounds.w) < 0.0f || std::max(worldBounds.z, worldBounds.w) > maxSize) {
        throw Engine::DataError("the size in worldBounds must lie in 0..{}", maxSize);
    }
}

void TerrainWorld::OnInit() {
    // A second call must not load the level again or add the handlers twice.
    if (world) {
        return;
    }
    Engine::Graphics::Globals().SetTexture(worldTintMapId, worldTintMapTexture);
    Engine::Graphics::Globals().SetVector(worldBoundsId, worldBounds);

    // The order matters: LoadBlocks checks the file against this grid's count, and the collider's
    // heights are then taken from the blocks.
    blocksGrid = GridOver(Vec2(TerrainTools::blockSize));
    LoadBlocks();
    PrepareHeightMap();
    UpdateTerrainHeights();

    world = TerrainWorldBootstrap::Initialize(Serialization::terrainWorldName);
    physicsSystemGroup = System<PhysicsSystemGroup>();
    // OnStep updates the group by hand; left in the simulation, it would run there as well.
    world->Simulation().Remove(*physicsSystemGroup);
    // This may set hasFailedToLoad, so it must come before the save handlers are added.
    LoadEntities();
    SetUpSystems();
    UpdateQuality();
    ServicesManager::Instance()->Quality().OnQualityLevelChanged().Add(this, &TerrainWorld::UpdateQuality);

    // Stand-in ground must neither take the level's saved changes nor overwrite them.
    if (!hasFailedToLoad) {
        Vek::Services::ISaveService& store = ServicesManager::Instance()->FileSave();
        store.OnAfterLoad().Add(this, &TerrainWorld::OnAfterLoadFileSave);
        store.OnBeforeSave().Add(this, &TerrainWorld::OnBeforeSaveFileSave);
    }
}

WorldGrid TerrainWorld::GridOver(Vec2 cellSize) const {
    return {{worldBounds.x, worldBounds.y}, {worldBounds.z, worldBounds.w}, cellSize};
}

void TerrainWorld::LoadBlocks() {
    const Int2 count = blocksGrid.BlocksCount();
    try {
        *blocks = Serialization::DeserializeTerrainBlocks(levelName, layersTextures);
        // Thrown inside the try, a wrong size is treated like an unreadable file. Where the bounds
        // need 4 x 4 blocks, a file with 4 x 3 would leave some of the grid's indices without a
        // block.
        if (blocks->Size() != count) {
            throw Engine::DataError("{}: it has {} x {} blocks, but the level's bounds need {} x {}",
                                    Serialization::GetTerrainBlocksDataBinaryPath(levelName), blocks->Size().x,
                                    blocks->Size().y, count.x, count.y);
        }
    } catch (const Engine::Error& error) {
        ReportFailure(error);
        *blocks = FlatBlocks(count);
    }
}

// If the blocks have failed, the entities are not read at all, so they are never put on the flat
// ground and the log gets one error.
void TerrainWorld::LoadEntities() {
    try {
        if (!hasFailedToLoad) {
            Serialization::DeserializeTerrainWorld(levelName, *world);
        }
    } catch (const Engine::Error& error) {
        ReportFailure(error);
    }
}

// The flag is not cleared again here. It keeps the entities unread and the save handlers off, and
// makes OnFirstFrame leave the level.
void TerrainWorld::ReportFailure(const std::exception& error) {
    Engine::Log::Error("The level cannot be loaded: {}", error.what());
    hasFailedToLoad = true;
}

// The failure is known since OnInit, but the scene is left only here, so that its other objects
// can first start on the flat ground.
void TerrainWorld::OnFirstFrame() {
    if (hasFailedToLoad) {
        LoadingManager::Instance()->LoadScene(std::string(LoadingManager::mainMenuSceneName));
    }
}

void TerrainWorld::OnStep() {
    // DestroyWorld empties this reference together with the world, so a step that comes after the
    // release does nothing.
    if (physicsSystemGroup) {
        // Orphans go first, so that the systems of this step no longer meet them.
        world->DestroyOrphans();
        physicsSystemGroup->Update();
    }
}

void TerrainWorld::OnRelease() {
    // The services may be gone before the terrain is. After a failed load the save handlers were
    // not added, yet they are removed all the same, so Remove must accept a handler that it does
    // not know.
    if (const auto& services = ServicesManager::Instance()) {
        services->FileSave().OnAfterLoad().Remove(this, &TerrainWorld::OnAfterLoadFileSave);
        services->FileSave().OnBeforeSave().Remove(this, &TerrainWorld::OnBeforeSaveFileSave);
        services->Quality().OnQualityLevelChanged().Remove(this, &TerrainWorld::UpdateQuality);
    }
    for (TerrainBlock& block : *blocks) {
        block.Dispose();
    }
    Engine::Graphics::Globals().Remove(worldTintMapId);
    WorldNormalMap::Withdraw();
    DestroyWorld();
}

void TerrainWorld::DestroyWorld() {
    if (!world) {
        return;
    }
    // The member is emptied in the same expression, so OnStep cannot reach the group once it is
    // disabled.
    std::exchange(physicsSystemGroup, nullptr)->SetEnabled(false);
    world->Retire();
    // The rest of the scene is still being destroyed, and may hold on to the systems until this frame is over.
    if (const auto& services = ServicesManager::Instance()) {
        // The lambda's own copy keeps the world alive past the reset below, and gives it up when
        // it runs after the least possible delay. Without the services nothing holds that copy,
        // and the reset drops the terrain's reference at once.
        Vek::Tools::InvokeTools::Invoke(
            *services, [retired = world]() mutable { retired.reset(); }, Engine::smallestFloat);
    }
    // From here World() returns null, and a further OnInit would build a new world.
    world.reset();
}

}  // namespace Korvane::GameTerrain
