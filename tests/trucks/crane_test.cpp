// The loader crane's mechanics on the kraz255 of the yard, worked through the crane's own handlers.
#include "trucks/addons/crane.h"

#include "engine/core/time.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/truck_test.h"

namespace Korvane::Physics::Trucks {
namespace {

using Direction = Crane::ControlEventType;

// The constructor opens the yard, enters a kraz255 and fits both the crane support and the log
// bunk, then runs one second of simulation, so each test starts with a mounted crane whose control
// is still closed. Tests call Open before they use the handlers.
struct Cranes : TruckTest {
    Cranes() {
        OpenYard();
        truck = &Enter("kraz255");
        for (const Ref<TruckAddon>& addon : truck->AddonsManager().AddonsList()) {
            if (addon->Name() == "crane_support" || addon->Name() == "zil_carriage") {
                truck->AddonsManager().SetAddonToSlot(*addon);
            }
            // The pointer keeps its earlier value for the other add-ons, so one that comes later
            // in the list cannot overwrite it. It stays null if the list holds no crane_support.
            crane = addon->Name() == "crane_support" ? addon->Owner().Get<Crane>() : crane;
        }
        RunSeconds(1.0);
    }

    // Reads the rotation the joint is told to reach, not the pose of its body, so a test sees what
    // the handlers asked for even when the physics lags behind.
    static float Target(const ConfigurableJoint* joint) {
        return Crane::GetSignedXAngle(joint->Settings().targetRotation);
    }
    void Open() { crane->OnCraneActivate(crane->Owner()); }

