// The army six-wheeler, the field car with a roof load and the little saloon, each driven on the proving ground as
// a player would: off the yard, up the hill track, into the bog and, for the tall one, into deep water.
#include <deque>

#include "engine/render/scene/camera.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using GameTerrain::TerrainWorld;

constexpr Vec2 theYard{-66.0f, -56.0f};
constexpr Vec2 beforeTheBog{-46.0f, -61.0f};
constexpr Vec2 footOfTheHill{-40.0f, -13.0f};

/// How each class of truck should fare.
struct Class {
    const char* model;
    float topSpeed;     ///< m/s that it reaches on the asphalt within 12 s, or more.
    bool isAllWheel;    ///< It has a front drive and a lock to switch on.
    bool crossesTheBog; ///< It comes out on the far side of the bog; otherwise it bogs down short of its middle.
};

void PrintTo(const Class& each, std::ostream* out) { *out << each.model; }

class ProvingGround : public Testing::Player {
protected:
    ProvingGround() {
        frameSeconds = 1.0 / 30.0;
        Launch("game_proving");
        TrucksManager::Instance()->DestroyAllTrucks();
    }

    Truck& SetOff(std::string_view model, Vec2 place, float heading) {
        const Engine::Ref<Truck> truck = TrucksManager::Instance()->Instantiate(
            model, XAY(place, Terrain().GetHeight(place) + 0.1f), Engine::FromEuler({0.0f, heading, 0.0f}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        RunSeconds(1.0);
        PressKey("e");
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        PressKey("space");  // The park brake off.
        return *truck;
    }

    void Shoot(const Truck& truck, std::string_view name) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(truck.Owner().TransformPoint({-5.5f, 3.0f, 7.5f}));
        eye.LookAt(truck.Owner().TransformPoint({0.0f, 1.0f, 0.0f}));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 45.0f;
        camera.order = 1;
        Screenshot(name);
        eye.Destroy();
    }

    static bool IsInMud(const Truck& truck) {
        return std::ranges::all_of(truck.Wheels(), [](const auto& wheel) { return wheel->Mud().depth > 0.3f; });
    }

    static TerrainWorld& Terrain() { return *TerrainWorld::Instance(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }
};

class Fleet : public ProvingGround, public testing::WithParamInterface<Class> {
protected:
    Truck& SetOff(Vec2 place, float heading) { return ProvingGround::SetOff(GetParam().model, place, heading); }
    void Shoot(const Truck& truck, std::string_view what) {
        ProvingGround::Shoot(truck, fmt::format("fleet_{}_{}", GetParam().model, what));
    }
};

TEST_P(Fleet, DrivesOffTheYardAndStopsOnTheBrake) {
    Truck& truck = SetOff(theYard, 0.0f);
    Shoot(truck, "yard");
    HoldKey("w");
    float fastest = 0.0f;
    for (int second = 0; second < 12; ++second) {
        RunSeconds(1.0);
        fastest = std::max(fastest, truck.GetForwardLinVel());
    }
    ReleaseKey("w");
    EXPECT_GT(fastest, GetParam().topSpeed);
    EXPECT_GT(truck.Owner().Up().y, 0.95f) << "it stays on its wheels";
    HoldKey("s");
    WaitUntil("it stops", [&] { return std::abs(truck.GetForwardLinVel()) < 0.2f; });
    ReleaseKey("s");
}

TEST_P(Fleet, ClimbsTheHillTrackToTheTop) {
    Truck& truck = SetOff(footOfTheHill, 0.0f);
    const float start = truck.Owner().Position().y;
    if (GetParam().isAllWheel) {
        PressKey("q");
    }
    DriveAlong(truck.Owner(), "hill", 5.0f, 150.0);
    Shoot(truck, "hilltop");
    EXPECT_GT(truck.Owner().Position().y, start + 8.0f);
    EXPECT_TRUE(truck.IsEngineIgnited());
}

TEST_P(Fleet, CrossesTheBogAsItsClassShould) {
    Truck& truck = SetOff(beforeTheBog, 78.0f);
    if (GetParam().isAllWheel) {
        // All wheels, the lock and the lowest gear, as a driver readies for mud.
        PressKey("q");
        PressKey("r");
        HoldKey("left shift");
        RunSeconds(0.2);
        PressKey("down");
        RunSeconds(0.1);
        ReleaseKey("left shift");
        EXPECT_TRUE(Control().IsAllWheelDrive() && Control().IsDiffLock());
        EXPECT_EQ(Control().Gear(), 1);
    }
    HoldKey("w");
    WaitUntil("it is in the bog", [&] { return IsInMud(truck); }, 30.0);
    // Out on the far side, beyond the bog's soft heart and clear of its mud, or stuck: three seconds on end with less
    // than 0.3 m gained.
    constexpr float farSide = -4.0f;
    std::deque<float> track;
    bool isStuck = false;
    for (int second = 0; second < 90 && !isStuck && (truck.Owner().Position().x < farSide || IsInMud(truck)); ++second) {
        RunSeconds(1.0);
        track.push_back(truck.Owner().Position().x);
        if (track.size() > 4) {
            track.pop_front();
        }
        isStuck = track.size() == 4 && track.back() - track.front() < 0.3f;
    }
    Shoot(truck, "bog");
    ReleaseKey("w");
    if (GetParam().crossesTheBog) {
        EXPECT_FALSE(isStuck) << "it bogged down at x = " << truck.Owner().Position().x;
        EXPECT_GT(truck.Owner().Position().x, farSide);
    } else {
        EXPECT_TRUE(isStuck) << "it got through";
        EXPECT_LT(truck.Owner().Position().x, -18.0f) << "short of the middle";
    }
}

INSTANTIATE_TEST_SUITE_P(Play, Fleet,
                         testing::Values(Class{"ural4320", 8.0f, true, true}, Class{"uaz469_roof", 8.5f, true, true},
                                         Class{"zaz968m", 9.5f, false, false}),
                         [](const auto& info) { return std::string(info.param.model); });

/// A truck and whether it stands tall enough to keep its engine dry in the deep.
class DeepWater : public ProvingGround, public testing::WithParamInterface<std::tuple<const char*, bool>> {};

/// Driven off the western shore of the pond by the mill until the water is 0.9 m deep under it and stood there, the
/// army truck's engine keeps running and takes no harm; a lorry that stands lower floods its engine there.
TEST_P(DeepWater, StandsInItWithTheEngineRunningOnlyIfItStandsTallEnough) {
    const auto [model, isTall] = GetParam();
    Truck& truck = SetOff(model, {62.0f, -52.0f}, 90.0f);
    HoldKey("w");
    // It takes a few metres to stop.
    WaitUntil("it is in the deep", [&] { return Terrain().GetWaterLevel(XZ(truck.Owner().Position())) > 0.7f; }, 40.0);
    ReleaseKey("w");
    PressKey("space");  // The park brake on.
    RunSeconds(12.0);
    Shoot(truck, fmt::format("fleet_{}_deep_water", model));
    EXPECT_GT(Terrain().GetWaterLevel(XZ(truck.Owner().Position())), 0.8f) << "it stands in the deep";
    if (isTall) {
        EXPECT_TRUE(truck.IsEngineIgnited());
        EXPECT_EQ(truck.DamageData().Value(), 0);
    } else {
        EXPECT_TRUE(!truck.IsEngineIgnited() || truck.DamageData().Value() > 0) << "the water did no harm";
    }
}

INSTANTIATE_TEST_SUITE_P(Play, DeepWater,
                         testing::Values(std::tuple("ural4320", true), std::tuple("zil130", false)),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

}  // namespace
}  // namespace Korvane::Physics::Trucks
