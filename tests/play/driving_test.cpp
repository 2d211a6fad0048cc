// Real trucks driven round the proving ground, as a player would drive them.
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/render/scene/camera.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"
#include "terrain/environment/particles_emitter_manager.h"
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
    }

    static void ShootFromBehind(const Truck& truck, std::string_view name) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(truck.Owner().TransformPoint({-4.0f, 3.5f, -10.0f}));
        eye.LookAt(truck.Owner().TransformPoint({0.0f, 1.0f, 0.0f}));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 50.0f;
        camera.order = 1;
        Screenshot(name);
        eye.Destroy();
    }

    static int Flying(Types type) { return SFX::ParticlesEmitterManager::Instance()->Emitter(type)->ParticleCount(); }
    static TerrainWorld& Terrain() { return *TerrainWorld::Instance(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }
};

struct AtFrameRate : Driving, testing::WithParamInterface<int> {};

TEST_P(AtFrameRate, ALorryStuckInTheBogGetsOutWithAllWheelDriveTheLockAndFirstGear) {
    frameSeconds = 1.0 / GetParam();
    Truck& truck = SetOff("zil130", {-46.0f, -61.0f}, 78.0f);
    Control().SetAccelerating(true);
    WaitUntil(
        "it is in the bog", [&] { return truck.Owner().Position().x > -31.0f; }, 30.0);
    RunSeconds(6.0);
    ShootFromBehind(truck, fmt::format("bog_stuck_{}fps", GetParam()));
    EXPECT_LT(truck.GetForwardLinVel(), 1.0f);
    EXPECT_GT(Flying(Types::MudSplashSmall), 0) << "spinning wheels throw mud";
    const auto isPlaying = [&](std::string_view source) {
        return truck.Owner().Find(fmt::format("Sounds/{}", source))->Require<Engine::AudioSource>().IsPlaying();
    };
    EXPECT_TRUE(isPlaying("WheelMud") || isPlaying("WheelExtrude")) << "and are heard to";
    EXPECT_GT(std::abs(truck.Wheels().back()->WheelAngVel()) * truck.Wheels().back()->Radius(),
              truck.GetForwardLinVel() + 1.0f);

    const float stuckAt = truck.Owner().Position().x;
    Control().SetAllWheelDrive(true);
    Control().SetDiffLock(true);
    Control().SetRobotGearbox(false);
    Control().SetGear(1);
    WaitUntil(
        "it is out of the bog", [&] { return truck.Owner().Position().x > stuckAt + 8.0f; }, 40.0);
    ShootFromBehind(truck, fmt::format("bog_out_{}fps", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Driving, AtFrameRate, testing::Values(20, 30, 60));

TEST_F(Driving, ATruckParkedOnTheSideSlopeStandsStill) {
    Truck& truck = SetOff("kraz255", {-4.0f, 50.0f}, 90.0f);
    Control().OnHandbrakePressed();
    truck.EnableEngine(false, false);
    RunSeconds(3.0);
    const Vec3 parked = truck.Owner().Position();
    RunSeconds(10.0);
    EXPECT_LT(glm::distance(truck.Owner().Position(), parked), 0.03f);
    EXPECT_LT(glm::length(truck.Chassis().Velocity()), 0.01f);
}

/// Ten minutes of a careless driver: whatever happens, the trucks stay whole and on the ground.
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
                    place = {random.Range(-80.0f, 60.0f), random.Range(-80.0f, 60.0f)};
                } while (Terrain().GetWaterLevel(place) > 0.2f);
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
