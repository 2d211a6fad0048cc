// The tutorial's scripted set-up steps on the proving ground's real HUD: the drive switches' arrows, the gearbox
// lesson, the winch lesson's locks, and the trailer flight that ends its stage by itself.
#include "tutorial/handlers/action_handler.h"

#include "engine/render/rig/orbit_rig.h"
#include "engine/render/rig/rig_extension.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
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

    // Gives -1 when the control has no arrow or the arrow has no image, which keeps a missing
    // arrow apart from one that has faded to 0. Inactive arrows are searched too, so a hidden one
    // still counts as present.
    static float ArrowAlphaOn(std::string_view control) {
        const auto* arrow = Named(control).GetInChildren<TutorialArrow>(Search::WithInactive);
        return arrow && arrow->GetImage() ? arrow->GetImage()->GetColor().a : -1.0f;
    }

    ActionHandler* handler = nullptr;
};

TEST_F(ActionHandlers, TheDriveSwitchesStartOffAndTheirArrowsGoWhileTheyAreOn) {
    // Switched on first, so that the step has something to switch off.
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
    // This tap turns the drive on, which faded the arrow earlier. After the finish step the arrow
    // has to keep its alpha of 1 instead.
    Tap("AllWheelsBtn");
    RunSeconds(0.6);
    EXPECT_NEAR(ArrowAlphaOn("AllWheelsBtn"), 1.0f, 1e-5f) << "no longer followed";
}

TEST_F(ActionHandlers, PutBackInTheGarageTheTruckStandsAlongTheBayWithItsCameraBehindIt) {
    auto& truck = *Korvane::Physics::Trucks::TrucksManager::Instance()->ActiveTruck();
    OrbitRig& rig = *truck.Owner().GetInChildren<OrbitRig>();  // Its own camera, not the trailer's.
    truck.Owner().SetRotation(FromEuler({0.0f, 5.0f, 0.0f}));  // Across the bay, as the map's tow leaves it.
    handler->SetTruckPositionOnRestoreInGarage();
    // Set after the handler's call, so a camera reset made only inside that call would be
    // overwritten here and fail the check two frames later.
    rig.xAxis.SetValue(90.0f);  // The tow's own turn of the camera, at the end of its frame.
    RunFrames(2);
    // DeltaAngle compares around the circle, so a yaw read back as 274.768 matches -85.232.
    EXPECT_NEAR(DeltaAngle(truck.Owner().Euler().y, -85.232f), 0.0f, 0.01f);
    EXPECT_EQ(rig.xAxis.Value(), 0.0f) << "behind the truck, looking along the bay";
}

TEST_F(ActionHandlers, TheGearboxLessonOpensThePanelButKeepsTheHighGearForLater) {
    handler->OnTransmissionMenuOpenActionStageStart();
    RunFrames(2);
    Tap("TransmissionBtn");
    // With the panel open only the lower gear button of the two can be tapped; the upper one stays
    // locked until the high gear stage starts.
    EXPECT_TRUE(CanTap("TransmissionMinusBtn - 1"));
    EXPECT_FALSE(CanTap("TransmissionPlusBtn"));
    handler->OnTransmissionHighGearActionStageStart();
    EXPECT_TRUE(CanTap("TransmissionPlusBtn"));
    EXPECT_TRUE(TruckControl::Instance()->IsAutoAccelerate()) << "the truck keeps driving through the lesson";
    RunFrames(2);
    // A new arrow starts near alpha 0. The tolerance of 0.1 leaves room for two frames of fading
    // in and still rejects the -1 of a missing arrow.
    EXPECT_NEAR(ArrowAlphaOn("TransmissionPlusBtn"), 0.0f, 0.1f) << "an arrow has just been placed";
    handler->OnTransmissionActionStageFinish();
    RunSeconds(0.6);
    // The finish step removes the arrow altogether, unlike the drive switch's arrow, which fades
    // to 0 and stays.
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
    // Looks in on the flight while it is still under way: input is off, and the sequence hasn't
    // moved on.
    RunSeconds(1.6);
    EXPECT_FALSE(hud.Interactable());
    EXPECT_FALSE(TruckControl::Instance()->CameraInputEnable());
    EXPECT_EQ(SequenceManager::Instance()->CurrentDescriptor(), SequenceDescriptor::TrailerCamera);
    const Object& truck = Korvane::Physics::Trucks::FindActiveTruck()->Owner();
    const auto* rig = truck.GetInChildren<OrbitRig>(Search::WithInactive);
    ASSERT_TRUE(rig);
    EXPECT_NEAR(rig->xAxis.Value(), 175.0f, 1.0f);
    EXPECT_TRUE(rig->Owner().Get<CameraOffset>());

    // After this 4.6 s have passed. Nothing here calls a finish step, so the move to CruiseControl
    // has to come from the flight itself, which also gives back the HUD and the camera input.
    RunSeconds(3.0);
    EXPECT_EQ(SequenceManager::Instance()->CurrentDescriptor(), SequenceDescriptor::CruiseControl);
    EXPECT_TRUE(hud.Interactable());
    EXPECT_EQ(hud.Alpha(), 1.0f);
    EXPECT_TRUE(TruckControl::Instance()->CameraInputEnable());
    EXPECT_THAT(rig->Owner().Get<CameraOffset>()->offset, IsNear(Vec3(0.0f), 1e-4f)) << "the offset stays, at 0";
}

