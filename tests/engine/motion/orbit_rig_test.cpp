/*
 * Tests a camera that orbits a truck: where the axes put it, how it smooths the truck's motion,
 * and how it passes from one rig to another. The fixture spawns a camera with a CameraBrain and a
 * truck carrying two rigs, of which only the first is active. Tests change axes, truck or rigs and
 * then run frames, after which the camera object holds the result. The fixture's own first frame
 * puts the camera on the first rig before a test changes anything.
 */
#include "engine/render/rig/orbit_rig.h"

#include "engine/render/register.h"
#include "engine/render/rig/camera_brain.h"
#include "engine/render/scene/camera.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;

class Sticks : public Referent, public RigInputProvider {
public:
    // Hands out the stored movement once and leaves 0, so the total turn does not depend on how
    // many frames ask for it.
    float RigInput(std::string_view name) override { return std::exchange(name == "X" ? moved.x : moved.y, 0.0f); }

    Vec2 moved;
};

class Lift : public RigExtension {
public:
    // Acts in the Body stage alone; adding at every stage would raise the camera by 6 several
    // times.
    void AfterStage(RigStage stage, CameraState& state) override {
        state.positionCorrection.y += stage == RigStage::Body ? 6.0f : 0.0f;
    }
};

class OrbitRigTest : public Testing::EngineTest {
protected:
    OrbitRigTest() {
        RegisterRenderTypes();
        camera = &Spawn(R"({"Camera": {}, "CameraBrain": {}})");
        truck = &Spawn(R"({"children": [
            {"name": "Rig", "OrbitRig": {"fieldOfView": 50, "xAxis": {"inputName": "X"}, "yAxis": {"inputName": "Y"},
                "orbits": [{"height": 9, "radius": 4}, {"height": 4, "radius": 10}, {"height": 1, "radius": 8}]}},
            {"name": "Other", "active": false, "OrbitRig": {"xAxis": {"value": 90}}}]})");
        rig = truck->GetInChildren<OrbitRig>();
        RunFrames();
    }

    // No frame runs between the two calls, so the change reaches the brain as a single step.
    void SwitchRigs() {
        rig->Owner().SetActive(false);
        truck->Find("Other")->SetActive(true);
    }

    Object* camera;
    Object* truck;
    OrbitRig* rig;
};

TEST_F(OrbitRigTest, TheAxesPlaceTheCameraOnItsOrbitsFacingTheTarget) {
    const std::pair<Vec2, Vec3> cases[] = {
        {{0, 0.5f}, {0, 4, -10}}, {{0, 1}, {0, 9, -4}}, {{90, 0}, {-8, 1, 0}}, {{180, 0.75f}, {0, 6.25f, 8}}};
    for (const auto& [axes, position] : cases) {
        rig->xAxis.SetValue(axes.x);
        rig->yAxis.SetValue(axes.y);
        RunFrames();
        EXPECT_THAT(camera->Position(), IsNear(position, 1e-3f));
        EXPECT_THAT(camera->Forward(), IsNear(Normalized(-position), 1e-3f));
    }
    EXPECT_EQ(camera->Require<Camera>().fieldOfView, 50.0f);
}

TEST_F(OrbitRigTest, InputTurnsTheSameAmountAtAnyFrameRateAndStopsAtTheTopOrbit) {
    Sticks sticks;
    CurrentRigInputProvider() = &sticks;
    for (const double seconds : {1.0 / 20.0, 1.0 / 120.0}) {
        frameSeconds = seconds;
        rig->xAxis.SetValue(170.0f);
        // From 170 degrees, 30 more wrap round to -160. The 500 is far beyond the range of y,
        // which stops at 1.
        sticks.moved = {30.0f, 500.0f};
        RunSeconds(1.0);
        EXPECT_NEAR(rig->xAxis.Value(), -160.0f, 0.01f);
        EXPECT_EQ(rig->yAxis.Value(), 1.0f);
    }
}

