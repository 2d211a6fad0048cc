// The whole fleet, each truck empty and loaded, driven as a player would: on the proving ground off the yard on the
// asphalt, round at full lock and parked; up the hill track and parked on it; across the grass and parked; into the
// bog; through the river's ford; and, for the tall one, into deep water. On the sands, up the soft dry river bed.
#include <deque>

#include "engine/render/scene/camera.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/vehicle/truck_damage.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using GameTerrain::TerrainWorld;
using LogsType = TruckAddonData::LogsType;

constexpr Vec2 theYard{-66.0f, -56.0f};
constexpr Vec2 beforeTheBog{-46.0f, -61.0f};
constexpr Vec2 footOfTheHill{-40.0f, -13.0f};
constexpr float farSide = -4.0f;            ///< Of the bog.
constexpr Vec2 onTheGrass{-60.0f, -26.0f};  ///< Level and open for 40 m to the east.
constexpr Vec2 beforeTheFord{4.0f, 0.0f};
constexpr Vec2 inTheDryRiverBed{96.0f, 36.0f};  ///< Of the sands, where the bed runs north-west over soft sand.
constexpr Vec2 beyondTheFord{42.0f, 3.0f};

/// How each truck should fare, empty or with its load.
struct Class {
    const char* model;
    /// Fitted before it sets off; a log bunk among them, or one that it comes with, is filled with short logs.
    std::vector<std::string_view> load;
    float topSpeed;   ///< m/s that it reaches on the asphalt within 12 s, or more.
    bool isAllWheel;  ///< It has a front drive and a lock to switch on.
    /// Between which x the bog, entered at x = -39 with its heart at -18 and its far side at -4, leaves it after
    /// 90 s, or sooner if it is stuck or out.
    Engine::Vec2 heldIn;
    bool isStuck;  ///< For three seconds on end, it gains less than 0.3 m.
};

void PrintTo(const Class& each, std::ostream* out) {
    *out << each.model << (each.load.empty() ? "" : " loaded");
}

class OnTheProvingGround : public Testing::Player {
protected:
    OnTheProvingGround() {
        frameSeconds = 1.0 / 30.0;
        Launch("game_proving");
        TrucksManager::Instance()->DestroyAllTrucks();
    }

