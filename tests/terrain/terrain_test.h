// The fixture of the terrain's tests: the services are up, and a level of the test's own blocks can be loaded.
#pragma once

#include "support/engine_test.h"
#include "terrain/bodies/body_components.h"
#include "terrain/files/serialization.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::GameTerrain {

/// A block at height 0 whose texels are all `texel`.
TerrainBlock PlainBlock(BaseMapTexel texel = {});
/// Blocks that share nothing, all as `PlainBlock` makes them.
TerrainBlocks PlainBlocks(Int2 count, BaseMapTexel texel = {});
/// Still water of that surface height in all cells.
std::shared_ptr<WaterBlock> PlainWater(float height);

/// What the terrain's ports lead to in these tests, in place of the trucks: `Engine::PerRun<TruckSide>()`.
struct TruckSide {
    Engine::Ref<Engine::Object> activeTruck;
    int winchRemovals = 0;
    DynamicBody::BoundStateParameters boundStateParameters;
};

class TerrainTest : public Testing::EngineTest {
protected:
    static constexpr const char* levelName = "test_level";

    TerrainTest() { StartServices(); }

    /// As the end and a new start of the process would; saved files stay.
    void RestartGame();

    /// Makes the files and the scene of a level without plants, whose corner is at `origin`.
    static void WriteLevel(const TerrainBlocks& blocks, Vec2 origin = {});
    /// Loads the level that was written last, and then its saved file.
    static TerrainWorld& LoadLevel();
    static TerrainWorld& LoadLevel(const TerrainBlocks& blocks, Vec2 origin = {});
    static void SaveLevel();

    /// The entity of a body that keeps the blocks under `bounds` active.
    static Engine::Entity AddBody(const Engine::Bounds& bounds,
                                  DynamicBody::BoundState::State state = DynamicBody::BoundState::State::Active);

private:
    void StartServices();
};

}  // namespace Korvane::GameTerrain
