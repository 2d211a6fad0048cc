/*
 * Trucks are tipped over, driven into walls, put in water and strained against the handbrake, and
 * the tests read the damage points, the state of the engine and the stall gauge that result. Each
 * test opens a level, enters or spawns a truck, starts its engine and then lets simulated time run
 * until the harm shows. The engine has to run first, because stalling it is often the effect under
 * test. The last test checks instead that the wheels' entities vanish with their truck.
 */
#include "terrain_support/test_level.h"
#include "trucks/bodies/bound_wrapper.h"
#include "trucks/control/truck_tools.h"
#include "trucks/effects/truck_sound.h"
#include "trucks/truck_test.h"
#include "trucks/vehicle/truck_damage.h"

namespace Korvane::Physics::Trucks {
namespace {

struct Damage : TruckTest {
    static TruckDamage& DamageOf(Truck& truck) { return *truck.Owner().Get<TruckDamage>(); }
    static TruckSound& SoundOf(Truck& truck) { return *truck.GetTruckSound(); }
};

TEST_F(Damage, ATruckOnItsSideStallsAndStaysDown) {
    OpenYard();
    Truck& truck = Enter("uaz469");
    StartUp();
    int rollovers = 0;
    // Only changes to the overturned state are counted, so the expected single event also shows
    // that lying still does not raise it again.
    truck.DamageData().OnRollover.Add(&truck, [&](bool isOver) { rollovers += isOver ? 1 : 0; });
    // A turn of 90 degrees about the z axis lays the truck on its side, one metre above the origin
    // of the yard's height.
    TruckTools::MoveTruck(truck, {0.0f, 1.0f, -200.0f}, FromEuler({0.0f, 0.0f, 90.0f}), false, false);
    RunSeconds(1.0);
    EXPECT_TRUE(truck.DamageData().Rollover());
    EXPECT_EQ(rollovers, 1);
    EXPECT_FALSE(truck.IsEngineIgnited());

    Control().OnIgnitionPressed();
    RunSeconds(0.2);
    EXPECT_FALSE(truck.IsEngineIgnited()) << "an engine on its side cannot run";
}

TEST_F(Damage, DrivingIntoAWallCostsPointsStallsTheEngineAndWeakensIt) {
    OpenYard();
    Truck& truck = Enter("uaz469");
    Spawn(R"({"position": [0, 1, -150], "BoxCollider": {"size": [20, 2, 1]}})");
    StartUp();
    Control().SetAccelerating(true);
    WaitUntil(
        "it hits the wall", [&] { return truck.DamageData().Value() > 0; }, 20.0);
    // One more frame runs after the first points appear, so that what follows from the hit is done
    // before it is read.
    RunFrames();
    const float progress = truck.DamageData().Progress();
    EXPECT_GT(progress, 0.3f);
    EXPECT_FALSE(truck.IsEngineIgnited()) << "a hit of " << truck.DamageData().Value();
    // The loss of torque is checked only for a heavy hit, as a progress between 0.3 and 0.8 passes
    // this test without weakening the engine.
    if (progress > 0.8f) {
        EXPECT_LT(truck.GetEngineForceMultiplier(), 1.0f);
    }
}

TEST_F(Damage, ACrashCostsTheSameWhicheverStepOfAFrameItComesIn) {
    // At 20 frames a second each frame has three steps. The truck drives the same way at 60 until close to the wall;
    // the lead-in then moves the frames' edges by a step at a time.
    std::vector<int> points;
    for (const int leadSteps : {0, 1, 2}) {
        // Each pass starts from a fresh yard and truck, so no damage carries over into the next
        // one.
        OpenYard();
        Truck& truck = Enter("kraz255");
        Spawn(R"({"position": [0, 1, -150], "BoxCollider": {"size": [20, 2, 1]}})");
        StartUp();
        Control().SetAccelerating(true);
        WaitUntil(
            "it nears the wall", [&] { return truck.Owner().Position().z > -160.0f; }, 20.0);
        // Frames are still a sixtieth of a second here, one step each. Leads of 0, 1 and 2 steps
        // cover the three places in a three-step frame where the hit can fall.
        RunFrames(leadSteps);
        frameSeconds = 1.0 / 20.0;
        WaitUntil(
            "it hits the wall", [&] { return truck.DamageData().Value() > 0; }, 20.0);
        points.push_back(truck.DamageData().Value());
        EXPECT_FALSE(truck.IsEngineIgnited()) << "a hit of " << points.back() << " after " << leadSteps << " steps";
        // The next pass has to approach the wall at 60 frames a second again, or the drives would
        // differ before the lead-in.
        frameSeconds = 1.0 / 60.0;
    }
    // The limit uses integer division: with a largest result of 400 points the spread must stay
    // below 20.
    EXPECT_LT(std::ranges::max(points) - std::ranges::min(points), std::ranges::max(points) / 20)
        << testing::PrintToString(points);
}

TEST_F(Damage, WadingCostsPointsEveryTwoSecondsAndDeepWaterDrownsTheEngine) {
    GameTerrain::TerrainBlock shallow = Asphalt();
    shallow.water = GameTerrain::PlainWater(1.15f);
    GameTerrain::TerrainBlock deep = Asphalt();
    deep.water = GameTerrain::PlainWater(2.2f);
    GameTerrain::TerrainBlocks blocks({4, 32}, Asphalt());
    // Both water rows span the full width of four blocks. At 16 m a block from z -256, row 16
    // covers z 0 to 16 and row 20 covers 64 to 80, so the truck's places at z 8 and 72 are their
    // middles.
    for (int x = 0; x < 4; ++x) {
        blocks[{x, 16}] = shallow;
        blocks[{x, 20}] = deep;
    }
    // The level is written before Launch, which then opens it by name.
    GameTerrain::WriteTestLevel(blocks, {-32.0f, -256.0f},
                                {"managers/settings", "cameras/main_camera", "trucks/managers"});
    Launch(GameTerrain::testLevelName);
    Truck& truck = Enter("zil130", {0.0f, 0.0f, 8.0f});
    StartUp();
    RunSeconds(0.2);
    // Points gathered while the engine started are taken off, so only the next four seconds count,
    // which hold two intervals of two seconds.
    const int before = truck.DamageData().Value();
    RunSeconds(4.0);
    const int bite = truck.DamageData().Value() - before;
    EXPECT_GT(bite, 10);
    EXPECT_LT(bite, 60) << "two bites at most";
    EXPECT_TRUE(truck.IsEngineIgnited());

    TruckTools::MoveTruck(truck, {0.0f, 0.0f, 72.0f}, false, false);
    RunSeconds(3.0);
    EXPECT_FALSE(truck.IsEngineIgnited());
    EXPECT_GT(truck.DamageData().Value(), before + bite);
}

TEST_F(Damage, AStrainedEngineStallsAndItsGaugeAndSoundGoWhenItStopsOtherwise) {
    OpenYard();
    Truck& truck = Enter("kraz255");
    StartUp();
    // The automatic gearbox would choose a lower gear. Held in a high one against the handbrake
    // with the throttle open, the engine is strained but has not yet stalled after 0.7 seconds.
    Control().SetRobotGearbox(false);
    Control().SetGear(Control().GearsCount() + 1);
    Control().OnHandbrakePressed();
    Control().SetAccelerating(true);
    RunSeconds(0.7);
    EXPECT_GT(DamageOf(truck).EngineStallingElapsedTime(), 0.3f);
    // Values other than zero are set by hand, so the zeros read after the stop prove a reset.
    SoundOf(truck).SetStallHigh(0.5f);  // As the gauge that the interface shows would have it.
    SoundOf(truck).SetStallCoef(0.5f);
    truck.EnableEngine(false, false);
    RunFrames(2);
    EXPECT_EQ(DamageOf(truck).EngineStallingElapsedTime(), 0.0f);
    EXPECT_EQ(SoundOf(truck).StallHigh(), 0.0f);
    EXPECT_EQ(SoundOf(truck).StallCoef(), 0.0f);
    EXPECT_FALSE(DamageOf(truck).IsStallGaugeShown());

    // The test has not touched the gear or the handbrake since, so opening the throttle strains
    // the engine again, this time until it stalls.
    Control().OnIgnitionPressed();
    WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    Control().SetAccelerating(true);
    WaitUntil(
        "the engine stalls", [&] { return !truck.IsEngineIgnited(); }, 2.0);
    // A stall from strain costs no damage points, unlike one from a crash.
    EXPECT_EQ(truck.DamageData().Value(), 0);
}

TEST_F(Damage, ATruckThatTakesNoDamageGathersNoHits) {
    OpenYard();
    Spawn(R"({"position": [0, 1, -150], "BoxCollider": {"size": [20, 2, 1]}})");
    Truck& truck = Spawn(R"({"extends": "trucks/uaz469", "position": [0, 0, -200],
                             "Truck": {"damageData": {"damageCapacity": 0}}})")
                       .Require<Truck>();
    Manager().SetActiveTruck(truck);
    RunSeconds(1.0);
    int hits = 0;
    // The truck's damage cannot show that the wall was hit when its capacity is zero, so the hits
    // are counted from the collision event.
    truck.Owner().Require<TruckCollision>().OnTruckCollisionEnter.Add(
        &truck, [&](const Collision&, RigidBody&, ContactPoints) { ++hits; });
    StartUp();
    Control().SetAccelerating(true);
    WaitUntil(
        "it hits the wall", [&] { return hits > 0; }, 20.0);
    RunFrames();
    EXPECT_EQ(DamageOf(truck).StoredCollisionCount(), 0u);
    EXPECT_EQ(truck.DamageData().Value(), 0);
    EXPECT_TRUE(truck.IsEngineIgnited());
}

TEST_F(Damage, AWheelsEntityGoesWithItsTruck) {
    OpenYard();
    Truck& truck = Enter("zil130");
    // The entity handles are copied out, because the wheels that lead to them are destroyed with
    // the truck. A handle can still be asked about afterwards.
    std::vector<Entity> entities;
    for (const Ref<TruckWheel>& wheel : truck.Wheels()) {
        entities.push_back(wheel->Owner().Require<Tools::Entity::SimpleConvertToEntity>().Entity());
        ASSERT_TRUE(EntityWorld::Default()->Exists(entities.back()));
    }
    Manager().DestroyAllTrucks();
    RunFrames();
    for (const Entity entity : entities) {
        EXPECT_FALSE(EntityWorld::Default()->Exists(entity));
    }
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