    Truck& SetOff(std::string_view model, Vec2 place, float heading, std::span<const std::string_view> load = {}) {
        const Engine::Ref<Truck> truck = TrucksManager::Instance()->Instantiate(
            model, XAY(place, Terrain().GetHeight(place) + 0.1f), Engine::FromEuler({0.0f, heading, 0.0f}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        Fill(*truck, load);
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

    /// Fits the add-ons and fills each log bunk that is then on the truck.
    static void Fill(Truck& truck, std::span<const std::string_view> load) {
        if (load.empty()) {
            return;
        }
        TruckAddonsManager& manager = truck.AddonsManager();
        for (const std::string_view name : load) {
            const auto found =
                std::ranges::find_if(manager.AddonsList(), [&](const auto& addon) { return addon->Name() == name; });
            ASSERT_NE(found, manager.AddonsList().end()) << truck.Owner().Name() << " lists no " << name;
            if (std::ranges::find(manager.PlacedAddons(), *found) == manager.PlacedAddons().end()) {
                manager.SetAddonToSlot(**found);
            }
        }
        for (const auto& addon : manager.PlacedAddons()) {
            if (addon->Name() == "zil_carriage") {
                addon->InstallPlacedLogs(LogsType::SHORT);
            }
        }
    }

    static float Heading(const Truck& truck) {
        const Vec3 forward = truck.Owner().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    /// With the park brake on and the engine running, it stays where it stopped.
    void ParksAndHolds(const Truck& truck) {
        HoldKey("s");
        WaitUntil("it stops", [&] { return std::abs(truck.GetForwardLinVel()) < 0.2f; });
        ReleaseKey("s");
        PressKey("space");
        RunSeconds(1.0);
        const Vec3 parked = truck.Owner().Position();
        RunSeconds(5.0);
        EXPECT_LT(glm::distance(truck.Owner().Position(), parked), 0.3f) << "it rolled off";
        EXPECT_TRUE(truck.IsEngineIgnited());
    }

    static float DeepestWheel(const Truck& truck) {
        float deepest = 0.0f;
        for (const auto& wheel : truck.Wheels()) {
            deepest = std::max(deepest, wheel->Water().Depth());
        }
        return deepest;
    }

    static bool IsInMud(const Truck& truck) {
        return std::ranges::all_of(truck.Wheels(), [](const auto& wheel) { return wheel->Mud().depth > 0.3f; });
    }

    static TerrainWorld& Terrain() { return *TerrainWorld::Instance(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }
};

class Fleet : public OnTheProvingGround, public testing::WithParamInterface<Class> {
protected:
    Truck& SetOff(Vec2 place, float heading) {
        return OnTheProvingGround::SetOff(GetParam().model, place, heading, GetParam().load);
    }
    void Shoot(const Truck& truck, std::string_view what) {
        OnTheProvingGround::Shoot(
            truck, fmt::format("fleet_{}{}_{}", GetParam().model, GetParam().load.empty() ? "" : "_loaded", what));
    }
    /// All wheels, the lock and the lowest gear, as a driver readies for mud or a climb.
    void GetReady() {
        if (!GetParam().isAllWheel) {
            return;
        }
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
    EXPECT_GT(truck.Owner().Up().y, 0.8f) << "it stays on its wheels";
    HoldKey("s");
    WaitUntil("it stops", [&] { return std::abs(truck.GetForwardLinVel()) < 0.2f; });
    ReleaseKey("s");
}

TEST_P(Fleet, TurnsRoundOnTheYardAtFullLockAndParks) {
    Truck& truck = SetOff({-74.0f, -58.0f}, 90.0f);
    const float start = Heading(truck);
    HoldKey("a");
    HoldKey("w");
    float turned = 0.0f;
    float last = start;
    for (int step = 0; step < 60 && turned < 150.0f; ++step) {
        RunSeconds(0.25);
        turned += std::abs(std::remainder(Heading(truck) - last, 360.0f));
        last = Heading(truck);
    }
    ReleaseKey("w");
    ReleaseKey("a");
    Shoot(truck, "turned");
    EXPECT_GE(turned, 150.0f) << "within 15 s";
    ParksAndHolds(truck);
}

TEST_P(Fleet, ClimbsTheHillTrackToTheTop) {
    Truck& truck = SetOff(footOfTheHill, 0.0f);
    const float start = truck.Owner().Position().y;
    GetReady();
    DriveAlong(truck.Owner(), "hill", 4.0f, 150.0, [&] { return truck.Owner().Position().y > start + 9.0f; });
    Shoot(truck, "hill");
    EXPECT_GT(truck.Owner().Position().y, start + 8.0f);
    ParksAndHolds(truck);
}

TEST_P(Fleet, CrossesTheGrass) {
    Truck& truck = SetOff(onTheGrass, 90.0f);
    if (GetParam().isAllWheel) {
        PressKey("q");
    }
    const Vec3 start = truck.Owner().Position();
    HoldKey("w", 8.0);
    Shoot(truck, "grass");
    EXPECT_GT(truck.Owner().Position().x - start.x, 14.0f);
    EXPECT_GT(truck.Owner().Up().y, 0.95f);
    ParksAndHolds(truck);
}

/// Every truck, even the little saloon, gets through the river where the ford road crosses it.
TEST_P(Fleet, WadesTheFord) {
    ASSERT_GT(Terrain().GetWaterLevel({22.0f, 2.0f}), 0.4f) << "the ford is dry";
    Truck& truck = SetOff(beforeTheFord, 84.0f);
    GetReady();
    const std::array<Vec2, 1> across{beyondTheFord};
    DriveThrough(truck.Owner(), across, 3.0f, 60.0);
    Shoot(truck, "ford");
    EXPECT_TRUE(truck.IsEngineIgnited()) << "it drowned";
}

TEST_P(Fleet, DrivesUpTheSandOfTheDryRiverBed) {
    Launch("chlg_sands");
    WaitUntil("the challenge welcomes",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("ChallengeWelcomeMenu"); });
    Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
    TrucksManager::Instance()->DestroyAllTrucks();
    Truck& truck = SetOff(inTheDryRiverBed, -42.0f);
    if (GetParam().isAllWheel) {
        PressKey("q");
    }
    const Vec3 start = truck.Owner().Position();
    const auto gone = [&] { return glm::distance(truck.Owner().Position(), start); };
    DriveAlong(truck.Owner(), "bed", 5.0f, 60.0, [&] { return gone() > 40.0f; });
    Shoot(truck, "sand");
    EXPECT_GT(gone(), 40.0f);
    EXPECT_TRUE(truck.IsEngineIgnited());
}

TEST_P(Fleet, CrossesTheBogAsItsClassShould) {
    Truck& truck = SetOff(beforeTheBog, 78.0f);
    GetReady();
    HoldKey("w");
    WaitUntil(
        "it is in the bog", [&] { return IsInMud(truck); }, 30.0);
    // Out on the far side and clear of the mud, or stuck: three seconds on end with less than 0.3 m gained.
    std::deque<float> track;
    bool isStuck = false;
    for (int second = 0; second < 90 && !isStuck && (truck.Owner().Position().x < farSide || IsInMud(truck));
         ++second) {
        RunSeconds(1.0);
        track.push_back(truck.Owner().Position().x);
        if (track.size() > 4) {
            track.pop_front();
        }
        isStuck = track.size() == 4 && track.back() - track.front() < 0.3f;
    }
    Shoot(truck, "bog");
    ReleaseKey("w");
    const Vec2 heldIn = GetParam().heldIn;
    EXPECT_THAT(truck.Owner().Position().x, testing::AllOf(testing::Ge(heldIn.x), testing::Le(heldIn.y)));
    EXPECT_EQ(isStuck, GetParam().isStuck) << "at x = " << truck.Owner().Position().x;
}

/// Every truck of the game, empty and with the load that it carries most: a bunk of short logs for those with a bed,
/// the roof's load for the field cars and the little saloon, the heavy trailer in tow for the loader, and the full
/// saddle tanks for the skidder, whose tools come with it. The six-wheelers, the forwarder, the skidder and the loader
/// on its own wade out of the bog; the field cars crawl on beyond its heart, and the loader with its trailer further;
/// the saloon digs itself in short of it; the lorry keeps going, however far it gets.
INSTANTIATE_TEST_SUITE_P(
    Play, Fleet,
    testing::Values(Class{"uaz469", {}, 8.5f, true, {-16.0f, farSide}, false},
                    Class{"uaz469", {"roof_rack", "repair_kit"}, 8.5f, true, {-16.0f, farSide}, false},
                    Class{"uaz469_roof", {}, 8.5f, true, {-16.0f, farSide}, false},
                    Class{"uaz469_roof", {"repair_kit"}, 8.5f, true, {-16.0f, farSide}, false},
                    Class{"zaz968m", {}, 9.5f, false, {-40.0f, -20.0f}, true},
                    Class{"zaz968m", {"zaz_roof_basket"}, 9.5f, false, {-40.0f, -20.0f}, true},
                    Class{"zil130", {}, 9.0f, true, {-40.0f, 1000.0f}, false},
                    Class{"zil130", {"zil_carriage"}, 9.0f, true, {-40.0f, 1000.0f}, false},
                    Class{"kraz255", {}, 8.0f, true, {farSide, 1000.0f}, false},
                    Class{"kraz255", {"zil_carriage"}, 8.0f, true, {farSide, 1000.0f}, false},
                    Class{"ural4320", {}, 8.0f, true, {farSide, 1000.0f}, false},
                    Class{"ural4320", {"zil_carriage"}, 8.0f, true, {farSide, 1000.0f}, false},
                    Class{"badger_l4", {}, 7.0f, true, {farSide, 1000.0f}, false},
                    Class{"badger_l4", {"saddle_tanks", "trailer_heavy"}, 7.0f, true, {-12.0f, 1000.0f}, false},
                    Class{"elk_f8", {}, 7.0f, true, {farSide, 1000.0f}, false},
                    Class{"elk_f8", {"zil_carriage"}, 7.0f, true, {farSide, 1000.0f}, false},
                    Class{"lynx_s4", {}, 7.0f, true, {farSide, 1000.0f}, false},
                    Class{"lynx_s4", {"saddle_tanks"}, 7.0f, true, {farSide, 1000.0f}, false}),
    [](const auto& info) { return std::string(info.param.model) + (info.param.load.empty() ? "" : "_loaded"); });

/// Each set of add-ons goes on, stays on and can be seen; the folding cart hitches behind the army truck's own bunk.
TEST_F(OnTheProvingGround, EachNewTruckTakesItsAddons) {
    struct Kit {
        const char* truck;
        std::vector<std::string_view> addons;
    };
    const Kit kits[] = {{"ural4320", {"fuel_tank", "repair_kit", "ural_exhaust"}},
                        {"ural4320", {"ural_cart", "trailer_cart"}},
                        {"ural4320", {"zil_carriage"}},
                        {"ural4320", {"garage_cargo", "trailer_heavy"}},
                        {"uaz469_roof", {"repair_kit", "fireproof_exhaust", "trailer_uaz_loaded"}},
                        {"zaz968m", {"zaz_roof_basket"}}};
    int kitNumber = 0;
    for (const Kit& kit : kits) {
        Truck& truck = SetOff(kit.truck, theYard, 0.0f);
        TruckAddonsManager& manager = truck.AddonsManager();
        for (const std::string_view name : kit.addons) {
            const auto found =
                std::ranges::find_if(manager.AddonsList(), [&](const auto& addon) { return addon->Name() == name; });
            ASSERT_NE(found, manager.AddonsList().end()) << kit.truck << " lists no " << name;
            manager.ResolveAllAddonsConditionsAndStatus();
            ASSERT_EQ((*found)->GetAddonStatus(), AddonStatus::AVAILABLE) << kit.truck << " " << name;
            manager.SetAddonToSlot(**found);
        }
        RunSeconds(2.0);
        EXPECT_EQ(manager.PlacedAddons().size(), kit.addons.size()) << kit.truck;
        OnTheProvingGround::Shoot(truck, fmt::format("fleet_addons_{}_{}", kit.truck, kitNumber++));
        TrucksManager::Instance()->DestroyAllTrucks();
        RunFrames();
    }
}

/// A truck and whether it stands tall enough to keep its engine dry in the deep.
class DeepWater : public OnTheProvingGround, public testing::WithParamInterface<std::tuple<const char*, bool>> {};

/// A place in the pond by the mill where the water is about `depth` deep over 6 m along the shore, and the heading
/// along it.
std::pair<Vec2, float> AlongThePond(float depth) {
    const TerrainWorld& terrain = *TerrainWorld::Instance();
    const Vec2 middle{88.0f, -52.0f};
    for (float heading = 0.0f; heading < 360.0f; heading += 2.0f) {
        const Vec2 out{std::cos(glm::radians(heading)), std::sin(glm::radians(heading))};
        const Vec2 along{-out.y, out.x};
        for (float reach = 4.0f; reach < 24.0f; reach += 0.1f) {
            const Vec2 place = middle + reach * out;
            const auto isAsDeep = [&](Vec2 at) { return std::abs(terrain.GetWaterLevel(at) - depth) < 0.12f; };
            if (isAsDeep(place) && isAsDeep(place + 3.0f * along) && isAsDeep(place - 3.0f * along)) {
                return {place, glm::degrees(std::atan2(along.x, along.y))};
            }
        }
    }
    throw Engine::Error("the pond is nowhere evenly {} m deep", depth);
}

/// Water floods an engine once it rises over the lowest corner of the truck's hull, and stalls it 0.9 m above that.
/// Standing level on the yard, the army truck's corner is over 0.9 m up, so water of 0.8 m and more leaves it dry.
/// Started on the bank and set down on the pond's steep side where the water is 0.9 m deep, leaning towards the deep,
/// it keeps its engine running; a lorry that stands lower floods its engine there.
TEST_P(DeepWater, StandsInItWithTheEngineRunningOnlyIfItStandsTallEnough) {
    const auto [model, isTall] = GetParam();
    Truck& truck = SetOff(model, theYard, 0.0f);
    const float corner = truck.Owner().Require<TruckDamage>().DamageMinCorner().y - Terrain().GetHeight(theYard);
    EXPECT_EQ(corner > 0.9f, isTall) << corner << " m up";

    const auto [place, heading] = AlongThePond(0.9f);
    TruckTools::MoveTruck(truck, XAY(place, Terrain().GetHeight(place) + 0.1f),
                          Engine::FromEuler({0.0f, heading, 0.0f}), true, false);
    PressKey("space");  // The park brake on.
    RunSeconds(12.0);
    Shoot(truck, fmt::format("fleet_{}_deep_water", model));
    EXPECT_GT(DeepestWheel(truck), 0.8f) << "it stands in the deep";
    if (isTall) {
        EXPECT_TRUE(truck.IsEngineIgnited()) << "it drowned";
    } else {
        EXPECT_GT(truck.DamageData().Value(), 0) << "the water did no harm";
    }
}

INSTANTIATE_TEST_SUITE_P(Play, DeepWater, testing::Values(std::tuple("ural4320", true), std::tuple("zil130", false)),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

}  // namespace
}  // namespace Korvane::Physics::Trucks
