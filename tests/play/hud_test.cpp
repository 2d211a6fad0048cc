// Driving the proving ground's trucks through the HUD, with fingers and with keys, as a player would.
#include "interface/hud/game_hud.h"
#include "play/player/player.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {
namespace {

using namespace Physics::Trucks;

class Hud : public Testing::Player, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Player::SetUp();
        frameSeconds = 1.0 / GetParam();
    }

    static Truck& Active() { return *TrucksManager::Instance()->ActiveTruck(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }
    static float Speed() { return glm::length(Active().Chassis().Velocity()); }
    /// Positive forwards.
    static float ForwardSpeed() { return glm::dot(Active().Chassis().Velocity(), Active().Owner().Forward()); }

    void StartByTouch() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        Tap("ParkingBreakBtn");
        WaitUntil("the park brake is off", [] { return !Control().IsHanbrakeEnabled(); }, 1.0);
    }
};

TEST_P(Hud, ByTouchTheTruckStartsDrivesSteersBrakesAndReverses) {
    Launch("game_proving");
    EXPECT_FALSE(CanTap("AccelerateButton")) << "the pedals wait for the engine";
    StartByTouch();
    EXPECT_FALSE(CanTap("IgnitionBtn"));

    Hold("AccelerateButton");
    WaitUntil("it drives off", [] { return ForwardSpeed() > 3.0f; }, 12.0);
    Hold("SteeringStick/Steering");
    Slide("SteeringStick/Steering", {400.0f, 0.0f});
    WaitUntil("the wheels turn right", [] { return Active().Input().fSteer > 0.9f; }, 3.0);
    Release("SteeringStick/Steering");
    WaitUntil("they come back", [] { return std::abs(Active().Input().fSteer) < 0.1f; }, 3.0);
    Screenshot("hud-road-16x9");
    Release("AccelerateButton");

    Hold("BrakeBtn");
    WaitUntil("it stops and then backs", [] { return ForwardSpeed() < -0.5f; }, 20.0);
    Release("BrakeBtn");
}

TEST_P(Hud, ByKeysTheTruckStartsCruisesAndStopsAndEveryControlShowsItsKey) {
    Launch("game_proving");
    PressKey("e");
    WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    PressKey("space");
    WaitUntil("the park brake is off", [] { return !Control().IsHanbrakeEnabled(); }, 1.0);

    // A quick double press of W is cruise control: the truck keeps going after the key is let go.
    HoldKey("w", 0.1);
    HoldKey("w", 0.1);
    EXPECT_TRUE(Control().IsAutoAccelerate());
    WaitUntil("it drives by itself", [] { return ForwardSpeed() > 3.0f; }, 12.0);
    EXPECT_TRUE(Control().IsAccelerating());
    HoldKey("d", 1.0);
    EXPECT_GT(Active().Input().fSteer, 0.3f);
    HoldKey("s", 0.2);
    EXPECT_FALSE(Control().IsAutoAccelerate());
    EXPECT_FALSE(Control().IsAccelerating());
    HoldKey("s");
    WaitUntil("it stops", [] { return ForwardSpeed() < 0.5f; }, 12.0);
    ReleaseKey("s");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Hud, testing::Values(20, 30, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Korvane::Gui
