// Loaded rigs on the proving ground, worked with the player's own keys, taps and menus: the kraz255's long load across
// its bunk and folding cart, taken away by a recovery or tipped over on the tilt ramp, and a loaded truck and trailer
// brought back by a recall and by a garage recovery.
#include "engine/physics/physics.h"
#include "engine/render/scene/camera.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "interface/stations/log_station_menu_handler.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "levels/locators/log_station.h"
#include "play/player/player.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/logs.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec2;
using Engine::Vec3;

class LoadedRigs : public Testing::Player {
protected:
    LoadedRigs() { Launch("game_proving"); }

    static Gui::MenuManager& Menus() { return *Gui::MenuManager::Instance(); }
    static Truck& Driven() { return *TrucksManager::Instance()->ActiveTruck(); }

    static Truck& Model(std::string_view name) {
        for (Truck* truck : Engine::Scenes::FindComponents<Truck>()) {
            if (truck->Owner().Name() == name) {
                return *truck;
            }
        }
        throw Engine::Error("the proving ground has no {}", name);
    }

    template <class T>
    static T& Station(Level::Locator::Type type, std::string_view name) {
        for (T* station : Level::Locator::LocatorsOf<T>(Level::LevelManager::Instance()->Locators(), type)) {
            if (station->Owner().Name() == name) {
                return *station;
            }
        }
        throw Engine::Error("the proving ground has no {}", name);
    }
    static Level::Locator::Garage& YardGarage() {
        return Station<Level::Locator::Garage>(Level::Locator::Type::Garage, "Garage");
    }

