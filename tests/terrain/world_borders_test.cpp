/*
 * Checks what happens to a truck near the edge of a level that spans x from -80 to 80 and z from
 * -96 to 96. Each test puts the truck somewhere, runs one frame with time stopped, and looks at
 * the truck or at the walls that are shown.
 */
#include "engine/physics/rigid_body.h"
#include "engine/scene/scenes.h"
#include "terrain_test.h"

namespace Korvane::GameTerrain {
namespace {

using testing::ElementsAre;

class Borders : public TerrainTest {
protected:
    /// Puts the truck there for one frame without a physics step.
    void PutTruckAt(const Vec3& position) {
        truck.SetPosition(position);
        truck.Require<Engine::RigidBody>().SetVelocity({-5, 0, 0});
        Engine::PerRun<TruckSide>().activeTruck = truck;
        // Without a physics step the velocity set above cannot move the truck, so positions can be
        // compared exactly.
        Engine::Time::SetScale(0.0f);
        RunFrames();
    }

    std::vector<std::string> ShownWalls() const {
        std::vector<std::string> names;
        // Names come in child order, which `ElementsAre` relies on.
        for (const auto& wall : walls.Children()) {
            if (wall->IsActiveSelf()) {
                names.push_back(wall->Name());
            }
        }
        return names;
    }

    // Members are initialised in this order, so the level is loaded before the truck is spawned
    // into it.
    const Engine::Object& walls = *LoadLevel(PlainBlocks({10, 12}), {-80, -96}).Owner().Find("Borders");
    Engine::Object& truck = Spawn(R"({"RigidBody": {}})");
};

TEST_F(Borders, ATruckPastTheLineIsStoppedUnhookedAndPutBack) {
    // The line runs 14 m inside the edge, at x = -66 and z = 82. Standing on it is still allowed.
    PutTruckAt({-66, 3, 0});
    EXPECT_EQ(Engine::PerRun<TruckSide>().winchRemovals, 0);
    EXPECT_EQ(truck.Require<Engine::RigidBody>().Velocity().x, -5.0f);

    PutTruckAt({-70, 3, 90});
    EXPECT_EQ(truck.Position(), Vec3(-66, 3, 82));
    EXPECT_EQ(truck.Require<Engine::RigidBody>().Velocity(), Vec3());
    EXPECT_EQ(Engine::PerRun<TruckSide>().winchRemovals, 1);
}

TEST_F(Borders, NearWallsShowAndSlideAlongWithTheTruck) {
    EXPECT_THAT(ShownWalls(), testing::IsEmpty());

    PutTruckAt({-30, 5, -66});
    EXPECT_THAT(ShownWalls(), ElementsAre("Left", "Front"));
    // A wall stands 7 m inside the edge and 2 m above the truck's height, and takes its other
    // coordinate from the truck.
    EXPECT_EQ(walls.Find("Left")->Position(), Vec3(-73, 7, -66));
    EXPECT_EQ(walls.Find("Front")->Position(), Vec3(-30, 7, -89));
    EXPECT_THAT(walls.Find("Left")->Forward(), IsNear(Vec3(-1, 0, 0), 1e-5f));

    PutTruckAt({17, 0, 33});
    // Walls that are already shown stay when the truck is gone.
    truck.Destroy();
    RunFrames(2);
    EXPECT_THAT(ShownWalls(), ElementsAre("Right", "Rear"));
}

}  // namespace
}  // namespace Korvane::GameTerrain
