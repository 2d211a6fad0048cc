// A level's terrain: its blocks, its collider and the entity world of its systems. The rest of the game asks it for
// the ground and the water under a point.
#pragma once

#include "engine/ecs/world.h"
#include "engine/physics/height_field_collider.h"
#include "engine/render/assets/material.h"
#include "framework/services/save/save_keys.h"
#include "framework/singletons/singletons.h"
#include "terrain/blocks/terrain_block.h"
#include "terrain/blocks/world_grid.h"
#include "terrain/plants/plant_components.h"
#include "terrain/rendering/render_to_texture.h"
#include "terrain/world/physics_groups.h"

namespace Korvane::Services {
class QualityLevel;
}

namespace Korvane::GameTerrain {

struct LodScaling;

/// It must wake before whatever stands on it. If a level file cannot be read, that is logged, the ground is flat so
/// that everything else can go on, nothing of it is saved, and the player is sent back to the main menu.
class TerrainWorld final : public Vek::Singletons::SceneSingletonBehaviour<TerrainWorld> {
public:
    static constexpr std::string_view layerTerrainGround = "TerrainGround";
    static constexpr std::string_view layerTerrainMud = "TerrainMud";
    static constexpr std::string_view layerTerrainWater = "TerrainWater";
    static constexpr std::string_view layerTerrainGrass = "TerrainGrass";
    static constexpr std::string_view layerTerrainPlant = "TerrainPlant";
    static constexpr std::string_view layerTerrainPlantBillboard = "TerrainPlantBillboard";

    static constexpr std::string_view baseMapExtrudePassName = "BaseMapExtrude";
    static constexpr std::string_view mudMapExtrudePassName = "MudMapExtrude";
    static constexpr std::string_view mudMapOffsetPassName = "MudMapOffset";
    static constexpr std::string_view mudMapTracksPassName = "MudMapTracks";
    static constexpr std::string_view mudMapPushPassName = "MudMapPush";
    static constexpr std::string_view mudMapCopyPassName = "MudMapCopy";

    static constexpr std::string_view waterWavesPassName = "Waves";
    static constexpr std::string_view waterFoamPassName = "Foam";
    static constexpr std::string_view waterSimulationPassName = "Simulation";
    static constexpr std::string_view waterSimulationWithMudPassName = "SimulationWithMud";
    static constexpr std::string_view waterSimulationDynamicFlowPassName = "SimulationDynamicFlow";
    static constexpr std::string_view waterSimulationFoamPassName = "SimulationFoam";
    static constexpr std::string_view waterSimulationHeightPassName = "SimulationHeight";
    static constexpr std::string_view waterCopyTexturePassName = "CopyTexture";
    static constexpr std::string_view waterInterpolatePassName = "Interpolate";

    static constexpr std::string_view blocksSaveKey = "Blocks";

    static void Describe(Engine::Type<TerrainWorld>& type);

    const std::string& LevelName() const { return levelName; }
    /// The origin's x and z, then the size along x and z.
    const Vec4& WorldBounds() const { return worldBounds; }
    TerrainBlocks& Blocks() const { return *blocks; }
    const WorldGrid& BlocksGrid() const { return blocksGrid; }
    /// The collider's samples. Only its origin and its block size are in metres; its size counts samples.
    const WorldGrid& HeightMapGrid() const { return heightMapGrid; }
    /// The collider: the ground less its ruts less `TerrainTools::heightMapOffset`.
    Engine::HeightFieldCollider& HeightMap() const { return *heightMap; }
    const std::shared_ptr<Engine::Material>& GroundMaterial() const { return groundMaterial; }
    /// Null once the level is released.
    Engine::EntityWorld* World() const { return world.get(); }
    bool HasFailedToLoad() const { return hasFailedToLoad; }

    // A point beyond the level's edge belongs to the nearest block.

    Int2 GetBlockIndex(Vec2 position) const { return blocksGrid.GetBlockIndex(position); }
    TerrainBlock& GetBlock(Vec2 position) const { return GetBlock(GetBlockIndex(position)); }
    /// Throws for an index outside the grid.
    TerrainBlock& GetBlock(Int2 blockIndex) const { return Blocks()[blockIndex]; }
    /// `uv` has the margin of half a texel that the block's 25-texel maps need.
    TerrainBlock& GetBlockAndUV(Vec2 position, Vec2& uv) const;
    /// `uv` runs from edge to edge.
    TerrainBlock& GetBlockAndUVSimple(Vec2 position, Vec2& uv) const;