    static TruckAddon* Placed(const Truck& truck, std::string_view name) {
        for (const Engine::Ref<TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == name) {
                return addon.Get();
            }
        }
        return nullptr;
    }

    void StartEngine() {
        if (!TruckControl::Instance()->IsEngineStarted()) {
            Tap("IgnitionBtn");
            WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
        }
        SetHandbrake(false);
    }
    void SetHandbrake(bool isOn) {
        if (TruckControl::Instance()->IsHanbrakeEnabled() != isOn) {
            Tap("ParkingBreakBtn");
        }
    }

    /// Opens the map on its trucks and taps the card of that truck.
    void TapTruckOnMap(std::string_view name) {
        PressKey("m");
        WaitUntil("the map shows", [] { return Menus().IsMenuShowing("MapMenu"); });
        Tap("TrucksTab");
        Tap(fmt::format("MapMenu/{}", name));
    }

    /// Takes the wheel of a recallable truck where it stands, through the map's prompt.
    void ChangeTo(std::string_view name) {
        TapTruckOnMap(name);
        WaitUntil("the prompt shows", [] { return CanTap("MessageMenu/NoButton"); });
        Tap("MessageMenu/NoButton");
        WaitUntil("the truck is taken", [&] { return Driven().Owner().Name() == name; });
        RunSeconds(0.5);
    }

    /// Drives through the points on the ground at a walk, steering with the keys as a driver who eyes the next one,
    /// and stops when the truck's middle is within `metres` of the last or `until` holds. With "s" it backs there: the
    /// tail swings the way the wheels are turned, so the same key turns it towards the point either way.
    void SteerAlong(const std::vector<Vec2>& points, std::string_view pedal, float metres = 1.5f,
                    const std::function<bool()>& until = {}, double limitSeconds = 40.0) {
        SetHandbrake(false);
        HoldKey(pedal);  // The first gear keeps it at a walk.
        std::string steering;
        size_t next = 0;
        for (double waited = 0.0; next < points.size() && !(until && until()); waited += Engine::Time::step) {
            if (waited > limitSeconds) {
                throw Engine::Error("the truck did not get to ({}, {})", points[next].x, points[next].y);
            }
            const Engine::Object& truck = Driven().Owner();
            if (glm::distance(XZ(truck.Position()), points[next]) < metres) {
                ++next;
                continue;
            }
            const Vec3 local = truck.InverseTransformPoint(Vec3(points[next].x, truck.Position().y, points[next].y));
            const float side = local.x / std::max(glm::length(Vec2(local.x, local.z)), 1.0f);
            const std::string wanted = side > 0.05f ? "d" : side < -0.05f ? "a" : "";
            if (wanted != steering) {
                if (!steering.empty()) {
                    ReleaseKey(steering);
                }
                if (!wanted.empty()) {
                    HoldKey(wanted);
                }
                steering = wanted;
            }
            RunFrames(1);
        }
        ReleaseKey(pedal);
        if (!steering.empty()) {
            ReleaseKey(steering);
        }
        Stop();
    }

    /// Drives north (along +z) on the line through `start` at a walk, as a careful driver does with a rig that resists
    /// its wheels being turned: off the pedal above a walk and on it again below, a short touch of the steering when
    /// the truck's nose points off a spot some way ahead on the line, then a moment to see what it did. Stops when
    /// `until` holds.
    void KeepToLine(Vec2 start, std::string_view pedal, const std::function<bool()>& until,
                    double limitSeconds = 60.0) {
        constexpr float walk = 1.6f;  // m/s
        constexpr double touch = 0.1;
        constexpr double look = 0.3;
        SetHandbrake(false);
        bool isPressed = false;
        for (double waited = 0.0; !until();) {
            if (waited > limitSeconds) {
                throw Engine::Error("the truck did not keep to the line at x = {}", start.x);
            }
            const float speed = std::abs(Driven().GetForwardLinVel());
            if (const bool wanted = speed < (isPressed ? walk : walk * 0.75f); wanted != isPressed) {
                wanted ? HoldKey(pedal) : ReleaseKey(pedal);
                isPressed = wanted;
            }
            const Engine::Object& truck = Driven().Owner();
            const Vec3 ahead(start.x, truck.Position().y, std::max(truck.Position().z, start.y) + 12.0f);
            const Vec3 local = truck.InverseTransformPoint(ahead);
            const float side = local.x / std::max(glm::length(Vec2(local.x, local.z)), 1.0f);
            if (std::abs(side) > 0.02f) {
                HoldKey(side > 0.0f ? "d" : "a", touch);
                RunSeconds(look);
                waited += touch + look;
            } else {
                RunFrames(1);
                waited += Engine::Time::step;
            }
        }
        if (isPressed) {
            ReleaseKey(pedal);
        }
        Stop();
    }

    /// Holds the pedal for that long, then stops with the parking brake.
    void DriveFor(std::string_view pedal, double seconds) {
        SetHandbrake(false);
        HoldKey(pedal, seconds);
        Stop();
    }

    /// Holds the pedal until the condition holds, then lets the truck roll to rest.
    void DriveUntil(std::string_view pedal, std::string_view what, const std::function<bool()>& condition,
                    double limitSeconds = 20.0) {
        SetHandbrake(false);
        HoldKey(pedal);
        WaitUntil(what, condition, limitSeconds);
        ReleaseKey(pedal);
        Stop();
    }
    /// A station that the truck stops in may put its menu over the controls at once.
    void Stop() {
        if (CanTap("ParkingBreakBtn")) {
            SetHandbrake(true);
        }
        WaitUntil(
            "the truck stands", [] { return std::abs(Driven().GetForwardLinVel()) < 0.2f; }, 10.0);
    }

    /// A station or an open garage shows its menu when the truck stops in it, and offers it on the HUD's locator
    /// button again after it is closed.
    void OpenStationMenu(std::string_view menu) {
        RunSeconds(0.5);
        if (Menus().IsMenuShowing(menu)) {
            return;
        }
        WaitUntil("the station offers its menu",
                  [&] { return Gui::GameHud::Instance()->AvailableLocatorMenuName() == menu; });
        Tap("LocatorsMenusBtn");
        WaitUntil("the menu shows", [&] { return Menus().IsMenuShowing(menu); });
        RunSeconds(0.3);
    }

    /// Scrolls the add-on's card into view, as a player would, and taps its button.
    void TapCardAction(std::string_view addon) {
        const std::string control = fmt::format("{}/Action", addon);
        for (int drags = 0; drags < 6 && !CanTap(control); ++drags) {
            const Vec2 middle = PositionOf("List");
            Drag(middle, middle + Vec2(0.0f, 200.0f));
            RunSeconds(0.5);
        }
        Tap(control);
    }

    /// Backs the truck that stands before the yard's garage into it and fits the add-ons there.
    void FitInTheGarage(std::initializer_list<std::string_view> addons) {
        Level::Locator::Garage& garage = YardGarage();
        if (!garage.IsInside(Driven())) {
            // Far enough in for the whole truck to be under the roof when it has rolled to rest.
            DriveUntil("s", "the truck is in the garage",
                       [&] { return garage.Owner().InverseTransformPoint(Driven().Owner().Position()).z < 1.0f; });
        }
        OpenStationMenu("AddonsMenu");
        for (std::string_view addon : addons) {
            TapCardAction(addon);
        }
        Tap("CloseBtn");
        RunSeconds(1.0);
    }

    /// The angle between the bunk's heading and the cart's, in degrees, which loading a long load looks at.
    static float Misalignment(const TruckAddon& bunk, const TruckTrailer& cart) {
        return glm::degrees(std::acos(Engine::Clamp(glm::dot(bunk.Owner().Forward(), cart.Forward()), -1.0f, 1.0f)));
    }

    /// The colliders that the truck's chassis box overlaps, other than its own and the ground's.
    static std::vector<std::string> BodiesInside(const Truck& truck) {
        const Engine::Bounds& bounds = truck.ChassisLocalBounds();
        std::array<Engine::Collider*, 32> hits{};
        const Engine::QueryFilter filter{.layers = ~Engine::LayerMask::Named({"TerrainGround"})};
        std::vector<std::string> inside;
        // A little above the ground, so that the tyres' footprints do not count.
        const Vec3 middle = truck.Owner().TransformPoint(bounds.center) + Vec3(0.0f, 0.15f, 0.0f);
        for (Engine::Collider* hit :
             Engine::Physics::OverlapBox(middle, bounds.extents * 0.95f, truck.Owner().Rotation(), hits, filter)) {
            if (&hit->Owner().Root() != &truck.Owner().Root()) {
                inside.push_back(hit->Owner().Path());
            }
        }
        return inside;
    }

    /// Stands on free ground: upright, at rest after a while, and in nothing else.
    void ExpectOnFreeGround(const Truck& truck) {
        EXPECT_EQ(BodiesInside(truck), std::vector<std::string>{}) << truck.Owner().Name() << " landed inside";
        RunSeconds(2.0);
        EXPECT_GT(truck.Owner().Up().y, 0.95f) << "upright";
        EXPECT_LT(glm::length(truck.Chassis().Velocity()), 0.1f) << "and calm, not thrown out of anything";
        EXPECT_EQ(BodiesInside(truck), std::vector<std::string>{});
    }

    /// The loose bundles that a lost load left.
    static std::vector<ManualLogs*> HeapBundles() {
        std::vector<ManualLogs*> heap;
        std::ranges::copy_if(Engine::Scenes::FindComponents<ManualLogs>(), std::back_inserter(heap),
                             [](const ManualLogs* bundle) { return bundle->IsHeap(); });
        return heap;
    }

    struct LongLoad {
        TruckAddon* bunk = nullptr;
        Engine::Ref<TruckTrailer> cart;
        Engine::Ref<Logs> load;
    };

    /// The kraz255 stands in the row before the yard's garage, facing up the yard. It backs out of the row and turns
    /// into the garage for its cart, which leaves it heading for the log station's side of the yard. At the station it
    /// is refused while the cart trails off to the side, and loads a few metres on, once straight.
    void TakeALongLoad(LongLoad& rig) {
        Truck& kraz = Driven();
        ASSERT_EQ(kraz.Owner().Name(), "kraz255");
        StartEngine();
        Level::Locator::Garage& garage = YardGarage();
        SteerAlong({XZ(kraz.Owner().Position()) + Vec2(0.0f, -14.0f)}, "s", 1.0f);
        SteerAlong({XZ(garage.Owner().Position())}, "w", 2.5f);
        FitInTheGarage({"kraz_cart", "trailer_cart"});
        const Engine::Ref<TruckTrailer> cart = kraz.GetActiveTrailer();
        ASSERT_TRUE(cart);
        TruckAddon* bunk = Placed(kraz, "kraz_cart");
        ASSERT_NE(bunk, nullptr);
        ShootFrom(kraz, "long_load_rig", {-9.0f, 6.0f, -6.0f}, {0.0f, 1.0f, -4.0f});

        auto& station = Station<Level::Locator::LogStation>(Level::Locator::Type::LogStation, "LogStation");
        const Vec2 lane = XZ(station.Owner().Position());
        // Out of the garage and round to the lane. The driver stops short, backs off towards the garage and pulls
        // round hard into the lane: the truck's nose is under the gantry while the cart still trails off to the side.
        SteerAlong({{-78.0f, -69.0f}, {-81.5f, -67.0f}, {-83.5f, -64.0f}, lane + Vec2(0.0f, -11.0f)}, "w");
        SetHandbrake(false);
        HoldKey("a");
        HoldKey("s", 6.0);
        ReleaseKey("a");
        Stop();
        SteerAlong({lane}, "w", 1.5f, [&] { return station.IsInside(kraz); });
        RunSeconds(1.0);
        // The station tries to load as soon as the truck stands in it, and refuses: the load would lie across a bend.
        EXPECT_GE(Misalignment(*bunk, *cart), 11.46f);
        EXPECT_FALSE(bunk->IsHasPlacedLog());
        EXPECT_FALSE(cart->Addon().IsHasPlacedLog());
        EXPECT_TRUE(SeesText(Vek::Services::Localize("game_need_to_position")));
        ShootFrom(kraz, "long_load_refused", {9.0f, 9.0f, -4.0f}, {0.0f, 1.0f, -5.0f});

        // A few metres straight on, still in the lane, the cart falls in line; the station's menu then loads.
        SetHandbrake(false);
        HoldKey("w", 4.0);
        Stop();
        ASSERT_TRUE(station.IsInside(kraz));
        ASSERT_LT(Misalignment(*bunk, *cart), 11.45f);
        OpenStationMenu("LogStationMenu");
        EXPECT_EQ(Menus().GetMenuHandler<Gui::LogStationMenuHandler>("LogStationMenu")->CurrentAddon(), bunk);
        Tap("LogStationMenu/LongBtn");
        Tap("LogStationMenu/LoadBtn");
        ASSERT_EQ(bunk->PlacedLogsType(), LogsType::LONG);
        const Engine::Ref<Logs> load = bunk->PlacedLogs();
        ASSERT_TRUE(load);
        EXPECT_TRUE(load->Owner().IsActiveInTree());
        Tap("LogStationMenu/CloseBtn");
        RunSeconds(1.0);
        EXPECT_EQ(bunk->PlacedLogsType(), LogsType::LONG) << "the load rides across bunk and cart";
        const Vec3 loadAt = load->Owner().Position();
        EXPECT_LT(glm::distance(bunk->Owner().InverseTransformPoint(loadAt).x, 0.0f), 0.3f);
        ShootFrom(kraz, "long_load_loaded", {9.0f, 9.0f, -4.0f}, {0.0f, 1.0f, -5.0f});
        rig = {bunk, cart, load};
    }

    static void ShootFrom(const Truck& truck, std::string_view name, Vec3 from, Vec3 at = {0.0f, 1.0f, -3.0f}) {
        ShootAt(name, truck.Owner().TransformPoint(from), truck.Owner().TransformPoint(at));
    }
    /// From a place in the world, upright whatever the truck does.
    static void ShootAt(std::string_view name, Vec3 from, Vec3 at) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(from);
        eye.LookAt(at);
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 55.0f;
        camera.order = 1;
        Screenshot(name);
        eye.Destroy();
    }
};

