// A hard game on the proving ground: no log station, so the player orders bundles at the kiosk, whose menu opens by
// itself, and loads them with the truck's own crane.
#include <ranges>

#include "bake/level/routes.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/fuel_station.h"
#include "levels/locators/log_station.h"
#include "levels/locators/manual_logs_manager.h"
#include "play/crane_play.h"
#include "progress/achievements_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec3;
using Physics::Trucks::LogsType;
using Physics::Trucks::ManualLogs;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;

class HardGame : public Testing::CranePlay {
protected:
    /// The short bundles that lie within 4 m of the point.
    static std::vector<ManualLogs*> ShortBundlesNear(const Vec3& point) {
        std::vector<ManualLogs*> near;
        for (const auto& bundle : ManualLogsManager::Instance()->Logs()) {
            if (bundle && bundle->Owner().IsActiveInTree() && bundle->GetLogsType() == LogsType::SHORT &&
                glm::distance(bundle->Owner().Position(), point) <= 4.0f) {
                near.push_back(bundle.Get());
            }
        }
        return near;
    }
};

TEST_F(HardGame, BundlesOrderedAtTheKioskAreLoadedWithTheTrucksOwnCrane) {
    LaunchHard();
    for (const auto* station :
         Locator::LocatorsOf<Locator::LogStation>(LevelManager::Instance()->Locators(), Locator::Type::LogStation)) {
        EXPECT_FALSE(station->Owner().IsActiveInTree()) << "a hard game has no log station";
    }
    // The six-wheeler with the full crane that waits by the yard's bundles, given a log bunk as a garage would.
    Truck& truck = TruckAt({-47.0f, -44.0f});
    TruckAddon& bunk = Fit(truck, "zil_carriage");
    const Crane& crane = CraneOf(truck);

    // Along the kiosk's lane, on the side of its rack, until the crane stands level with the rack.
    auto& kiosk = Find<Locator::AttachedLogKiosk>();
    const Engine::Object& bay = kiosk.Owner();
    LineUp(bay, {16.0f, 0.0f, -3.75f}, -90.0f, truck);
    const auto craneAlong = [&] { return bay.InverseTransformPoint(crane.Arm1()->Owner().Position()).x; };
    HoldKey("w");
    WaitUntil(
        "the crane comes level with the rack", [&] { return craneAlong() < 2.0f; }, 30.0);
    ReleaseKey("w");
    HoldKey("s");
    WaitUntil("the truck stops", [&] { return std::abs(truck.GetForwardLinVel()) < 0.2f; });
    ReleaseKey("s");
    WaitUntil("the kiosk's menu opens by itself", [] { return Menus().IsMenuShowing("LogKioskMenu"); });
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(1.0);
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(2.0);
    const Vec3 rack = kiosk.Spawner()->Position();
    ASSERT_EQ(ShortBundlesNear(rack).size(), 4u);
    const std::vector<ManualLogs*> ordered = ShortBundlesNear(rack);
    Tap("LogKioskMenu/CloseBtn");

    OpenCraneFromRing("CRANE");
    RunSeconds(1.0);
    // The topmost bundle of the rack first, each time, to the lowest free spot on the bunk. The jaws may take a
    // bundle and the one on it together.
    const auto onRack = [&] {
        std::vector<ManualLogs*> left;
        for (ManualLogs* bundle : ordered) {
            const Vec3 at = bay.InverseTransformPoint(bundle->Owner().Position());
            if (std::abs(at.z - kiosk.Spawner()->LocalPosition().z) < 1.2f && at.y < 3.5f) {
                left.push_back(bundle);
            }
        }
        return left;
    };
    const auto isTaken = [&](const Vec3& spot) {
        return std::ranges::any_of(ordered, [&](const ManualLogs* bundle) {
            return glm::distance(truck.Owner().InverseTransformPoint(bundle->Owner().Position()), spot) < 0.4f;
        });
    };
    for (int carry = 0; carry < 4 && !onRack().empty(); ++carry) {
        const std::vector<ManualLogs*> left = onRack();
        ManualLogs& top =
            **std::ranges::max_element(left, {}, [](const ManualLogs* each) { return each->Owner().Position().y; });
        const auto spot = std::ranges::find_if(bunkSpots, [&](const Vec3& each) { return !isTaken(each); });
        ASSERT_NE(spot, bunkSpots.end());
        CarryBundle(truck, crane, top, *spot, 1.0f);
    }
    EXPECT_TRUE(onRack().empty());
    RunSeconds(1.0);
    for (const ManualLogs* bundle : ordered) {
        EXPECT_EQ(bundle->GetLoadStatusInfo().status, ManualLogs::Status::READY_TO_LOAD) << bundle->Owner().Path();
    }
    Tap("ManualLogsButton");
    RunFrames(2);
    EXPECT_TRUE(bunk.IsHasPlacedLog());
    EXPECT_EQ(bunk.PlacedLogsType(), LogsType::SHORT);
}

