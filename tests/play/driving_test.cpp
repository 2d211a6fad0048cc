// Real trucks driven round the proving ground, as a player would drive them.
#include <deque>

#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/scene/camera.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"
#include "terrain/environment/particles_emitter_manager.h"
#include "terrain/plants/plant_instance_system.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using GameTerrain::TerrainWorld;
using Types = SFX::ParticlesEmitterManager::ParticlesTypes;

constexpr Vec2 beforeTheBog{-46.0f, -61.0f};

class Driving : public Testing::Player {
protected:
    Driving() { Launch("game_proving"); }

    /// Puts the truck down and lets it settle.
    Truck& Place(std::string_view model, Vec2 place, float heading) {
        const Engine::Ref<Truck> truck = TrucksManager::Instance()->Instantiate(
            model, XAY(place, Terrain().GetHeight(place) + 0.1f), Engine::FromEuler({0.0f, heading, 0.0f}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        RunSeconds(1.0);
        return *truck;
    }

    Truck& SetOff(std::string_view model, Vec2 place, float heading) {
        Truck& truck = Place(model, place, heading);
        StartOff();
        return truck;
    }

    void StartOff() {
        Control().OnIgnitionPressed();
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        Control().OnHandbrakePressed();
        RunSeconds(0.5);  // The HUD shows the pedals.
    }

    /// With `atEveryShape`, at 4:3, 16:9 and 20:9.
    void ShootFromBehind(const Truck& truck, std::string_view name, bool atEveryShape = false) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(truck.Owner().TransformPoint({-4.0f, 3.5f, -10.0f}));
        eye.LookAt(truck.Owner().TransformPoint({0.0f, 1.0f, 0.0f}));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 50.0f;
        camera.order = 1;
        atEveryShape ? ScreenshotAtEveryShape(name) : static_cast<void>(Screenshot(name));
        eye.Destroy();
    }

    static int Flying(Types type) { return SFX::ParticlesEmitterManager::Instance()->Emitter(type)->ParticleCount(); }
    static TerrainWorld& Terrain() { return *TerrainWorld::Instance(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }

    /// A truck set down inside a trunk or a bush would crash before it ever started, or inside a building, whose
    /// colliders would push it down through the ground.
    /// Water round about: a truck put down at a pond's edge can slide in, and then its engine will not start.
    static bool IsWet(Vec2 place) {
        for (const Vec2& offset : {Vec2(0, 0), Vec2(4, 0), Vec2(-4, 0), Vec2(0, 4), Vec2(0, -4)}) {
            if (Terrain().GetWaterLevel(place + offset) > 0.0f) {
                return true;
            }
        }
        return false;
    }

    static bool IsBuiltOn(Vec2 place) {
        std::array<Engine::Collider*, 4> found{};
        const Vec3 center = XAY(place, Terrain().GetHeight(place) + 2.0f);
        return !Engine::Physics::OverlapBox(center, {6.0f, 2.0f, 6.0f}, Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), found,
                                            {.layers = Engine::LayerMask::Named({"Default"})})
                    .empty();
    }

    static bool IsAmongPlants(Vec2 place) {
        const auto& plants = *Terrain().World()->FindSystem<GameTerrain::PlantInstanceSystem>();
        const Engine::Int2 cell = plants.CellOf(XAY(place, 0.0f));
        for (int x = -1; x <= 1; ++x) {
            for (int z = -1; z <= 1; ++z) {
                if (!plants.PlantsIn(cell + Engine::Int2(x, z)).empty()) {
                    return true;
                }
            }
        }
        return false;
    }
};

enum class By { Touch, Keys };

struct InTheBog : Driving, testing::WithParamInterface<std::tuple<const char*, int, By>> {
    /// The mean rim speed of the driven wheels.
    static float RimSpeed(const Truck& truck) {
        float sum = 0.0f;
        int count = 0;
        for (const Engine::Ref<TruckWheel>& wheel : truck.Wheels()) {
            if (truck.IsWheelDriven(*wheel)) {
                sum += std::abs(wheel->WheelAngVel()) * wheel->Radius();
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    }

    /// Metres of rut under the most deeply dug driven wheel.
    static float DeepestDrivenRut(const Truck& truck) {
        float deepest = 0.0f;
        for (const Engine::Ref<TruckWheel>& wheel : truck.Wheels()) {
            if (truck.IsWheelDriven(*wheel)) {
                deepest = std::max(deepest, wheel->Mud().extrude);
            }
        }
        return deepest;
    }

    static bool IsInMud(const Truck& truck) {
        return std::ranges::all_of(truck.Wheels(), [](const auto& wheel) { return wheel->Mud().depth > 0.3f; });
    }
};

/// Each truck is driven into the bog on its driven axles alone, by touch or by keys: it digs itself in until it
/// hardly moves, and gets out on all of its axles with the lock in the lowest gear.
TEST_P(InTheBog, ATruckStuckInTheBogGetsOutWithAllWheelDriveTheLockAndALowGear) {
    const auto [model, rate, by] = GetParam();
    frameSeconds = 1.0 / rate;
    Truck& truck = Place(model, beforeTheBog, 78.0f);
    if (by == By::Touch) {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        Tap("ParkingBreakBtn");
        Hold("AccelerateButton");
    } else {
        PressKey("e");
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        PressKey("space");
        HoldKey("w");
    }
    WaitUntil(
        "it is in the bog", [&] { return IsInMud(truck); }, 30.0);
    const float ruttedOnEntry = DeepestDrivenRut(truck);

    // Stuck: for three seconds on end it gains less than 0.1 m a second, while its driven wheels spin.
    std::deque<Vec2> track;
    bool isStuck = false;
    for (int second = 0; second < 45 && !isStuck; ++second) {
        RunSeconds(1.0);
        track.push_back(XZ(truck.Owner().Position()));
        if (track.size() > 4) {
            track.pop_front();
        }
        isStuck = track.size() == 4 && glm::distance(track.front(), track.back()) < 0.3f &&
                  RimSpeed(truck) > std::abs(truck.GetForwardLinVel()) + 1.0f;
    }
    ASSERT_TRUE(isStuck) << "it kept going on its driven axles alone";
    ShootFromBehind(truck, fmt::format("bog_stuck_{}_{}fps", model, rate), rate == 30 && by == By::Touch);
    EXPECT_LT(std::abs(truck.GetForwardLinVel()), 0.25f);
    EXPECT_GT(DeepestDrivenRut(truck), ruttedOnEntry + 0.1f) << "its wheels dig in deeper";
    EXPECT_GT(Flying(Types::MudSplashSmall), 0) << "spinning wheels throw mud";
    const auto isPlaying = [&](std::string_view source) {
        return truck.Owner().Find(fmt::format("Sounds/{}", source))->Require<Engine::AudioSource>().IsPlaying();
    };
    EXPECT_TRUE(isPlaying("WheelMud") || isPlaying("WheelExtrude")) << "and are heard to";

    const Vec2 stuckAt = XZ(truck.Owner().Position());
    if (by == By::Touch) {
        Tap("AllWheelsBtn");
        Tap("DiffLockBtn");
        Tap("TransmissionBtn");
        Tap("TransmissionMinusBtn - 3");
    } else {
        PressKey("q");
        PressKey("r");
        HoldKey("left shift");
        RunSeconds(0.2);
        PressKey("down");
        RunSeconds(0.1);
        ReleaseKey("left shift");
    }
    EXPECT_TRUE(Control().IsAllWheelDrive() && Control().IsDiffLock());
    EXPECT_EQ(Control().Gear(), 1);
    EXPECT_FLOAT_EQ(Control().AccelerationLimit(), 0.7f);
    WaitUntil(
        "it is out of the bog", [&] { return glm::distance(XZ(truck.Owner().Position()), stuckAt) > 8.0f; }, 40.0);
    ShootFromBehind(truck, fmt::format("bog_out_{}_{}fps", model, rate));
    by == By::Touch ? Release("AccelerateButton") : ReleaseKey("w");
}

INSTANTIATE_TEST_SUITE_P(Driving, InTheBog,
                         testing::Combine(testing::Values("uaz469", "zil130", "kraz255"), testing::Values(20, 30, 60),
                                          testing::Values(By::Touch, By::Keys)),
                         [](const auto& info) {
                             return fmt::format("{}_{}fps_{}", std::get<0>(info.param), std::get<1>(info.param),
                                                std::get<2>(info.param) == By::Touch ? "touch" : "keys");
                         });

struct OnTheSideSlope : Driving, testing::WithParamInterface<std::tuple<const char*, int>> {};

/// Facing down the slope of 17 degrees, it rolls off until the park brake goes on, and then stands.
TEST_P(OnTheSideSlope, ATruckParkedOnItStandsStill) {
    frameSeconds = 1.0 / std::get<1>(GetParam());
    Truck& truck = SetOff(std::get<0>(GetParam()), {-4.0f, 50.0f}, 90.0f);
    Tap("ParkingBreakBtn");
    truck.EnableEngine(false, false);
    RunSeconds(3.0);
    const Vec3 parked = truck.Owner().Position();
    float fastest = 0.0f;  // A jittering truck would stand still on average.
    for (int frame = 0; frame * frameSeconds < 10.0; ++frame) {
        RunFrames();
        fastest = std::max(fastest, glm::length(truck.Chassis().Velocity()));
    }
    EXPECT_LT(glm::distance(truck.Owner().Position(), parked), 0.03f);
    EXPECT_LT(fastest, 0.01f);
}

/// Facing up the ramp onto the slope, with the park brake on: W, then the park brake off, as a driver starts on a hill.
TEST_P(OnTheSideSlope, ATruckPullsAwayUpItFromAStandstill) {
    frameSeconds = 1.0 / std::get<1>(GetParam());
    constexpr Vec2 foot{-4.0f, 30.0f};
    const Engine::Ref<Truck> truck = TrucksManager::Instance()->Instantiate(
        std::get<0>(GetParam()), XAY(foot, Terrain().GetHeight(foot) + 0.1f), Engine::FromEuler({0.0f, 0.0f, 0.0f}));
    TrucksManager::Instance()->SetActiveTruck(truck);
    RunSeconds(1.0);
    PressKey("e");
    WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    RunSeconds(0.5);
    const float start = truck->Owner().Position().z;
    HoldKey("w");
    RunSeconds(0.3);
    PressKey("space");
    float lowest = start;
    for (int frame = 0; frame * frameSeconds < 8.0; ++frame) {
        RunFrames();
        lowest = std::min(lowest, truck->Owner().Position().z);
    }
    ReleaseKey("w");
    EXPECT_LT(start - lowest, 1.0f) << "it hardly rolls back";
    EXPECT_GT(truck->Owner().Position().z, start + 6.0f) << "it climbs, if slowly";
}

INSTANTIATE_TEST_SUITE_P(Driving, OnTheSideSlope, Testing::EveryTruckAtEveryFrameRate(),
                         Testing::NameOfTruckAndFrameRate);

/// Ten minutes of a careless driver all over the proving ground: whatever happens, the trucks stay whole and on it.
TEST_F(Driving, TenMinutesOfRandomDrivingLeaveTheTrucksWhole) {
    Engine::RandomStream random(7);
    frameSeconds = 1.0 / 30.0;
    const char* models[] = {"kraz255", "uaz469", "zil130"};
    Truck* truck = &SetOff(models[0], {-66.0f, -62.0f}, 0.0f);
    int model = 0;
    const auto check = [&] {
        const Vec3 position = truck->Owner().Position();
        ASSERT_TRUE(Engine::IsFinite(position) && Engine::IsFinite(truck->Chassis().Velocity()));
        ASSERT_GT(position.y, Terrain().GetHeight(XZ(position)) - 1.5f) << "it fell through the ground";
        for (const Engine::Ref<TruckWheel>& wheel : truck->Wheels()) {
            ASSERT_LT(glm::distance(wheel->WheelOrg(), position), 7.0f) << "a joint came apart";
        }
    };
    for (int second = 0; second < 600; ++second) {
        if (second % 8 == 0) {
            Control().SetAccelerating(random.Value() < 0.7f);
            Control().SetDecelerating(!Control().IsAccelerating() && random.Value() < 0.5f);
            Control().OnSteeringDown();
            Control().OnSteeringChanged(random.Range(-1.0f, 1.0f));
            Control().SetAllWheelDrive(random.Value() < 0.5f);
            Control().SetDiffLock(random.Value() < 0.3f);
        }
        const Vec3 position = truck->Owner().Position();
        const bool isLost = std::abs(position.x) > 110.0f || std::abs(position.z) > 110.0f;
        if (second % 120 == 119 || isLost || !truck->IsEngineIgnited()) {
            model = (model + 1) % 3;
            // A place on a steep bank or against a tree can tip the truck over or send it sliding as it is put down,
            // and then its engine will not start: try another.
            do {
                Vec2 place;
                do {
                    place = {random.Range(-105.0f, 105.0f), random.Range(-105.0f, 105.0f)};  // Within the rim.
                } while (IsWet(place) || IsAmongPlants(place) || IsBuiltOn(place));
                TrucksManager::Instance()->DestroyAllTrucks();
                truck = &Place(models[model], place, random.Range(0.0f, 360.0f));
            } while (truck->Owner().Up().y < 0.7f || glm::length(truck->Chassis().Velocity()) > 0.5f);
            StartOff();
        }
        RunSeconds(1.0);
        check();
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
