// The fixture of the terrain's tests: the services are up, and a level of the test's own blocks can be loaded.
#pragma once

#include "engine/physics/rigid_body.h"
#include "support/engine_test.h"
#include "terrain/bodies/body_components.h"
#include "terrain/files/serialization.h"
#include "terrain/ports.h"
#include "terrain/world/terrain_world.h"
#include "terrain_support/test_level.h"

namespace Korvane::GameTerrain {

/// What the terrain's ports lead to in these tests, in place of the trucks and the level:
/// `Engine::PerRun<TruckSide>()`.
struct TruckSide {
    Engine::Ref<Engine::Object> activeTruck;
    int winchRemovals = 0;
    bool hasWinchRope = false;
    Engine::Ref<Engine::RigidBody> winchedBody;
    std::vector<std::pair<Engine::Ref<Engine::RigidBody>, Vec3>> winchSockets;
    bool isHeadLightEnabled = false;
    int headLightSwitches = 0;
    Ports::LevelClock levelClock;
    Engine::Event<> objectiveCompleted;
    bool areObjectivesCompleted = false;
    bool hasLevelManager = false;
    std::string dlcId;
    DynamicBody::BoundStateParameters boundStateParameters;
};

class TerrainTest : public Testing::EngineTest {
protected:
    static constexpr const char* levelName = testLevelName;

    TerrainTest() { StartServices(); }

    /// As the end and a new start of the process would; saved files stay.
    void RestartGame();

    static void WriteLevel(const TerrainBlocks& blocks, Vec2 origin = {}) { WriteTestLevel(blocks, origin); }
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