TEST_F(OrbitRigTest, ABouncingRockingTruckBarelyShakesTheView) {
    float lowest = infinity;
    float highest = -infinity;
    for (int frame = 0; frame < 240; ++frame) {
        const float swing = std::sin(static_cast<float>(frame) / 60.0f * 2.5f * 2.0f * pi);
        truck->SetPose({0.0f, 0.2f * swing, 0.0f}, FromEuler({5.0f * swing, 0.0f, 12.0f * swing}));
        RunFrames();
        // The first two seconds let the smoothing settle, and do not count.
        if (frame >= 120) {
            lowest = std::min(lowest, camera->Position().y);
            highest = std::max(highest, camera->Position().y);
            // The view must stay level although the truck rolls by up to 12 degrees.
            ASSERT_NEAR(camera->Right().y, 0.0f, 1e-4f);
        }
    }
    EXPECT_LT(highest - lowest, 0.06f);  // The truck itself moves by 0.4 m.
}

TEST_F(OrbitRigTest, ABodyDoesNotShakeInFramesThatRunUnevenNumbersOfSteps) {
    Loop::At(Phase::Simulate).Add(truck, [this] {
        // Moves 10 units a second in fixed steps, so the truck advances unevenly from frame to
        // frame. The camera must advance with it, or the gap would vary by a whole step.
        truck->SetPosition(truck->Position() + Vec3(0, 0, 10 * Time::step));
    });
    frameSeconds = 1.0 / 45.0;
    RunSeconds(2.0);
    const float gap = truck->Position().z - camera->Position().z;
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames();
        EXPECT_NEAR(truck->Position().z - camera->Position().z, gap, 0.002f);
    }
}

TEST_F(OrbitRigTest, ItSwingsBehindATurningTruckTheShortWayAndJumpsWithAWarp) {
    truck->SetPose({500, 0, 0}, AngleAxis(170.0f, Axis::up));
    // Told of the jump of 500, the rig carries the camera along and is in place after one frame
    // instead of trailing behind.
    rig->OnTargetWarped({500, 0, 0});
    RunFrames();
    EXPECT_THAT(camera->Position(), IsNear(truck->TransformPoint({0, 4, -10}), 1e-2f));

    truck->SetEuler({0, -170, 0});
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames();
        // From 170 to -170 degrees the short way is 20 degrees through 180, where z stays at 9.85
        // or more. The long way would pass through z = -10.
        ASSERT_GT(camera->Position().z, 9.8f);
    }
    EXPECT_THAT(camera->Position(), IsNear(truck->TransformPoint({0, 4, -10}), 1e-2f));
}

TEST_F(OrbitRigTest, ABodyCorrectionIsAimedFromAndAnOffsetIsNot) {
    rig->Owner().Add<Lift>();
    rig->Owner().Add<CameraOffset>().offset = {2, 0, 0};
    RunFrames(2);
    // The lift raises the camera from 4 to 10 before it aims, so it looks down at 45 degrees. The
    // offset shifts it by 2 after that and leaves the direction alone.
    EXPECT_THAT(camera->Position(), IsNear(Vec3(2, 10, -10), 1e-3f));
    EXPECT_THAT(camera->Forward(), IsNear(Normalized(Vec3(0, -1, 1)), 1e-3f));
}

TEST_F(OrbitRigTest, AChangeOfRigGlides) {
    SwitchRigs();
    RunFrames();
    // One frame after the change, the camera has hardly left the first rig. After a second it has
    // reached the other, which its x axis of 90 puts on the -x side.
    EXPECT_THAT(camera->Position(), IsNear(Vec3(0, 4, -10), 0.05f));
    RunSeconds(1.0);
    EXPECT_THAT(camera->Position(), IsNear(Vec3(-3, 2.5f, 0), 1e-3f));
}

TEST_F(OrbitRigTest, RestartingTheBrainMakesTheChangeACut) {
    SwitchRigs();
    // Switching the brain off and on makes it drop the rig it was leaving, so the first frame is
    // already at the end position.
    camera->Require<CameraBrain>().SetEnabled(false);
    camera->Require<CameraBrain>().SetEnabled(true);
    RunFrames();
    EXPECT_THAT(camera->Position(), IsNear(Vec3(-3, 2.5f, 0), 1e-3f));
}

}  // namespace