TEST_F(LoadedRigs, ARecalledOrRecoveredLoadedRigLandsOnFreeGroundAndLeavesItsLoadAsTheRulesSay) {
    // The uaz469 stands in the row of trucks in front of the yard's garage; it backs in and takes its loaded trailer.
    ChangeTo("uaz469");
    Truck& uaz = Driven();
    StartEngine();
    FitInTheGarage({"trailer_uaz_loaded"});
    // A fitted trailer is made for the truck, and goes with its slot.
    Engine::Ref<TruckTrailer> trailer = uaz.GetActiveTrailer();
    ASSERT_TRUE(trailer);
    ASSERT_TRUE(trailer->Addon().IsEmbeddedLogs());
    ASSERT_EQ(trailer->Addon().PlacedLogsType(), LogsType::SHORT);
    // Out of the garage and a little way up the yard, past the row.
    DriveFor("w", 4.0);
    ASSERT_FALSE(YardGarage().IsInside(uaz));

    // A recovery takes the trailer off and puts the truck across the garage, clear of everything there.
    PressKey("m");
    WaitUntil("the map shows", [] { return Menus().IsMenuShowing("MapMenu"); });
    Tap("RecoverBtn");
    WaitUntil("it asks", [] { return CanTap("MessageMenu/OkButton"); });
    Tap("MessageMenu/OkButton");
    WaitUntil("the map closes", [] { return !Menus().IsMenuShowing("MapMenu"); });
    WaitUntil(
        "the truck is in the garage", [&] { return YardGarage().IsInside(uaz); }, 2.0);
    EXPECT_EQ(uaz.GetActiveTrailer(), nullptr);
    EXPECT_EQ(Placed(uaz, "trailer_uaz_loaded"), nullptr) << "the trailer went back into its slot";
    RunFrames();
    EXPECT_FALSE(trailer) << "and is gone from the level";
    ExpectOnFreeGround(uaz);
    if (Menus().IsMenuShowing("AddonsMenu")) {
        Tap("CloseBtn");  // The garage offers its add-ons to a truck that stands in it.
    }
    ShootFrom(uaz, "rig_recovered", {-8.0f, 7.0f, -10.0f}, {0.0f, 0.5f, 0.0f});

    // Fitted again, the rig drives off; the player takes another truck and calls the uaz469 back to it.
    FitInTheGarage({"trailer_uaz_loaded"});
    trailer = uaz.GetActiveTrailer();
    ASSERT_TRUE(trailer);
    StartEngine();
    DriveFor("w", 4.0);
    const Vec3 trailerAt = trailer->Owner().Position();
    Truck& zil = Model("zil130");
    TapTruckOnMap("zil130");  // Not recallable: the tap takes it at once.
    WaitUntil("the zil130 is driven", [&] { return &Driven() == &zil; });
    RunSeconds(0.5);

    TapTruckOnMap("uaz469");
    WaitUntil("the recall prompt shows", [] { return CanTap("MessageMenu/OkButton"); });
    Tap("MessageMenu/OkButton");
    WaitUntil("the uaz469 is recalled", [&] { return &Driven() == &uaz; });
    EXPECT_LT(glm::distance(uaz.Owner().Position(), zil.Owner().Position()), 12.0f) << "beside the zil130";
    // A trailer with logs of its own is left standing, still loaded; the truck comes alone.
    EXPECT_EQ(uaz.GetActiveTrailer(), nullptr);
    ASSERT_TRUE(trailer);
    EXPECT_TRUE(trailer->Owner().IsActiveInTree());
    EXPECT_EQ(trailer->TowingTruck(), nullptr);
    EXPECT_FALSE(trailer->IsAttachedToTruck());
    EXPECT_LT(glm::distance(trailer->Owner().Position(), trailerAt), 0.3f) << "where it stood, not dragged along";
    EXPECT_EQ(trailer->Addon().PlacedLogsType(), LogsType::SHORT);
    EXPECT_EQ(std::ranges::count(TrailersManager::Instance()->Trailers(), trailer), 1) << "it stands free in the level";
    ExpectOnFreeGround(uaz);
    ExpectOnFreeGround(zil);
    ShootFrom(zil, "rig_recalled", {-4.0f, 8.0f, -14.0f}, {0.0f, 0.0f, 2.0f});
}

