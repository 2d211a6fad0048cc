// The truck's camera in a level, worked with the player's fingers.
#include "engine/render/rig/orbit_rig.h"
#include "framework/shell/camera/orbit_camera_controller.h"
#include "play/player/player.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Tools::OrbitCamera::OrbitCameraController;

class LevelCamera : public Player {
protected:
    LevelCamera() {
        // Waiting for a non-empty truck list keeps a test from starting in a level that has no
        // truck for the camera yet.
        Launch("game_proving");
        WaitUntil("the level's trucks are there",
                  [] { return !Korvane::Physics::Trucks::TrucksManager::Instance()->Trucks().empty(); });
        RunSeconds(1.0);
    }

    static OrbitCameraController& Controller() { return Find<OrbitCameraController>(); }
    static Vec2 Axes() {
        const OrbitRig& rig = Controller().Rig();
        return {rig.xAxis.Value(), rig.yAxis.Value()};
    }
};

TEST_F(LevelCamera, ADragOrbitsAPinchZoomsADoubleTapRecentresAndADragFromAButtonDoesNothing) {
    // The starting angles serve twice: the drag must move x more than ten degrees from them, to
    // either side, and the double tap must bring it back within one degree.
    const Vec2 start = Axes();
    Drag({500, 300}, {800, 300});
    RunSeconds(0.5);
    EXPECT_GT(std::abs(Axes().x - start.x), 10.0f) << "degrees";

    // No time is run between the two calls, so that they count as one double tap.
    TapAt({640, 300});
    TapAt({640, 300});
    RunSeconds(0.5);
    EXPECT_NEAR(Axes().x, start.x, 1.0f);

    const float scale = Controller().GetScale();
    Pinch({640, 300}, 400, 100);
    const float outer = Controller().GetScale();
    EXPECT_GT(outer, scale + 0.1f) << "closing the fingers zooms out";
    // Compared with the zoomed-out scale, not the first one, so the pinch need not undo the other
    // exactly.
    Pinch({640, 300}, 100, 400);
    EXPECT_LT(Controller().GetScale(), outer - 0.1f) << "spreading them zooms in";

    const Vec2 before = Axes();
    const Vec2 button = PositionOf("PauseBtn");
    Drag(button, button + Vec2(-300, 250));
    RunSeconds(0.5);
    // Exact equality, because a drag that began on the button must not reach the axes at all.
    EXPECT_EQ(Axes(), before);
}

}  // namespace
}  // namespace Testing
