/*
 * Checks the orbit camera from raw input to the final position of the camera. Touches, wheel, keys
 * and pad change the two axes and the zoom scale of a rig. The scale selects the orbit's height
 * and radius, and the collider then lifts the camera out of water and obstacles. The fixture
 * supplies the settings, the event system and the input bindings, and MakeRig adds a rig with
 * simple factors so that results can be worked out by hand. Separate tests cover the shipped rigs,
 * the change between near and far orbits and the free camera.
 */
#include "engine/render/screen.h"
#include "framework/shell/camera/orbit_camera_controller.h"
#include "framework/shell/camera/orbit_camera_orbits.h"
#include "framework/shell/settings/settings_manager.h"
#include "framework/shell/shell_test.h"

namespace {

using namespace Engine;
using namespace Korvane::Tools::OrbitCamera;
using Korvane::SettingsManager;
using Vek::Services::InputBinding;

class OrbitCameraTest : public Testing::ShellTest {
protected:
    OrbitCameraTest() {
        Boot();
        Instantiate(LoadTemplate("managers/settings"));
        Instantiate(LoadTemplate("managers/event_system"));
        // The pedal covers the bottom left corner up to 150 by 150, so touches that begin at (90,
        // 90) or (50, 50) belong to it.
        Spawn(
            R"({"Canvas": {}, "children": [{"name": "Pedal", "Image": {}, "Rect": {"anchor": "BottomLeft", "size": [150, 150]}}]})");
        camera = &Instantiate(LoadTemplate("cameras/main_camera"));
        for (const auto& [game, internal] :
             {std::pair{"X", "RightStickX"}, {"Y", "RightStickY"}, {"Zoom", "CameraScale"}}) {
            Registry().Input().AddBinding(InputBinding(game, internal, InputBinding::InputType::PositiveRawAxis));
        }
        Registry().Input().AddBinding(InputBinding("Change", "o", InputBinding::InputType::Button));
    }

    /// Its axes move by one degree and one thousandth for each unit of input.
    OrbitCameraController& MakeRig(const std::string& more = "") {
        // With an ease time of zero the axes take their new value at once, so it can be compared
        // right after the input.
        Object& truck = Spawn(R"({"children": [{"name": "Rig",
            "OrbitRig": {"fieldOfView": 45, "xAxis": {"inputName": "RigX", "easeTime": 0}, "yAxis": {"inputName": "RigY", "easeTime": 0, "gain": 0.001}},
            "OrbitCameraController": {"cameraAxisXName": "RigX", "cameraAxisYName": "RigY", "touchScaleMultiplier": 0.002,
                "axisXName": "X", "axisYName": "Y", "axisScaleName": "Zoom", "axisScaleMultiplier": 0.01,
                "changeAxisButtonName": "Change"})" +
                              more + "}]}");
        // A second call redirects this pointer to the new rig.
        rig = truck.GetInChildren<OrbitRig>();
        return *truck.GetInChildren<OrbitCameraController>();
    }

    // At rest the pair is (0, 0.5): no turn, and the middle of the vertical range.
    Vec2 Axes() const { return {rig->xAxis.Value(), rig->yAxis.Value()}; }

    void HoldKey(std::string_view key, int frames) {
        InputFeed::SetKey(key, true);
        RunFrames(frames);
        InputFeed::SetKey(key, false);
        // The extra frame lets the release be noticed before the next check.
        RunFrames();
    }

    Object* camera;
    OrbitRig* rig = nullptr;
};

TEST_F(OrbitCameraTest, TheZoomStartsHalfWayUnlessItWasRestoredAndTheLensSuitsTheScreen) {
    OrbitCameraController& fresh = MakeRig();
    RunFrames();
    // Half way between the ends the orbit is 3.75 high with radius 4.5. A scale of 2 lies beyond
    // the range and gives the far end, 5 and 6.
    EXPECT_EQ(rig->orbits[1], (Orbit{3.75f, 4.5f}));
    fresh.SetScale(2.0f);
    EXPECT_EQ(rig->orbits[1], (Orbit{5.0f, 6.0f}));

    Screen::SetOffscreenSize({1024, 768});
    OrbitCameraController& restored = MakeRig();
    // Set before the first frame, the scale must survive the start, which would otherwise choose
    // 0.5.
    restored.SetScale(0.25f);
    RunFrames();
    EXPECT_EQ(restored.GetScale(), 0.25f);
    // The view widens from 45 to 60 degrees, a factor of 4/3, which is also the ratio of a 16:9
    // aspect to the 4:3 of this screen.
    EXPECT_FLOAT_EQ(rig->fieldOfView, 60.0f);
}