/// The yard's trailer swapped for one that carries short logs by itself, as the tutorial's does.
class LoadedTrailer : public ActionHandlers {
protected:
    void SpawnLocators() override {
        const auto& trailers = Korvane::Physics::Trucks::TrailersManager::Instance();
        ASSERT_TRUE(trailers && !trailers->Trailers().empty());
        Object& yard = trailers->Trailers().front()->Owner();
        const Vec3 at = yard.Position();
        yard.Destroy();
        // Lets the destruction go through before the new trailer is spawned; the test below
        // expects LogTrailer at the front of the manager's list.
        RunFrames();
        // The entries of loadAreas and logs match the names of the children below, so a renamed
        // child needs the same change there.
        Object& trailer = Spawn(R"({
            "name": "LogTrailer", "extends": "trucks/trailers/trailer_heavy",
            "TruckAddon": {"loadAreas": ["Area"], "logs": ["ShortLoad"]},
            "children": [
              {"name": "Area", "extends": "trucks/logs/load_area", "position": [0, 1.2, 0],
               "with": {"logsType": "SHORT", "size": [2.4, 1.5, 2.4], "owner": ".."}},
              {"name": "ShortLoad", "extends": "trucks/logs/short_load", "position": [0, 1.1, 0],
               "ConfigurableJoint": {"connectedBody": ".."}}
            ]})");
        trailer.SetPosition(at);
    }
};

// Three flights follow on one trailer: a normal one, one with the trailer on its side and one that
// loses its load. Only the last may fail the tutorial.
TEST_F(LoadedTrailer, TheTrailerFlightSwapsTheLoadQuietlyAndTheAddOnKeepsTrackOfItsLoad) {
    const auto& trailers = Korvane::Physics::Trucks::TrailersManager::Instance();
    ASSERT_TRUE(trailers && !trailers->Trailers().empty());
    ASSERT_EQ(trailers->Trailers().front()->Owner().Name(), "LogTrailer");
    auto& addon = trailers->Trailers().front()->Addon();
    ASSERT_TRUE(addon.PlacedLogs()) << "the controller loads the trailer at set-up";
    StandAt(SequenceDescriptor::TrailerCamera);

    handler->OnTrailerStageCameraFlyStageStart();
    // No frame has run since the step was called, so the new load has to be in place by the time
    // the call returns.
    ASSERT_TRUE(addon.PlacedLogs());
    EXPECT_TRUE(addon.PlacedLogs()->Owner().IsActiveSelf());
    RunSeconds(4.0);
    EXPECT_FALSE(TutorialManager::Instance()->IsFailed()) << "dropping the old load is no loss";

    // A trailer on its side is refused the new load: it is empty then, not loaded with the dropped bundle.
    Object& trailer = addon.Owner();
    trailer.SetRotation(FromEuler(Vec3(0.0f, 0.0f, 90.0f)));
    // The first flight has moved the sequence on, so it is put back before each further one.
    StandAt(SequenceDescriptor::TrailerCamera);
    handler->OnTrailerStageCameraFlyStageStart();
    EXPECT_TRUE(TakeError("cannot load the trailer"));
    EXPECT_FALSE(addon.IsHasPlacedLog());
    RunSeconds(4.5);
    EXPECT_FALSE(TutorialManager::Instance()->IsFailed());

    // Loaded again, a lost load counts.
    trailer.SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    addon.TryLogsLoadAutomatic(Korvane::Physics::Trucks::TruckAddon::LogsType::SHORT,
                               Korvane::Physics::Trucks::TruckAddon::LogsResultMessageType::None);
    ASSERT_TRUE(addon.PlacedLogs());
    StandAt(SequenceDescriptor::TrailerCamera);
    handler->OnTrailerStageCameraFlyStageStart();
    // Removed after the step has returned, so outside the handler's own swap: a drop that went
    // unpunished above now fails the tutorial. Ignoring lost loads for the whole flight would
    // break this.
    addon.RemovePlacedLogs();
    EXPECT_FALSE(addon.PlacedLogs());
    RunSeconds(3.5);
    EXPECT_TRUE(TutorialManager::Instance()->IsFailed());
}

}  // namespace