// A station counts a truck by the colliders of its own body: a crane swung out of the trigger and back, whose links
// are bodies of their own, neither takes the truck out nor brings it in again.
TEST_F(HardGame, ACraneSwungOutOfAStationLeavesItsTruckInside) {
    Launch("game_proving");
    Truck& truck = TruckAt({-47.0f, -44.0f});
    LineUp(truck.Owner(), {}, 0.0f, truck);
    Engine::Object& station = Spawn(R"({"FuelStation": {}, "BoxCollider": {"size": [5, 3.5, 12], "center": [0, 1.75, 0],
                                        "isTrigger": true}})",
                                    {.position = truck.Owner().Position(), .rotation = truck.Owner().Rotation()});
    RunSeconds(0.5);
    const auto& fuel = *station.Get<Locator::FuelStation>();
    ASSERT_TRUE(fuel.IsInside(truck));
    const Crane& crane = CraneOf(truck);
    OpenCraneFromRing("CRANE");
    TurnBaseTo(crane, 90.0f);
    ReachTo(crane, 4.2f, 0.5f);
    EXPECT_GT(std::abs(truck.Owner().InverseTransformPoint(crane.Grappler()->Owner().Position()).x), 3.5f)
        << "the jaws hang outside the trigger";
    EXPECT_TRUE(fuel.IsInside(truck));
    ReachTo(crane, 1.5f, 2.0f);
    TurnBaseTo(crane, 0.0f);
    EXPECT_TRUE(fuel.IsInside(truck));
    EXPECT_EQ(fuel.TrucksInside().size(), 1u);
}

}  // namespace
}  // namespace Korvane::Level

namespace Korvane::Level {
namespace {

// A hard game of the plains as a player wins it: the six-wheeler chosen for the first slot fits a log bunk and its
// crane at the depot's garage, drives on through into the kiosk's lane behind it, orders bundles there and loads them
// with the crane, leaves the crane at the garage again and takes the load to a mill; twice, once for each mill. Each
// station's menu opens by itself when the truck stops at it.
class HardPlains : public Testing::CranePlay {
protected:
    static constexpr float laneLine = -166.0f;  ///< Where the kiosk's lane runs on from the garage's bay, along z.

    static float Facing(const Truck& truck) {
        const Vec3 forward = truck.Owner().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    static TruckAddon* PlacedOn(const Truck& truck, std::string_view name) {
        for (const auto& addon : truck.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == name) {
                return addon.Get();
            }
        }
        return nullptr;
    }
    static bool IsShowing(std::string_view menu) { return Menus().IsMenuShowing(menu); }

    /// Drives a truck that faces along -z on down the kiosk's lane with the throttle held, steering back onto its
    /// line as a driver does, until `until` holds; then brakes to a stop, and off the brake as soon as it stands,
    /// before the gearbox takes the held pedal for reverse.
    void CreepDownTheLane(const Truck& truck, const std::function<bool()>& until) {
        for (int frame = 0; !until(); ++frame) {
            if (frame * frameSeconds > 30.0) {
                throw Engine::Error("did not get down the lane: stopped at ({:.1f}, {:.1f})",
                                    truck.Owner().Position().x, truck.Owner().Position().z);
            }
            const float wanted = Engine::Clamp(3.0f * (truck.Owner().Position().x - laneLine), -10.0f, 10.0f);
            const float skew = Engine::DeltaAngle(180.0f, Facing(truck));
            Drive(Engine::Clamp((wanted - skew) / 20.0f, -1.0f, 1.0f), 1.0f, 0.0f);
            RunFrames(1);
        }
        for (int frame = 0; frame * frameSeconds < 10.0 && truck.GetForwardLinVel() > 0.05f; ++frame) {
            Drive(0.0f, 0.0f, 1.0f);
            RunFrames(1);
        }
        Drive(0.0f, 0.0f, 0.0f);
    }