TEST_F(OrbitCameraTest, ADragOrbitsAsTheSettingsSayAndADoubleTapRecentres) {
    MakeRig();
    SettingsManager::Instance()->SetCameraSensitivity(0.5f);
    SettingsManager::Instance()->SetYAxisFlipped(true);
    Down(0, {500, 300});
    Move(0, {580, 400});
    Up(0);
    // The drag is 80 by 100. Sensitivity 0.5 makes 40 degrees of the first and 100 * 0.001 * 0.5 =
    // 0.05 of the second, and the flipped axis subtracts that from 0.5.
    EXPECT_THAT(Axes(), IsNear(Vec2(40, 0.45f), 1e-4f));

    const auto tapAfter = [&](double seconds) {
        RunSeconds(seconds);
        Down(0, {500, 300});
        Up(0);
    };
    tapAfter(0.0);
    // After 0.4 seconds this is too late to complete a double tap, but it counts as a new first
    // one. The next tap, 0.2 seconds later, completes it.
    tapAfter(0.4);
    EXPECT_NE(Axes().x, 0.0f);
    tapAfter(0.2);
    EXPECT_EQ(Axes(), Vec2(0, 0.5f));
    rig->xAxis.SetValue(10.0f);
    tapAfter(0.0);
    EXPECT_EQ(Axes().x, 10.0f) << "a third tap is a new first one";
}

TEST_F(OrbitCameraTest, AFingerFromAControlDoesNothingButAnotherStillOrbits) {
    OrbitCameraController& controller = MakeRig();
    Down(0, {90, 90});
    Move(0, {300, 300});
    Move(0, {400, 300});
    Up(0);
    // The touch began on the pedal, so it stays without effect even after it has left it.
    EXPECT_EQ(Axes().x, 0.0f);

    Down(0, {50, 50});
    Down(1, {600, 300});
    Move(1, {620, 300});
    Move(1, {650, 300});
    EXPECT_EQ(Axes().x, 30.0f);
    // Two fingers are down, but the one on the pedal does not count, so there is no pinch and the
    // scale keeps its starting value.
    EXPECT_EQ(controller.GetScale(), 0.5f);
}

TEST_F(OrbitCameraTest, SpreadingFingersAndTurningTheWheelZoomIn) {
    OrbitCameraController& controller = MakeRig();
    Down(0, {500, 300});
    Down(1, {600, 300});
    Move(1, {700, 300});
    Up(0);
    Up(1);
    // The fingers move apart by 100, and 100 * 0.002 = 0.2 is taken from the initial 0.5. A
    // smaller scale is a closer camera.
    EXPECT_FLOAT_EQ(controller.GetScale(), 0.3f);

    InputFeed::MoveMouse({640, 360});
    InputFeed::TurnWheel(1.0f);
    // The zoom is given a second to follow the wheel.
    RunSeconds(1.0);
    EXPECT_LT(controller.GetScale(), 0.28f);
    // Neither the pinch nor the wheel may turn the camera.
    EXPECT_EQ(Axes(), Vec2(0, 0.5f));
}

TEST_F(OrbitCameraTest, ThePadTurnsAndZoomsAndItsButtonRecentresOrZoomsByHowLongItIsHeld) {
    OrbitCameraController& controller = MakeRig();
    // Twenty frames turn the camera by 20 degrees, and ten frames of zoom at 0.01 raise the scale
    // from 0.5 to 0.6.
    HoldKey("l", 20);
    HoldKey("-", 10);
    EXPECT_EQ(Axes().x, 20.0f);
    EXPECT_NEAR(controller.GetScale(), 0.6f, 1e-4f);

    InputFeed::SetKey("o", true);
    // With the change button held, the vertical axis zooms instead of tilting. The expected 0.36
    // is 36 steps of 0.01 over 60 frames, with room for about one step more or less.
    HoldKey("i", 60);
    InputFeed::SetKey("o", false);
    RunFrames();
    EXPECT_NEAR(controller.GetScale(), 0.6f - 0.36f, 0.011f);
    // The release after a long hold does not recentre, whereas the ten frames of the short press
    // below do.
    EXPECT_EQ(Axes(), Vec2(20, 0.5f));

    HoldKey("o", 10);
    EXPECT_EQ(Axes().x, 0.0f);
    controller.SetAxisInputEnabled(false);
    HoldKey("l", 5);
    EXPECT_EQ(Axes().x, 0.0f);
}

