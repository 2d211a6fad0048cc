// A hard game on the proving ground: no log station, so the player orders bundles at the kiosk, whose menu opens by
// itself, and loads them with the truck's own crane.
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/log_station.h"
#include "levels/locators/manual_logs_manager.h"
#include "play/crane_play.h"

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

}  // namespace
}  // namespace Korvane::Level
