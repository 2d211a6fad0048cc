// The third challenge, the spilled load, played with the player's own controls.
#include "engine/core/time.h"
#include "interface/hud/hints.h"
#include "interface/menus/menu_manager.h"
#include "levels/challenges/destination_order.h"
#include "play/crane_play.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/challenge_manual_logs.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrucksManager;

class SpilledLoad : public Testing::CranePlay {
protected:
    static Locator::DestinationOrder& Order() { return Find<Locator::DestinationOrder>(Engine::Search::WithInactive); }
    static Physics::Trucks::Truck& Driven() { return *TrucksManager::Instance()->ActiveTruck(); }
    static bool Shows(std::string_view menu) { return Gui::MenuManager::Instance()->IsMenuShowing(menu); }
    static Physics::Trucks::ChallengeManualLogs& BundleNumber(int index) {
        for (auto* bundle : Engine::Scenes::FindComponents<Physics::Trucks::ChallengeManualLogs>()) {
            if (bundle->Index() == index) {
                return *bundle;
            }
        }
        throw Engine::Error("no bundle {}", index);
    }
};

TEST_F(SpilledLoad, Probe) {
    Launch("chlg_crash");
    WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
    Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    const float t0 = Engine::Time::Now();
    DriveAlong(Driven().Owner(), "out", 6.0f);
    RunSeconds(1.0);
    fmt::print("out step {} t {}\n", Order().CurrentStepIndex(), Engine::Time::Now() - t0);
    Screenshot("probe-crash-site");
    OpenCraneFromRing("CRANE");
    PressKey("x");
    PressKey("z");
    RunSeconds(1.0);
    Crane& crane = CraneOf(Driven());
    fmt::print("anchors {} {}\n", crane.IsAnchorsTurned(), crane.IsAnchorsPushed());
    for (int index = 1; index <= 4; ++index) {
        LiftOntoBunk(Driven(), crane, BundleNumber(index), bunkSpots[index - 1]);
        RunSeconds(1.0);
        fmt::print("bundle {} step {} status {}\n", index, Order().CurrentStepIndex(),
                   static_cast<int>(BundleNumber(index).GetLoadStatusInfo().status));
        Screenshot(fmt::format("probe-crash-bundle{}", index));
    }
    fmt::print("t {} damage {}\n", Engine::Time::Now() - t0, Driven().DamageData().Value());
}

}  // namespace
}  // namespace Korvane::Level
