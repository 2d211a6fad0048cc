// The tutorial's scripted set-up steps on the proving ground's real HUD: the drive switches' arrows, the gearbox
// lesson, the winch lesson's locks, and the trailer flight that ends its stage by itself.
#include "tutorial/handlers/action_handler.h"

#include "engine/render/rig/orbit_rig.h"
#include "engine/render/rig/rig_extension.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/guided_level.h"
#include "tutorial/hints/tutorial_arrow.h"

namespace {

using namespace Engine;
using namespace Korvane::Tutorial;
using Korvane::Gui::GameHud;
using Korvane::Physics::Trucks::TruckControl;

class ActionHandlers : public Korvane::Tutorial::Testing::GuidedLevel {
protected:
    void SetUp() override {
        GuidedLevel::SetUp();
        handler = &Spawn(R"({"name": "Actions", "ActionHandler": {}})").Require<ActionHandler>();
        RunFrames();
    }

    static HUDButtons& Buttons() { return TutorialManager::Instance()->HudButtons(); }

    static float ArrowAlphaOn(std::string_view control) {
        const auto* arrow = Named(control).GetInChildren<TutorialArrow>(Search::WithInactive);
        return arrow && arrow->GetImage() ? arrow->GetImage()->GetColor().a : -1.0f;
    }

    ActionHandler* handler = nullptr;
};

TEST_F(ActionHandlers, TheDriveSwitchesStartOffAndTheirArrowsGoWhileTheyAreOn) {
    TruckControl::Instance()->SetAllWheelDrive(true);
    handler->OnAwdDifflockPopupStageStart();
    EXPECT_FALSE(TruckControl::Instance()->IsAllWheelDrive());
    EXPECT_FALSE(Buttons().AwdBtn()->Toggled());
    TutorialManager::Instance()->Highlight(Named("AllWheelsBtn"), ArrowSide::TOP, 20.0f);
    RunSeconds(1.2);
    ASSERT_NEAR(ArrowAlphaOn("AllWheelsBtn"), 1.0f, 1e-5f);

    Tap("AllWheelsBtn");
    RunSeconds(0.6);
    EXPECT_TRUE(Buttons().AwdBtn()->Toggled());
    EXPECT_NEAR(ArrowAlphaOn("AllWheelsBtn"), 0.0f, 1e-5f) << "on: the arrow fades, and stays";
    Tap("AllWheelsBtn");
    RunSeconds(0.6);
    EXPECT_NEAR(ArrowAlphaOn("AllWheelsBtn"), 1.0f, 1e-5f) << "off again: the arrow is back";

    handler->OnAwdDifflockHintStageFinish();
    Tap("AllWheelsBtn");
    RunSeconds(0.6);
    EXPECT_NEAR(ArrowAlphaOn("AllWheelsBtn"), 1.0f, 1e-5f) << "no longer followed";
}

TEST_F(ActionHandlers, TheGearboxLessonOpensThePanelButKeepsTheHighGearForLater) {
    handler->OnTransmissionMenuOpenActionStageStart();
    RunFrames(2);
    Tap("TransmissionBtn");
    EXPECT_TRUE(CanTap("TransmissionMinusBtn - 1"));
    EXPECT_FALSE(CanTap("TransmissionPlusBtn"));
    handler->OnTransmissionHighGearActionStageStart();
    EXPECT_TRUE(CanTap("TransmissionPlusBtn"));
    EXPECT_TRUE(TruckControl::Instance()->IsAutoAccelerate()) << "the truck keeps driving through the lesson";
    RunFrames(2);
    EXPECT_NEAR(ArrowAlphaOn("TransmissionPlusBtn"), 0.0f, 0.1f) << "an arrow has just been placed";
    handler->OnTransmissionActionStageFinish();
    RunSeconds(0.6);
    EXPECT_EQ(ArrowAlphaOn("TransmissionPlusBtn"), -1.0f) << "and is gone";
}

TEST_F(ActionHandlers, TheWinchHintLocksTheDrivingWhileThePlayerPicksSocketsAndTheResetUndoesIt) {
    handler->ActivateWinchButton();
    EXPECT_TRUE(Named("WinchBtn").IsActiveSelf());
    handler->OnWinchHintButtonClick();
    EXPECT_TRUE(handler->IsWaitingForSockets());
    EXPECT_FALSE(On<Ui::Selectable>("HornBtn").Interactable()) << "the truck stands while the sockets are picked";

    handler->ResetWinchStage();
    EXPECT_FALSE(handler->IsWaitingForSockets());
    EXPECT_FALSE(Named("WinchBtn").IsActiveSelf());
    EXPECT_EQ(handler->PlantSocket(), nullptr);
}

TEST_F(ActionHandlers, TheTrailerFlightHidesTheHudCirclesTheTruckAndEndsItsStageAfterAboutFourSeconds) {
    StandAt(SequenceDescriptor::TrailerCamera);
    handler->OnTrailerStageCameraFlyStageStart();
    auto& hud = GameHud::Instance()->Owner().Require<Ui::CanvasGroup>();
    RunSeconds(1.6);
    EXPECT_FALSE(hud.Interactable());
    EXPECT_FALSE(TruckControl::Instance()->CameraInputEnable());
    EXPECT_EQ(SequenceManager::Instance()->CurrentDescriptor(), SequenceDescriptor::TrailerCamera);
    const Object& truck = Korvane::Physics::Trucks::FindActiveTruck()->Owner();
    const auto* rig = truck.GetInChildren<OrbitRig>(Search::WithInactive);
    ASSERT_TRUE(rig);
    EXPECT_NEAR(rig->xAxis.Value(), 175.0f, 1.0f);
    EXPECT_TRUE(rig->Owner().Get<CameraOffset>());

    RunSeconds(3.0);
    EXPECT_EQ(SequenceManager::Instance()->CurrentDescriptor(), SequenceDescriptor::CruiseControl);
    EXPECT_TRUE(hud.Interactable());
    EXPECT_EQ(hud.Alpha(), 1.0f);
    EXPECT_TRUE(TruckControl::Instance()->CameraInputEnable());
    EXPECT_THAT(rig->Owner().Get<CameraOffset>()->offset, IsNear(Vec3(0.0f), 1e-4f)) << "the offset stays, at 0";
}

}  // namespace