    /// Backs straight up until `until` holds, and stops.
    void BackUntil(const Truck& truck, std::string_view what, const std::function<bool()>& until) {
        Drive(0.0f, 0.0f, 1.0f);
        WaitUntil(what, until, 30.0);
        Drive(0.0f, 1.0f, 0.0f);
        WaitUntil(fmt::format("the truck stops once {}", what), [&] { return truck.GetForwardLinVel() > -0.05f; });
        Drive(0.0f, 0.0f, 0.0f);
    }

    /// From the truck standing in the garage's bay with its add-ons menu open: fits the crane, and the log bunk if it
    /// has none; on into the kiosk's lane, four short bundles ordered through its menu and laid on the bunk with the
    /// crane, and loaded; back into the bay, where the crane comes off again through the add-ons menu.
    TruckAddon& LoadAtTheKiosk(Truck& truck) {
        if (!PlacedOn(truck, "zil_carriage")) {
            Tap("zil_carriage/Action");
            WaitUntil("the bunk is on", [&] { return PlacedOn(truck, "zil_carriage") != nullptr; });
        }
        Tap("crane_support/Action");
        WaitUntil("the crane is on", [&] { return PlacedOn(truck, "crane_support") != nullptr; });
        TruckAddon& bunk = *PlacedOn(truck, "zil_carriage");
        Tap("AddonsMenu/CloseBtn");

        // A few metres back for room to straighten up, then on through the bay and down the lane until the crane
        // is level with the rack. The kiosk's menu opens once the truck stands.
        auto& kiosk = Find<Locator::AttachedLogKiosk>();
        const Engine::Object& bay = kiosk.Owner();
        const Crane& crane = CraneOf(truck);
        BackUntil(truck, "the truck has backed up", [&] { return truck.Owner().Position().z > -166.0f; });
        const auto craneAlong = [&] { return bay.InverseTransformPoint(crane.Arm1()->Owner().Position()).x; };
        CreepDownTheLane(truck, [&] { return craneAlong() < 2.8f; });
        // Short of the rack, on a little more at once, before the kiosk takes the stop for the end of the drive.
        if (craneAlong() > -0.1f) {
            CreepDownTheLane(truck, [&] { return craneAlong() < -0.1f; });
        }
        Tap("ParkingBreakBtn");
        EXPECT_TRUE(kiosk.IsInside(truck));
        WaitUntil("the kiosk's menu opens by itself", [] { return IsShowing("LogKioskMenu"); });
        Tap("LogKioskMenu/SpawnBtn");
        RunSeconds(1.0);
        Tap("LogKioskMenu/SpawnBtn");
        RunSeconds(2.0);
        const Vec3 rack = kiosk.Spawner()->Position();
        std::vector<ManualLogs*> ordered;
        for (const auto& bundle : ManualLogsManager::Instance()->Logs()) {
            if (bundle && bundle->Owner().IsActiveInTree() && glm::distance(bundle->Owner().Position(), rack) <= 4.0f) {
                ordered.push_back(bundle.Get());
            }
        }
        EXPECT_EQ(ordered.size(), 4u);
        Tap("LogKioskMenu/CloseBtn");

        // The crane's stabilisers go down first. Then the topmost bundle of the rack first, each time, to the lowest
        // free spot on the bunk. The spots lie a little behind the bunk's middle, clear of its headboard, with each
        // end well inside its area, and each layer is laid from the side away from the rack: opening the jaws beside
        // a laid bundle pushes it outwards, and the truck still leans towards the rack as the crane lifts the next
        // one off it, so a bundle pushed out on the rack's side would slide off the bunk.
        OpenCraneFromRing("CRANE");
        PressKey("x");
        PressKey("z");
        RunSeconds(1.0);
        const Vec3 onBunk = truck.Owner().InverseTransformPoint(bunk.Owner().Position());
        const std::array<Vec3, 4> spots{{onBunk + Vec3(0.55f, 0.75f, -0.1f), onBunk + Vec3(-0.55f, 0.75f, -0.1f),
                                         onBunk + Vec3(0.55f, 1.47f, -0.1f), onBunk + Vec3(-0.55f, 1.47f, -0.1f)}};
        const auto onRack = [&] {
            std::vector<ManualLogs*> left;
            for (ManualLogs* bundle : ordered) {
                const Vec3 at = bay.InverseTransformPoint(bundle->Owner().Position());
                if (std::abs(at.z - kiosk.Spawner()->LocalPosition().z) < 1.2f && at.y < 3.5f) {
                    left.push_back(bundle);
                }
            }
            return left;
        };
        // Opening the jaws at a spot pushes the bundle beside it a little aside, so a spot is taken while a bundle
        // lies within half the spacing of two abreast.
        const auto isTaken = [&](const Vec3& spot) {
            return std::ranges::any_of(ordered, [&](const ManualLogs* bundle) {
                return glm::distance(truck.Owner().InverseTransformPoint(bundle->Owner().Position()), spot) < 0.55f;
            });
        };
        for (int carry = 0; carry < 4 && !onRack().empty(); ++carry) {
            const std::vector<ManualLogs*> left = onRack();
            ManualLogs& top =
                **std::ranges::max_element(left, {}, [](const ManualLogs* each) { return each->Owner().Position().y; });
            const auto spot = std::ranges::find_if(spots, [&](const Vec3& each) { return !isTaken(each); });
            if (spot == spots.end()) {
                ADD_FAILURE() << "the bunk has no free spot";
                break;
            }
            // A bundle that lies on another is gripped higher, where the jaws' tips close above the one beneath:
            // taken together, the lower one would hang by the tips alone and could swing out over the bunk's side.
            const bool isOnAnother = std::ranges::any_of(left, [&](const ManualLogs* each) {
                return each != &top && each->Owner().Position().y < top.Owner().Position().y &&
                       glm::distance(XZ(each->Owner().Position()), XZ(top.Owner().Position())) < 0.5f;
            });
            CarryBundle(truck, crane, top, *spot, isOnAnother ? 1.15f : 1.0f);
        }
        EXPECT_TRUE(onRack().empty());
        RunSeconds(1.0);
        Tap("ManualLogsButton");
        WaitUntil("the bundles are loaded", [&] { return bunk.IsHasPlacedLog(); });
        EXPECT_EQ(bunk.PlacedLogsType(), LogsType::SHORT);
        PressKey("y");
        PressKey("z");
        PressKey("x");
        RunSeconds(3.0);
        Tap("CraneMenu/FinishBtn");
        WaitUntil("the crane menu closes", [] { return !IsCraneMenuShowing(); });

        // Straight back into the bay, whose add-ons menu opens by itself again.
        Tap("ParkingBreakBtn");
        BackUntil(truck, "the truck is back in the garage", [&] { return truck.Owner().Position().z > -175.0f; });
        WaitUntil("the add-ons show", [] { return IsShowing("AddonsMenu"); });
        Tap("crane_support/Action");
        WaitUntil("the crane is off", [&] { return PlacedOn(truck, "crane_support") == nullptr; });
        EXPECT_TRUE(bunk.IsHasPlacedLog()) << "the load stays on the bunk";
        Tap("AddonsMenu/CloseBtn");
        return bunk;
    }

