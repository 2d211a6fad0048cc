// The proving ground in a real window: the keys start a truck, let off its brake and drive it, and the mouse turns and
// zooms the camera that follows it.
#include "app/game.h"
#include "app/register_types.h"
#include "engine/input/feed.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/window/window.h"
#include "engine/render/rig/orbit_rig.h"
#include "framework/shell/camera/orbit_camera_controller.h"
#include "process.h"
#include "support/engine_test.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

using namespace Engine;
using namespace Testing;
using namespace Korvane::Physics::Trucks;

/// The display comes first among the bases so that it outlives the run's window.
class DrivingWindow : protected VirtualDisplay, public EngineTest {
protected:
    DrivingWindow() {
        UseBakedContent();
        Platform::Open({.dataFolder = TemporaryFolder() / "data", .cloudFolder = TemporaryFolder() / "cloud"});
        window = Window::Open({.size = {960, 540}});
        InputFeed::OfferKeyboardAsPad(true);
        Korvane::RegisterAllTypes();
        Korvane::StartGame("game_proving");
        id = FocusGame();
    }

    /// Runs the game until `condition` holds, as the window's own loop would.
    bool Soon(const std::function<bool()>& condition) {
        return Eventually([&] {
            window->PumpEvents();
            RunFrames();
            return condition();
        });
    }

    static Truck& Active() { return *TrucksManager::Instance()->ActiveTruck(); }

    std::shared_ptr<Window> window;
    std::string id;
};

TEST_F(DrivingWindow, TheKeysDriveATruckAndTheMouseTurnsAndZoomsTheCamera) {
    ASSERT_TRUE(Soon([] { return TrucksManager::Instance() && TrucksManager::Instance()->ActiveTruck(); }));
    Xdotool("key e");
    ASSERT_TRUE(Soon([] { return TruckControl::Instance()->IsEngineStarted(); }));
    Xdotool("key space");
    ASSERT_TRUE(Soon([] { return !TruckControl::Instance()->IsHanbrakeEnabled(); }));
    Xdotool("keydown w");
    const Vec3 start = Active().Owner().Position();
    EXPECT_TRUE(Soon([&] { return glm::distance(Active().Owner().Position(), start) > 5.0f; }));
    Xdotool("keyup w");

    const auto& rig = *Active().Owner().GetInChildren<OrbitRig>();
    const float heading = rig.xAxis.Value();
    Xdotool("mousemove --sync 700 270 mousedown 1 mousemove --sync 600 270 sleep 0.1 mousemove --sync 400 270");
    EXPECT_TRUE(Soon([&] { return std::abs(rig.xAxis.Value() - heading) > 10.0f; }));
    Xdotool("mouseup 1");
    ASSERT_TRUE(Soon([] { return Input::Touches().empty(); }));

    const auto& camera = *Active().Owner().GetInChildren<Korvane::Tools::OrbitCamera::OrbitCameraController>();
    const float zoom = camera.GetScale();
    Xdotool("mousemove --sync 480 270 click 4 click 4 click 4");
    EXPECT_TRUE(Soon([&] { return camera.GetScale() != zoom; }));
}
