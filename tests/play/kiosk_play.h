// What the hard-mode runs of the maps share: a hard game started from the level's card with a truck chosen for its
// first slot, a truck driven at a walk into a lane, backed and turned round in a yard, and four short bundles ordered
// at a log kiosk and crane-loaded from its rack onto a six-wheeler's bunk.
#pragma once

#include <functional>
#include <ranges>
#include <span>

#include "bake/level/routes.h"
#include "interface/hud/game_hud.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/manual_logs_manager.h"
#include "play/crane_play.h"
#include "progress/achievements_manager.h"

namespace Korvane::Testing {

class KioskPlay : public CranePlay {
protected:
    using Vec2 = Engine::Vec2;
    using Vec3 = Engine::Vec3;

    /// From the main menu of a profile that has seen the tutorial: the level's card, `model` alone for its first slot,
    /// the second left empty, and a new hard game, whose driven truck comes with the slot's log bunk.
    Truck& StartAHardGame(std::string_view level, std::string_view model) {
        ReachMainMenuReadyToPlay();
        Tap("FreeGameBtn");
        Tap("ChooseLevelBtn");
        Tap(fmt::format("LevelChooseMenu/Panel/List/Viewport/Content/{}", level));
        Tap("TruckSlot1");
        Tap(model);
        Tap("TruckSlot2");
        Tap("EmptyTruck");
        Tap("StartBtn");
        Tap("Hard/PlayBtn");
        WaitForScene(level);
        WaitUntil("the trucks stand",
                  [] { return Physics::Trucks::TrucksManager::Instance()->ActiveTruck() != nullptr; });
        if (!Level().IsHard()) {
            throw Engine::Error("the game is not hard");
        }
        Truck& truck = Driven();
        if (Physics::Trucks::TrucksManager::Instance()->GetTruckData(truck)->Name() != model ||
            !Placed(truck, "zil_carriage")) {
            throw Engine::Error("the first slot holds no {} with the slot's bunk", model);
        }
        return truck;
    }
    static bool IsEarned(Achievements::AchievementType type) {
        return Achievements::AchievementsManager::Instance()->Find(type)->IsCompleted();
    }
    void StartTheEngine() {
        RunSeconds(1.0);
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        LetOffTheHandbrake();
    }
    /// Through `intoTheBay` into a garage, whose add-ons menu opens once the truck stands there; the crane is among its
    /// log add-ons.
    void FitTheCraneAtTheGarage(const Truck& truck, std::span<const Vec2> intoTheBay) {
        DriveThrough(truck.Owner(), intoTheBay, 2.0f);
        WaitUntil("the add-ons show", [] { return Menus().IsMenuShowing("AddonsMenu"); });
        Tap("crane_support/Action");
        WaitUntil("the crane is on", [&] { return Placed(truck, "crane_support") != nullptr; });
        Tap("AddonsMenu/CloseBtn");
    }
    /// Along a road of the open level against its direction: from its point nearest the truck back towards its start,
    /// stopping `shortOfTheStart` metres before it.
    void DriveBackAlong(const Truck& truck, std::string_view road, float metresASecond, double limitSeconds,
                        float shortOfTheStart = 0.0f) {
        const auto routes = Bake::Levels::Routes::Load(Engine::Scenes::Active().Name());
        const std::vector<Vec3>& onTheRoad = routes.roads.at(std::string(road)).points;
        const Vec2 start = XZ(onTheRoad.front());
        std::vector<Vec2> points;
        for (const Vec3& point : onTheRoad) {
            if (glm::distance(XZ(point), start) >= shortOfTheStart) {
                points.emplace_back(point.x, point.z);
            }
        }
        std::ranges::reverse(points);
        const Vec2 at = XZ(truck.Owner().Position());
        const auto nearest = std::ranges::min_element(points, {}, [&](Vec2 each) { return glm::distance(each, at); });
        DriveThrough(truck.Owner(), std::span(nearest, points.end()), metresASecond, limitSeconds);
    }
    void TurnOnAllWheels() {
        if (!Control().IsAllWheelDrive()) {
            Tap("AllWheelsBtn");
        }
    }
    static TruckAddon* Placed(const Truck& truck, std::string_view name) {
        for (const auto& addon : truck.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == name) {
                return addon.Get();
            }
        }
        return nullptr;
    }
    static bool IsMillDone(int index) { return Level().MainObjectives().GetSubObjective(index, 0).IsCompleted(); }
    static float Speed(const Truck& truck) { return truck.GetForwardLinVel(); }
    /// Degrees from z towards x.
    static float Facing(const Truck& truck) {
        const Vec3 forward = truck.Owner().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    void LetOffTheHandbrake() {
        if (Control().IsHanbrakeEnabled()) {
            Tap("ParkingBreakBtn");
        }
    }
    void BrakeToAStop(const Truck& truck) {
        for (int frame = 0; frame * frameSeconds < 10.0 && std::abs(Speed(truck)) > 0.05f; ++frame) {
            Drive(0.0f, Speed(truck) > 0.0f ? 0.0f : 1.0f, Speed(truck) > 0.0f ? 1.0f : 0.0f);
            RunFrames(1);
        }
        Drive(0.0f, 0.0f, 0.0f);
    }

    /// On along the line from `from` towards `to` at a walk, steering back onto it as a driver does, slowing down
    /// as `left` (metres still to go) comes down, and braked to a stop once it is gone. The accelerator is held until
    /// the truck goes fast enough and let up for a while each time, as two quick presses would set the cruise. A
    /// station whose menu comes up while the pedals are up has it closed again, to be opened once the truck stands.
    void CreepAlong(const Truck& truck, Vec2 from, Vec2 to, const std::function<float()>& left) {
        const Vec2 along = glm::normalize(to - from);
        const auto toTheRight = [&](Vec2 each) { return each.x * along.y - each.y * along.x; };
        const int pause = static_cast<int>(std::ceil(0.5 / frameSeconds));
        bool isPressed = false;
        int sinceLetUp = pause;
        int pressedFor = 0;
        for (int frame = 0; left() > 0.0f; ++frame) {
            if (frame * frameSeconds > 30.0) {
                throw Engine::Error("did not creep on to the spot: stopped at ({:.1f}, {:.1f})",
                                    truck.Owner().Position().x, truck.Owner().Position().z);
            }
            const float aside = toTheRight(XZ(truck.Owner().Position()) - from);
            const float skew = glm::degrees(
                std::asin(Engine::Clamp(toTheRight(glm::normalize(XZ(truck.Owner().Forward()))), -1.0f, 1.0f)));
            const float wanted = Engine::Clamp(-6.0f * aside, -12.0f, 12.0f);
            const float pace = std::min(1.2f, 0.3f + 0.4f * left());
            // A press that the truck did not take, as when a station comes up under it, is let up and made again.
            if (isPressed && (Speed(truck) >= pace || (pressedFor > 10 && !Control().IsAccelerating()))) {
                isPressed = false;
                sinceLetUp = 0;
            } else if (!isPressed && Speed(truck) < pace && sinceLetUp >= pause) {
                isPressed = true;
                pressedFor = 0;
            }
            ++pressedFor;
            ++sinceLetUp;
            if (const std::string menu = Gui::GameHud::Instance()->AvailableLocatorMenuName();
                !menu.empty() && Menus().IsMenuShowing(menu)) {
                Tap(fmt::format("{}/CloseBtn", menu));
            }
            Drive(Engine::Clamp((wanted - skew) / 15.0f, -1.0f, 1.0f), isPressed ? 1.0f : 0.0f,
                  Speed(truck) > pace + 0.5f ? 1.0f : 0.0f);
            RunFrames(1);
        }
        BrakeToAStop(truck);
    }
    /// Straight back until `until` holds, and stopped.
    void BackUntil(const Truck& truck, std::string_view what, const std::function<bool()>& until) {
        LetOffTheHandbrake();
        for (int frame = 0; !until(); ++frame) {
            if (frame * frameSeconds > 30.0) {
                throw Engine::Error("did not back up until {}", what);
            }
            Drive(0.0f, 0.0f, Speed(truck) > -1.5f ? 0.7f : 0.0f);
            RunFrames(1);
        }
        BrakeToAStop(truck);
    }
    /// At a walk at full lock, `side` -1 to the left and 1 to the right, forwards or backwards, until the truck faces
    /// `heading`, as a driver turns round in a yard.
    void TurnUntilFacing(const Truck& truck, float side, float heading, bool isBackwards) {
        LetOffTheHandbrake();
        for (int frame = 0; std::abs(Engine::DeltaAngle(Facing(truck), heading)) > 4.0f; ++frame) {
            if (frame * frameSeconds > 40.0) {
                throw Engine::Error("did not come round to {} degrees", heading);
            }
            const bool isSlow = std::abs(Speed(truck)) < 1.5f;
            Drive(side, !isBackwards && isSlow ? 0.8f : 0.0f, isBackwards && isSlow ? 0.8f : 0.0f);
            RunFrames(1);
        }
        BrakeToAStop(truck);
    }

    /// Through `toTheLane` to the start of the kiosk's lane, on along the lane on the rack's side until the crane
    /// stands level with the middle of the rack; four short bundles ordered through the kiosk's menu, laid on the bunk
    /// with the crane, and loaded.
    void LoadAtTheKiosk(Truck& truck, const TruckAddon& bunk, std::span<const Vec2> toTheLane) {
        auto& kiosk = Find<Level::Locator::AttachedLogKiosk>();
        const Engine::Object& bay = kiosk.Owner();
        const Crane& crane = CraneOf(truck);
        DriveThrough(truck.Owner(), toTheLane, 3.0f);
        const auto craneAlong = [&] { return bay.InverseTransformPoint(crane.Arm1()->Owner().Position()).x; };
        CreepAlong(truck, XZ(bay.TransformPoint({-6.0f, 0.0f, -3.6f})), XZ(bay.TransformPoint({6.0f, 0.0f, -3.6f})),
                   [&] { return -craneAlong(); });
        Tap("ParkingBreakBtn");
        EXPECT_TRUE(kiosk.IsInside(truck));
        OpenStationMenu("LogKioskMenu");
        Tap("LogKioskMenu/SpawnBtn");
        RunSeconds(1.0);
        Tap("LogKioskMenu/SpawnBtn");
        RunSeconds(2.0);
        std::vector<ManualLogs*> ordered;
        for (const auto& bundle : Level::ManualLogsManager::Instance()->Logs()) {
            if (bundle && bundle->Owner().IsActiveInTree() &&
                glm::distance(bundle->Owner().Position(), kiosk.Spawner()->Position()) < 4.0f) {
                ordered.push_back(bundle.Get());
            }
        }
        ASSERT_EQ(ordered.size(), 4u);
        Tap("LogKioskMenu/CloseBtn");

        // The topmost bundle of the rack first, each time, to the lowest free spot on the bunk.
        OpenCraneFromRing("CRANE");
        RunSeconds(1.0);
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
            ASSERT_NE(spot, bunkSpots.end()) << "the bunk has no free spot";
            SCOPED_TRACE(carry);
            CarryBundle(truck, crane, top, *spot, 1.0f);
        }
        EXPECT_TRUE(onRack().empty());
        WaitUntil("the crane offers to load them", [] { return CanTap("ManualLogsButton"); });
        Tap("ManualLogsButton");
        WaitUntil("the bundles are loaded", [&] { return bunk.IsHasPlacedLog(); });
        EXPECT_EQ(bunk.PlacedLogsType(), Physics::Trucks::LogsType::SHORT);
        PressKey("y");
        RunSeconds(3.0);
        Tap("CraneMenu/FinishBtn");
        WaitUntil("the crane menu closes", [] { return !IsCraneMenuShowing(); });
    }
    /// A hard game opens a station's menu by itself once the truck stands in it, unless the pedals were let go of on
    /// the way in; then the HUD's station button does.
    void OpenStationMenu(std::string_view menu) {
        RunSeconds(1.0);
        if (!Menus().IsMenuShowing(menu)) {
            WaitUntil("the station offers its menu",
                      [&] { return Gui::GameHud::Instance()->AvailableLocatorMenuName() == menu; });
            Tap("LocatorsMenusBtn");
        }
        WaitUntil("the station's menu shows", [&] { return Menus().IsMenuShowing(menu); });
    }
    /// Stopped in a mill, its menu's button unloads the truck.
    void UnloadThroughTheMillsMenu(const TruckAddon& bunk, int mill) {
        OpenStationMenu("LumberMillMenu");
        Tap("LumberMillMenu/UnloadBtn");
        WaitUntil("the mill has the logs", [&] { return IsMillDone(mill); });
        EXPECT_FALSE(bunk.IsHasPlacedLog());
    }
};

}  // namespace Korvane::Testing
