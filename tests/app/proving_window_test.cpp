// The proving ground in a real window: the keys start a truck and drive it, the mouse turns and zooms the camera.
#include "engine/render/rig/orbit_rig.h"
#include "framework/shell/camera/orbit_camera_controller.h"
#include "game_window.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Physics::Trucks::TruckControl;
using Korvane::Physics::Trucks::TrucksManager;
using Korvane::Tools::OrbitCamera::OrbitCameraController;

class ProvingWindow : public GameWindow {
protected:
    static TruckControl& Control() { return *TruckControl::Instance(); }
    static Vec3 TruckPosition() { return TrucksManager::Instance()->ActiveTruck()->Owner().Position(); }
    static OrbitRig& Rig() { return *OrbitRig::Live(); }
    static OrbitCameraController& Camera() { return Rig().Owner().Require<OrbitCameraController>(); }
};

TEST_F(ProvingWindow, TheKeysStartAndDriveTheTruckAndTheMouseTurnsAndZoomsTheCamera) {
    Open({800, 450}, "game_proving");
    ASSERT_TRUE(Soon([] { return TruckControl::Instance() && OrbitRig::Live() && Screen::Size() == Int2(800, 450); }));
    RunFramesWithEvents(10);

    Xdotool("key e");
    ASSERT_TRUE(Soon([] { return Control().IsEngineStarted(); })) << "E turns the key";
    ASSERT_TRUE(Control().IsHanbrakeEnabled());
    Xdotool("key space");
    ASSERT_TRUE(Soon([] { return !Control().IsHanbrakeEnabled(); })) << "Space lets the park brake off";

    const Vec3 start = TruckPosition();
    Xdotool("keydown w");
    const bool drove = Soon([&] { return glm::distance(TruckPosition(), start) > 4.0f; });
    Xdotool("keyup w");
    ASSERT_TRUE(drove) << "W drives it off; it stands at " << glm::distance(TruckPosition(), start) << " m";

    // A drag across the open sky in the middle of the screen turns the view about the truck.
    const float heading = Rig().xAxis.Value();
    Xdotool("mousemove --sync 300 120 mousedown 1");
    for (int step = 1; step <= 6; ++step) {
        RunFramesWithEvents();
        Xdotool(fmt::format("mousemove --sync {} 120", 300 + step * 40));
    }
    RunFramesWithEvents();
    Xdotool("mouseup 1");
    RunFramesWithEvents(10);
    EXPECT_GT(std::abs(Rig().xAxis.Value() - heading), 10.0f) << "the drag turns the camera";

    // The wheel is a pinch: turned towards the player, the camera draws back.
    const float scale = Camera().GetScale();
    Xdotool("mousemove --sync 400 120");
    for (int notch = 0; notch < 5; ++notch) {
        Xdotool("click 5");
        RunFramesWithEvents();
    }
    RunFramesWithEvents(10);
    const float zoomedOut = Camera().GetScale();
    EXPECT_NE(zoomedOut, scale) << "the wheel zooms";
    for (int notch = 0; notch < 5; ++notch) {
        Xdotool("click 4");
        RunFramesWithEvents();
    }
    RunFramesWithEvents(10);
    EXPECT_LT(std::abs(Camera().GetScale() - scale), std::abs(zoomedOut - scale)) << "and back the other way";
}

}  // namespace
}  // namespace Testing