TEST_F(OrbitCameraTest, TheCameraRisesOutOfWaterAndObstacles) {
    MakeRig(R"(, "OrbitCameraCollider": {"rayLength": 5})");
    Ports().waterHeight = 3.75f + 0.3f;
    RunFrames();
    // The water at 4.05 calls for a height of 4.15, which is 0.1 above it and 0.4 above the orbit.
    // The camera covers a sixtieth of that gap in the first frame instead of jumping.
    EXPECT_NEAR(camera->Position().y, 3.75f + 0.4f / 60.0f, 1e-4f);
    RunSeconds(10.0);
    EXPECT_NEAR(camera->Position().y, 4.15f, 1e-3f);

    Object& rock = Spawn(R"({"position": [0, 5, -4.5], "BoxCollider": {"size": [2, 2, 2]}})");
    RunSeconds(10.0);
    // The rock's top is at 5 + 1 = 6, and the camera again settles 0.1 above it.
    EXPECT_NEAR(camera->Position().y, 6.1f, 1e-2f);
    rock.Destroy();
    Ports().waterHeight = 0.0f;
    RunSeconds(10.0);
    // With both causes gone the camera sinks back to the height of its orbit.
    EXPECT_NEAR(camera->Position().y, 3.75f, 1e-3f);
}

TEST_F(OrbitCameraTest, TheShippedRigsLookAtTheirVehicleFromAboveAndBehind) {
    for (const char* path : {"cameras/truck_rig", "cameras/trailer_rig", "cameras/crane_rig"}) {
        Object& vehicle = Spawn("{}");
        Instantiate(LoadTemplate(path), {.parent = &vehicle, .active = true});
        RunSeconds(1.0);
        EXPECT_LT(camera->Position().z, -6.0f) << path;
        // The vehicle stands at the origin, so the negated camera position is the direction from
        // the camera to it.
        EXPECT_LT(Angle(camera->Forward(), -camera->Position()), 12.0f) << path;
        // Removing the vehicle takes its rig along, so the next one has the camera to itself.
        vehicle.Destroy();
    }
}

TEST_F(OrbitCameraTest, OrbitsChangeOverATransitionThatAnImmediateChangeCutsShort) {
    Object& object = Spawn(R"({"OrbitRig": {}, "OrbitCameraOrbitsScale": {}})");
    auto& zoom = object.Require<OrbitCameraOrbitsZoom>();
    // A reference to the live value, so the checks below see each change without asking again.
    const float& radius = zoom.OrbitRig().orbits[1].radius;
    frameSeconds = 0.12;
    RunFrames();
    EXPECT_EQ(radius, 6.0f);
    zoom.SetNear(true, false);
    RunFrames(4);
    // Asking for the same end again in mid-transition must not disturb it.
    zoom.SetNear(true, false);
    RunSeconds(2.0);
    // Eight frames of 0.12 make 0.96, and a ninth would pass 1. The transition therefore rests at
    // 6 - 2.88 = 3.12, just short of the near radius of 3.
    EXPECT_NEAR(radius, 6.0f - 3.0f * 0.96f, 1e-4f);

    zoom.SetNear(false, false);
    RunFrames(2);
    // The immediate change lands exactly on 3. The two frames after it show that the transition
    // under way was dropped and does not pull the radius back.
    zoom.SetNear(true, true);
    RunFrames(2);
    EXPECT_EQ(radius, 3.0f);
}

TEST_F(OrbitCameraTest, TheFreeCameraSpeedsUpWhileAnAxisIsSteadyAndTurnsInItsOwnSpace) {
    frameSeconds = 0.125;
    Object& flier = Spawn(
        R"({"FreeTransform": {"movingVerticalAxis": "Y", "rotationHorizontalAxis": "X", "rotationSpeed": [45, 1]}})");
    // Two frames at 45 degrees make a quarter turn, so forward movement now runs along x.
    HoldKey("l", 2);
    const auto nextMove = [&] {
        const Vec3 before = flier.Position();
        RunFrames();
        return flier.Position() - before;
    };
    InputFeed::SetAnalog("pad right stick up", 1.0f);
    EXPECT_THAT(nextMove(), IsNear(Vec3(1, 0, 0), 1e-4f));
    RunSeconds(3.0);
    EXPECT_THAT(nextMove(), IsNear(Vec3(2, 0, 0), 1e-4f));
    InputFeed::SetAnalog("pad right stick up", 0.5f);
    // The changed stick value ends the acceleration: the step is half of the initial 1, not half
    // of the 2 reached before.
    EXPECT_THAT(nextMove(), IsNear(Vec3(0.5f, 0, 0), 1e-4f));
}

}  // namespace