    /// Out of the garage's bay backwards, round onto the yard's road and along the safe road to the north mill.
    void DriveToTheNorthMill(const Truck& truck) {
        BackUntil(truck, "the truck is out in the yard", [&] { return truck.Owner().Position().z > -156.0f; });
        const std::array<Engine::Vec2, 3> toRoad{{{-168.0f, -160.0f}, {-173.0f, -162.0f}, {-178.0f, -162.0f}}};
        DriveThrough(truck.Owner(), toRoad, 3.0f);
        DriveAlong(truck.Owner(), "to_logs", 4.0f);
        DriveAlong(truck.Owner(), "safe", 7.0f, 300.0);
    }

    /// Stopped in a mill: its menu opens by itself, and its button unloads the truck.
    void UnloadThroughTheMenu(const TruckAddon& bunk, int mill, bool isByButton = false) {
        if (isByButton) {
            RunSeconds(1.0);
            Tap("LocatorsMenusBtn");
        }
        WaitUntil("the mill's menu opens", [] { return IsShowing("LumberMillMenu"); });
        Tap("LumberMillMenu/UnloadBtn");
        WaitUntil("the mill has the logs",
                  [&] { return Level().MainObjectives().GetSubObjective(mill, 0).IsCompleted(); });
        EXPECT_FALSE(bunk.IsHasPlacedLog());
    }