    /// World y of the ground without its ruts, at the nearest texel.
    float GetHeight(Vec2 position) const;
    float GetHeightInterpolated(Vec2 position) const;
    Vec3 GetNormal(Vec2 position) const;
    /// World y of the water's surface; that of the ground where it is dry.
    float GetWaterHeight(Vec2 position) const;
    /// The water's depth. On a dry slope it is only near 0.
    float GetWaterLevel(Vec2 position) const;

    /// At the water's next step, a patch of foam with a radius of 2 + 2 x `scale` metres. A later call replaces it.
    void SetWaterFoamExplosion(const Vec3& position, float scale);
    /// At the water's next step, a fleck of foam near `position`.
    void AddWaterFoamGurgles(const Vec3& position);

    /// Hands the systems the active graphics preset's distances and grid steps again, remaking the meshes whose steps
    /// changed. Runs by itself whenever another preset is applied.
    void UpdateQuality();

    /// Rewrites all the collider's heights from the blocks.
    void UpdateTerrainHeights();

    void OnAfterLoadFileSave(Vek::Services::ISaveKeys& keys);
    void OnBeforeSaveFileSave(Vek::Services::ISaveKeys& keys);

    void OnFirstFrame() override;
    void OnStep() override;

private:
    void OnInit() override;
    void OnRelease() override;

    void CheckBounds();
    WorldGrid GridOver(Vec2 cellSize) const;
    void LoadBlocks();
    void LoadEntities();
    void ReportFailure(const std::exception& error);
    void PrepareHeightMap();
    void DestroyWorld();

    // These hand the systems their parameters, in this order.
    void SetUpSystems();
    void SetUpGround(const Services::QualityLevel& preset);
    void SetUpWater(const Services::QualityLevel& preset);
    void SetUpBodies(const Services::QualityLevel& preset);
    void PublishMudLodCount();
    void SetUpMud();
    void SetUpSubstances();
    void SetUpPlants(const Services::QualityLevel& preset);
    /// The bands, in the terms of the plant shader's "_FadeNearFar", in which meshes hand over to billboards.
    struct PlantFades {
        Vec4 plant;
        Vec4 billboard;
    };
    PlantFades PlantFadesFor(const Services::QualityLevel& preset) const;

    template <class T>
    T& System() const {
        return world->GetOrCreateSystem<T>();
    }
    /// A pass on a copy of `source` that is the pass's alone.
    static Rendering::Pass MakePass(const std::shared_ptr<Engine::Material>& source, std::string_view passName);

    /// False if the text is damaged, which is reported.
    bool RestoreBlocks(const std::string& text);

    /// The kinds of plant that are too small to be drawn as far billboards.
    std::vector<std::string> nearPlants{"cane_a",       "cane_b",       "cane_chunk_a", "fern_a",
                                        "fern_chunk_a", "flower_a",     "flower_b",     "herb_a",
                                        "mud_chunk_a",  "mud_chunk_b",  "mushroom_a",   "small_rock_a",
                                        "small_rock_b", "small_rock_c", "small_twig_a", "small_twig_b"};
    std::string levelName;  ///< The folder of the level's files, below the data folder.
    Vec4 worldBounds;
    std::shared_ptr<Engine::Material> waterMaterial;
    std::shared_ptr<Engine::Material> waterComputeMaterial;
    std::shared_ptr<Engine::Material> groundMaterial;
    std::shared_ptr<Engine::Material> mudMaterial;
    std::shared_ptr<Engine::Material> mudComputeMaterial;
    std::vector<std::shared_ptr<Engine::Texture>> layersTextures;
    std::shared_ptr<Engine::Texture> worldTintMapTexture;
    std::vector<Engine::Ref<Engine::Object>> grassPrototypes;
    std::vector<PlantPrototype> plantPrototypes;

    std::shared_ptr<TerrainBlocks> blocks = std::make_shared<TerrainBlocks>();
    WorldGrid blocksGrid;
    WorldGrid heightMapGrid;
    Engine::Ref<Engine::HeightFieldCollider> heightMap;
    Engine::Ref<PhysicsSystemGroup> physicsSystemGroup;
    std::shared_ptr<Engine::EntityWorld> world;
    bool hasFailedToLoad = false;
};

}  // namespace Korvane::GameTerrain