    Truck* truck = nullptr;
    Crane* crane = nullptr;
};

// A turn of 200 degrees about the negative x axis must read as -200, not as 160. This works
// because a quaternion past half a turn has a negative w, which tells it from the shorter way
// round.
TEST(CraneAngles, TheSignedAngleRunsPastHalfATurnAndKeepsItsSense) {
    struct Case {
        Quat rotation;
        float degrees;
    };
    const Case cases[] = {
        {Quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f},     {AngleAxis(30.0f, Axis::right), 30.0f},
        {AngleAxis(200.0f, Axis::right), 200.0f}, {AngleAxis(200.0f, -Axis::right), -200.0f},
        {AngleAxis(90.0f, Axis::up), 0.0f},  // Its axis has no x at all.
    };
    for (const Case& each : cases) {
        EXPECT_NEAR(Crane::GetSignedXAngle(each.rotation), each.degrees, 0.01f);
    }
    // Built of a thousand small turns, as a held button builds it, it still reads true near a whole turn.
    Quat built(1.0f, 0.0f, 0.0f, 0.0f);
    for (int step = 0; step < 1000; ++step) {
        // A thousand turns of 0.357 degrees make 357. Normalizing at each step keeps rounding
        // errors from changing the quaternion's length.
        built = glm::normalize(built * FromEuler(Vec3(0.357f, 0.0f, 0.0f)));
    }
    // Near a whole turn w is close to -1, where the angle is very sensitive to rounding, hence a
    // wider tolerance than in the table above.
    EXPECT_NEAR(Crane::GetSignedXAngle(built), 357.0f, 0.05f);
    EXPECT_FLOAT_EQ(Crane::GetMaxAbsForce(Vec3(3.0f, -7.0f, 5.0f)), 7.0f);
}

TEST_F(Cranes, AStopWithoutStressLeavesTheJointWhereItIs) {
    Open();
    crane->OnArm1MoveDownBtnDown();
    RunSeconds(1.0);
    crane->OnArm1MoveBtnUp();
    const float moved = Target(crane->Arm1());
    EXPECT_NEAR(moved, 10.0f, 0.5f) << "ten degrees a second";
    RunSeconds(0.5);
    // The comparison is with the angle at release, so any drift in the half second after it would
    // show.
    EXPECT_FLOAT_EQ(Target(crane->Arm1()), moved);
    EXPECT_EQ(crane->TargetRotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(Cranes, AnOverloadedJointRefusesThatWayUntilItsStopPutsItBack) {
    Open();
    ConfigurableJoint* boom = crane->Arm1();
    const float before = Target(boom);
    // Each direct call to ControlEvent is one step: 30 degrees a second over a sixtieth of a
    // second is 0.5 degrees. No frame runs between the calls, so with the boom at 0 the targets go
    // 0.5, 0.5, 0 and 0.
    const Vec3 step = Vec3(1.0f, 0.0f, 0.0f);
    // A limit of a newton: the boom's own weight overloads it.
    crane->ControlEvent(boom, Direction::POSITIVE, 1.0f, step, 30.0f, 0.0f);
    const float first = Target(boom);
    EXPECT_NEAR(first, before + 0.5f, 0.01f) << "the step that overloads it still moves";
    crane->ControlEvent(boom, Direction::POSITIVE, 1.0f, step, 30.0f, 0.0f);
    EXPECT_FLOAT_EQ(Target(boom), first) << "that way is refused";
    crane->ControlEvent(boom, Direction::NEGATIVE, 1.0f, step, 30.0f, 0.0f);
    EXPECT_NEAR(Target(boom), first - 0.5f, 0.01f) << "the other way is not";
    crane->ControlEvent(boom, Direction::STOP, 0.0f, Vec3(0.0f), 0.0f, 0.0f);
    EXPECT_NEAR(Target(boom), before, 0.01f) << "the stop goes back to where the stress began";
}

TEST_F(Cranes, TheBaseTurnsAlmostAWholeTurnEachWayAndReportsItsLimit) {
    Open();
    crane->OnRotateBaseLeftBtnDown();
    // The base has to reach its limit within this time, which takes at least 357 / 19, or about
    // 18.8 degrees a second.
    RunSeconds(19.0);
    EXPECT_NEAR(Target(crane->RotationBase()), 357.0f, 0.4f);
    EXPECT_TRUE(crane->GetRotationBaseLockState(Direction::POSITIVE));
    // The lock is kept for each direction apart, so at one limit the way back stays open.
    EXPECT_FALSE(crane->GetRotationBaseLockState(Direction::NEGATIVE));
    crane->OnRotateBaseBtnUp();
    crane->OnRotateBaseRightBtnDown();
    RunFrames(2);
    EXPECT_FALSE(crane->GetRotationBaseLockState(Direction::POSITIVE)) << "it has left the limit";
    crane->OnRotateBaseBtnUp();
}

TEST_F(Cranes, TheJawsCloseInOnTheirTargetASixtiethAStep) {
    Open();
    crane->OnGrapplerBtnDown();
    // The flag changes with the press itself, before the jaws have moved. The same handler closes
    // them at the second press below.
    EXPECT_TRUE(crane->IsGrapplerOpened());
    // Each step closes a sixtieth of what is left, so a second leaves (59/60)^60 of it.
    const float share = std::pow(1.0f - Time::step, 60.0f);
    RunSeconds(0.5);
    // The target nears 120 degrees without a fixed arrival time, so the test compares what is left
    // at two moments. Thirty steps leave about 0.604 of the way, or 72.5 degrees, and sixty more
    // leave 0.365 of that.
    const float left = 120.0f - Target(crane->GrapplerLeft());
    RunSeconds(1.0);
    EXPECT_NEAR((120.0f - Target(crane->GrapplerLeft())) / left, share, 0.03f);
    EXPECT_FLOAT_EQ(Target(crane->GrapplerRight()), Target(crane->GrapplerLeft()));
    crane->OnGrapplerBtnDown();
    const float opened = Target(crane->GrapplerLeft());
    RunSeconds(1.0);
    // Identity is zero degrees, so here the angle itself is what is left.
    EXPECT_NEAR(Target(crane->GrapplerLeft()) / opened, share, 0.03f) << "closed, they head back for identity";
}

TEST_F(Cranes, TheHumSwellsWhileItMovesFadesAfterAndTheLoadFollows) {
    Open();
    crane->OnArm2MoveUpBtnDown();
    // The factor climbs by about 4 a second and stops at 2. After the release it falls by about 2
    // a second, so it reads 1 after half a second and 0 after another 0.6.
    RunSeconds(0.25);
    EXPECT_NEAR(crane->MechanismSoundK(), 1.0f, 0.15f) << "full volume a quarter of a second in";
    EXPECT_FLOAT_EQ(truck->ExtraTorque(), Crane::workingTorque);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(crane->MechanismSoundK(), 2.0f);
    crane->OnArm2MoveBtnUp();
    RunSeconds(0.5);
    EXPECT_NEAR(crane->MechanismSoundK(), 1.0f, 0.1f);
    // The extra load on the engine ends with the movement, while the hum is still fading.
    EXPECT_FLOAT_EQ(truck->ExtraTorque(), 0.0f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(crane->MechanismSoundK(), 0.0f);
    EXPECT_FALSE(crane->Owner().Require<AudioSource>().IsPlaying());
}

TEST_F(Cranes, ClosingTheControlMidMovementSilencesItFreesTheEngineAndFoldsTheAnchors) {
    Open();
    crane->OnPushAnchors();
    crane->OnTurnAnchors();
    crane->OnArm1MoveDownBtnDown();
    RunSeconds(0.5);
    // These two assertions make sure there is a sound and a load to end, as the checks after
    // closing would otherwise pass for a crane that never worked.
    ASSERT_TRUE(crane->Owner().Require<AudioSource>().IsPlaying());
    ASSERT_FLOAT_EQ(truck->ExtraTorque(), Crane::workingTorque);
    // The arm's button is still held here, so closing alone has to stop the movement.
    crane->OnCraneDeactivate(crane->Owner());
    EXPECT_FALSE(crane->IsActive());
    EXPECT_FALSE(crane->Owner().Require<AudioSource>().IsPlaying());
    EXPECT_FLOAT_EQ(truck->ExtraTorque(), 0.0f);
    EXPECT_FALSE(crane->IsAnchorsPushed());
    EXPECT_FALSE(crane->IsAnchorsTurned());
    EXPECT_EQ(truck->AddonsManager().ActiveCrane(), nullptr);
    const float stopped = Target(crane->Arm1());
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Target(crane->Arm1()), stopped) << "a closed crane moves no more";
}

TEST_F(Cranes, ALoadOnItsTruckAndTakingItOffBothFoldItUp) {
    Open();
    crane->OnRotateBaseLeftBtnDown();
    crane->OnGrapplerBtnDown();
    RunSeconds(1.0);
    crane->OnRotateBaseBtnUp();
    TruckAddon* bunk = nullptr;
    for (const Ref<TruckAddon>& addon : truck->AddonsManager().PlacedAddons()) {
        bunk = addon->Name() == "zil_carriage" ? addon.Get() : bunk;
    }
    ASSERT_EQ(bunk->TryLogsLoadAutomatic(LogsType::SHORT, TruckAddon::LogsResultMessageType::None), LogsResult::Done);
    EXPECT_FLOAT_EQ(Target(crane->RotationBase()), 0.0f);
    EXPECT_FALSE(crane->IsGrapplerOpened());
    // The body is checked as well as the target, and no frame has run since the load was made, so
    // folding must move the parts at once.
    EXPECT_NEAR(Crane::GetSignedXAngle(crane->RotationBase()->CurrentRotation()), 0.0f, 0.5f);

    // Loading folds the crane but leaves its control open, so it can turn again without another
    // Open.
    crane->OnRotateBaseLeftBtnDown();
    RunSeconds(1.0);
    crane->OnRotateBaseBtnUp();
    TruckAddon& craneAddon = crane->Owner().Require<TruckAddon>();
    truck->AddonsManager().RemoveAddonFromSlot(craneAddon, true);
    EXPECT_FALSE(crane->IsActive());
    EXPECT_FLOAT_EQ(Target(crane->RotationBase()), 0.0f);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