    /// Along a road of the level from the point of it nearest the truck to its end, or with `isBack` back to its
    /// start.
    void DriveOn(const Truck& truck, std::string_view road, float metresASecond, double limitSeconds,
                 bool isBack = false) {
        const auto routes = Bake::Levels::Routes::Load(Engine::Scenes::Active().Name());
        std::vector<Engine::Vec2> points;
        for (const Vec3& point : routes.roads.at(std::string(road)).points) {
            points.emplace_back(point.x, point.z);
        }
        if (isBack) {
            std::ranges::reverse(points);
        }
        const Engine::Vec2 at = XZ(truck.Owner().Position());
        const auto nearest =
            std::ranges::min_element(points, {}, [&](const Engine::Vec2& point) { return glm::distance(point, at); });
        DriveThrough(truck.Owner(), std::span(nearest, points.end()), metresASecond, limitSeconds);
    }

    /// On at a walk at full lock, `side` -1 to the left and 1 to the right, until the truck faces `heading` degrees
    /// (0 along z, 90 along x), as a driver turns round in a yard.
    void TurnUntilFacing(const Truck& truck, float side, float heading, bool isBackwards = false) {
        for (int frame = 0; std::abs(Engine::DeltaAngle(Facing(truck), heading)) > 4.0f; ++frame) {
            if (frame * frameSeconds > 30.0) {
                throw Engine::Error("did not come round to {} degrees", heading);
            }
            Drive(side, isBackwards ? 0.0f : 1.0f, isBackwards ? 1.0f : 0.0f);
            RunFrames(1);
        }
        if (isBackwards) {
            Drive(0.0f, 1.0f, 0.0f);
            WaitUntil("the truck stops", [&] { return truck.GetForwardLinVel() > -0.05f; });
        }
        Drive(0.0f, 0.0f, 0.0f);
    }
};

TEST_F(HardPlains, TheSixWheelerLoadsAtTheKioskThroughTheStationMenusAndFinishesTheMap) {
    ReachMainMenuReadyToPlay();
    Tap("FreeGameBtn");
    Tap("ChooseLevelBtn");
    Tap("LevelChooseMenu/Panel/List/Viewport/Content/level_plains");
    Tap("TruckSlot1");
    Tap("kraz255");
    Tap("StartBtn");
    Tap("Hard/PlayBtn");
    WaitForScene("level_plains");
    WaitUntil("the trucks stand", [] { return Physics::Trucks::TrucksManager::Instance()->ActiveTruck() != nullptr; });
    ASSERT_TRUE(Level().IsHard());
    Truck& truck = Driven();
    ASSERT_EQ(truck.Owner().Name(), "kraz255");
    // The slot's log bunk is left for the garage.
    if (TruckAddon* fitted = PlacedOn(truck, "zil_carriage")) {
        truck.AddonsManager().RemoveAddonFromSlot(*fitted, true);
    }
    RunSeconds(1.0);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    Tap("ParkingBreakBtn");

    // Across the yard into the garage's bay, whose add-ons menu opens by itself.
    const std::array<Engine::Vec2, 8> intoGarage{{{-153.0f, -161.0f},
                                                  {-157.0f, -160.0f},
                                                  {-160.0f, -159.5f},
                                                  {-162.5f, -160.5f},
                                                  {-164.1f, -162.5f},
                                                  {-164.5f, -165.0f},
                                                  {-164.5f, -168.0f},
                                                  {-164.5f, -172.0f}}};
    DriveThrough(truck.Owner(), intoGarage, 2.0f);
    WaitUntil("the add-ons show", [] { return IsShowing("AddonsMenu"); });
    TruckAddon& bunk = LoadAtTheKiosk(truck);
    DriveToTheNorthMill(truck);
    UnloadThroughTheMenu(bunk, 0);
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());
    Tap("LumberMillMenu/CloseBtn");
    Screenshot("hard-plains-north-mill");