TEST_F(LoadedRigs, ALongLoadAcrossTheKrazAndItsCartIsRefusedWhileJackKnifedLoadsStraightAndGoesWithARecovery) {
    LongLoad rig;
    ASSERT_NO_FATAL_FAILURE(TakeALongLoad(rig));
    Truck& kraz = Driven();
    TruckAddon* bunk = rig.bunk;
    const Engine::Ref<TruckTrailer>& cart = rig.cart;
    const Engine::Ref<Logs>& load = rig.load;
    Level::Locator::Garage& garage = YardGarage();

    // The loaded rig crawls at a walk and keeps level on the yard, and a cart is never simply let go, so the player
    // sends the rig to the garage from the map. The cart goes back into its slot where the rig stands, and the load
    // goes with it rather than spilling: the recovery drops the load before the cart lets go of it. The truck alone
    // goes to the garage, on free ground.
    PressKey("m");
    WaitUntil("the map shows", [] { return Menus().IsMenuShowing("MapMenu"); });
    Tap("RecoverBtn");
    WaitUntil("it asks", [] { return CanTap("MessageMenu/OkButton"); });
    EXPECT_TRUE(SeesText(Vek::Services::Localize("game_rescue_load_warning"))) << "the prompt warns of the load";
    const Vec3 from = kraz.Owner().Position();
    Tap("MessageMenu/OkButton");
    WaitUntil("the map closes", [] { return !Menus().IsMenuShowing("MapMenu"); });
    RunFrames();
    EXPECT_FALSE(cart) << "the cart went back into its slot";
    // The view jumps with the truck: from the first frame of play after the map, the camera keeps its usual distance
    // of about ten metres, rather than closing in from where the truck was.
    ASSERT_GT(glm::distance(kraz.Owner().Position(), from), 20.0f) << "a recovery from far enough to see a sweep";
    float nearestView = std::numeric_limits<float>::max();
    float farthestView = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const float view = glm::distance(Engine::Camera::Main()->Owner().Position(), kraz.Owner().Position());
        nearestView = std::min(nearestView, view);
        farthestView = std::max(farthestView, view);
        RunFrames();
    }
    EXPECT_LT(farthestView, 12.0f) << "the camera was left behind";
    EXPECT_LT(farthestView - nearestView, 1.0f) << "the camera swept after the truck";
    EXPECT_FALSE(bunk->IsHasPlacedLog());
    EXPECT_FALSE(load && load->Owner().IsActiveInTree());
    EXPECT_EQ(HeapBundles(), std::vector<ManualLogs*>{}) << "no heap of loose logs";
    WaitUntil(
        "the truck is in the garage", [&] { return garage.IsInside(kraz); }, 2.0);
    ExpectOnFreeGround(kraz);
    if (Menus().IsMenuShowing("AddonsMenu")) {
        Tap("CloseBtn");  // The garage offers its add-ons to a truck that stands in it.
    }
    ShootFrom(kraz, "long_load_recovered", {-8.0f, 7.0f, -10.0f}, {0.0f, 0.5f, 0.0f});
}