    // On to the forest's yard, whose log station a hard game does not have, round in it with a turn and a back,
    // and all the way back to the depot's garage for a second load, in all-wheel drive since the way back is rutted.
    DriveAlong(truck.Owner(), "forest", 4.0f);
    TurnUntilFacing(truck, -1.0f, 100.0f);
    TurnUntilFacing(truck, 1.0f, 0.0f, true);
    if (!Control().IsAllWheelDrive()) {
        Tap("AllWheelsBtn");
    }
    DriveOn(truck, "forest", 4.0f, 60.0, true);
    DriveOn(truck, "safe", 7.0f, 300.0, true);
    // Round wide through the yard, so that the truck is straight before it reaches the garage's door.
    const std::array<Engine::Vec2, 6> backToGarage{{{-184.0f, -161.0f},
                                                    {-178.0f, -158.5f},
                                                    {-173.0f, -157.0f},
                                                    {-169.0f, -158.5f},
                                                    {-166.8f, -161.0f},
                                                    {-166.0f, -164.0f}}};
    DriveThrough(truck.Owner(), backToGarage, 2.0f);
    CreepDownTheLane(truck, [&] { return truck.Owner().Position().z < -172.0f; });
    WaitUntil("the add-ons show", [] { return IsShowing("AddonsMenu"); });
    LoadAtTheKiosk(truck);

    // Past the finished north mill, whose menu says so, on to the east mill, which finishes the map.
    DriveToTheNorthMill(truck);
    WaitUntil("the north mill's menu opens by itself", [] { return IsShowing("LumberMillMenu"); });
    EXPECT_TRUE(SeesText("Delivery complete")) << "it takes no more";
    DriveOn(truck, "forest", 4.0f, 60.0);
    DriveAlong(truck.Owner(), "east_mill", 6.0f, 200.0);
    // The truck brakes to its stop in the mill's lane, and the player opens the mill's menu with the station button.
    UnloadThroughTheMenu(bunk, 1, true);
    EXPECT_TRUE(Level().MainObjectives().IsAllCompleted());
    WaitUntil("the map is finished", [] { return IsShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in hard mode"));
    EXPECT_TRUE(Achievements::AchievementsManager::Instance()
                    ->Find(Achievements::AchievementType::LEVEL_SIM_PLAINS)
                    ->IsCompleted())
        << "a hard win of the plains earns its achievement";
    Screenshot("hard-plains-won");

    // Back at the menu, the plains' card says that they are finished in hard mode and shows the best line-up.
    Tap("SinglePlayerCompleteMenu/Panel/Buttons/MainMenuBtn");
    WaitUntil("the complete screen goes", [] { return !IsShowing("SinglePlayerCompleteMenu"); });
    if (IsShowing("RateMeMenu")) {
        Tap("NotNowBtn");
    }
    WaitForScene("MainMenu");
    WaitUntil("the progress has loaded", [] { return CanTap("FreeGameBtn"); });
    Tap("FreeGameBtn");
    EXPECT_TRUE(SeesText("Finished, hard"));
    const auto stars =
        Engine::Scenes::FindObject("SinglePlayerMenu/Panel/Body/Levels/List/Viewport/Content/level_plains/Info/Stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->Children().empty()) << "the best line-up's points";
    Screenshot("hard-plains-card");
}

}  // namespace
}  // namespace Korvane::Level