TEST_F(LoadedRigs, ALongLoadTippedOverOnTheRampIsLostOnceAsAHeapOfLooseBundlesThatTheLevelKeeps) {
    LongLoad rig;
    ASSERT_NO_FATAL_FAILURE(TakeALongLoad(rig));
    ASSERT_EQ(HeapBundles(), std::vector<ManualLogs*>{});
    const Engine::Object* ramp = Engine::Scenes::FindObject("TiltRamp");
    ASSERT_NE(ramp, nullptr);

    // On out of the lane and north past the scavenge pile, the right-hand wheels in line with the ramp's foot, and up
    // it at a walk. The rig leans further with every metre until it goes over onto its left side, and the load with it.
    const std::string lost = Vek::Services::Localize("game_load_lost");
    std::set<const Gui::GameNotification*> warnings;
    const auto countWarnings = [&] {
        for (const Engine::Ref<Gui::GameNotification>& toast : Gui::GameNotificationsManager::Instance()->Playing()) {
            if (toast && toast->Data() && toast->Data()->Text == lost) {
                warnings.insert(toast.Get());
            }
        }
    };
    bool isShot = false;
    float topSpeed = 0.0f;
    const Vec2 line = XZ(ramp->Position()) - Vec2(1.08f, 0.0f);  // Half the kraz255's track.
    KeepToLine(line, "w", [&] {
        countWarnings();
        topSpeed = std::max(topSpeed, std::abs(Driven().GetForwardLinVel()));
        if (!isShot && Driven().Owner().Up().y < 0.7f) {
            isShot = true;
            ShootAt("load_tipping", ramp->TransformPoint({-14.0f, 4.0f, 2.0f}),
                    ramp->TransformPoint({-1.0f, 1.5f, 6.0f}));
        }
        return !rig.bunk->IsHasPlacedLog();
    });
    EXPECT_TRUE(isShot);
    EXPECT_LT(topSpeed, 2.5f) << "over it at a walk";
    EXPECT_FALSE(rig.load && rig.load->Owner().IsActiveInTree()) << "the load is gone from the bunk";
    EXPECT_FALSE(rig.cart->Addon().IsHasPlacedLog());
    EXPECT_LT(Driven().Owner().Up().y, Logs::tippedUp) << "the rig went over";

    // Its two bundles lie loose by the rig, marked as a heap, and come to rest on the ground.
    std::vector<ManualLogs*> heap = HeapBundles();
    ASSERT_EQ(heap.size(), 2u);
    for (double waited = 0.0; waited < 6.0; waited += 0.5) {
        RunSeconds(0.5);
        countWarnings();
    }
    EXPECT_EQ(warnings.size(), 1u) << "the loss is told once";
    heap = HeapBundles();
    ASSERT_EQ(heap.size(), 2u);
    std::vector<Vec3> lying;
    for (const ManualLogs* bundle : heap) {
        EXPECT_EQ(bundle->GetLogsType(), LogsType::LONG);
        EXPECT_LT(glm::length(bundle->Body()->Velocity()), 0.05f) << "at rest";
        EXPECT_FALSE(bundle->Body()->IsKinematic());
        EXPECT_LT(glm::distance(XZ(bundle->Owner().Position()), XZ(Driven().Owner().Position())), 12.0f)
            << "beside the rig";
        const auto ground = Engine::Physics::Raycast(Engine::Ray{bundle->Owner().Position(), Vec3(0.0f, -1.0f, 0.0f)},
                                                     5.0f, {.layers = Engine::LayerMask::Named({"TerrainGround"})});
        ASSERT_TRUE(ground);
        EXPECT_LT(ground->distance, 1.5f) << "on the ground, not hung in the air";
        lying.push_back(bundle->Owner().Position());
    }
    const Vec3 middle = (lying[0] + lying[1]) * 0.5f;
    ShootAt("load_heap", middle + Vec3(-4.0f, 11.0f, -5.0f), middle);

    // The level keeps the heap: after a save and a new start the bundles lie where they were, still a heap.
    Relaunch("game_proving");
    heap = HeapBundles();
    ASSERT_EQ(heap.size(), 2u) << "the heap is still there";
    for (const ManualLogs* bundle : heap) {
        EXPECT_EQ(bundle->GetLogsType(), LogsType::LONG);
        EXPECT_TRUE(std::ranges::any_of(lying, [&](Vec3 was) {
            return glm::distance(was, bundle->Owner().Position()) < 0.1f;
        })) << "where it lay";
    }
    RunSeconds(1.0);
    EXPECT_EQ(HeapBundles().size(), 2u);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
