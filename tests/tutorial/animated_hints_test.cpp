// The animated hints of the first lessons over the real HUD: lifting the controls a hint is about, the dim layer, and
// the gestures that end the camera lessons.
#include "interface/gui_test.h"
#include "interface/hud/game_hud.h"
#include "trucks/control/truck_control.h"
#include "tutorial/guided_level.h"
#include "tutorial/hints/animated_hints_manager.h"
#include "tutorial/script/sequence_manager.h"

namespace {

using namespace Engine;
using Korvane::Physics::Trucks::TruckControl;
using Korvane::Tutorial::AnimatedHintsManager;
using Korvane::Tutorial::PredicateFlags;
using Korvane::Tutorial::SequenceManager;
using Stage = Korvane::Tutorial::TutorialHint::Stage;

// Runs the animated hints over the real HUD of the proving ground. The fixture launches the level,
// spawns the hints' template and keeps the manager that comes with it. The tests then either call
// the manager and its hints directly or send drags, pinches, taps and key presses. They read the
// outcome from the object tree, such as a control's parent and place among its siblings, or from
// the predicate flags. Those flags are reached through static calls on SequenceManager, so they
// are shared state and have to be cleared before a check that depends on them.
class AnimatedHints : public Testing::GuiTest {
protected:
    void SetUp() override {
        Launch("game_proving");
        Spawn(R"({"extends": "hud/tutorial/animated_hints"})");
        RunFrames(2);
        manager = AnimatedHintsManager::Instance().Get();
        // Comes last, so that a flag raised while the level started or the hints were set up can't
        // pass for the result of a test's own gesture.
        SequenceManager::ClearPredicateFlags();
    }

    static bool Has(PredicateFlags flag) { return SequenceManager::HasPredicateFlag(flag); }

    AnimatedHintsManager* manager = nullptr;
};

TEST_F(AnimatedHints, TheManagerDrawsOverTheWholeHud) {
    const Object& hud = Korvane::Gui::GameHud::Instance()->Owner();
    EXPECT_EQ(manager->Owner().Parent(), &hud);
    // The last sibling lies over the ones before it, so this index is what puts the hints above
    // the rest of the HUD.
    EXPECT_EQ(manager->Owner().SiblingIndex(), hud.ChildCount() - 1);
}

TEST_F(AnimatedHints, AHintLiftsItsControlsAboveTheDimLayerAndPutsEachBackUnderItsOwnParent) {
    const Object* bottom = Named("IgnitionBtn").Parent();
    const Object* right = Named("HornBtn").Parent();
    // With one common parent the test could not tell "back under its own parent" from "both back
    // under the same one".
    ASSERT_NE(bottom, right);
    // The places are noted before anything is lifted. Coming back under the right parent at
    // another index would still change the order in which the controls are laid out and drawn.
    const int ignitionIndex = Named("IgnitionBtn").SiblingIndex();
    const int hornIndex = Named("HornBtn").SiblingIndex();
    // A hint of its own, since the game's hints each lift controls of one group.
    manager->GetHint(Stage::Parkbreak)->Owner().Destroy();
    // Lets the old Parkbreak hint go before a second one for the same stage is spawned.
    RunFrames(1);
    Spawn(R"({"name": "Lifting", "Rect": {"anchor": "Fill"}, "CanvasGroup": {}, "active": false,
              "TutorialHint": {"stage": "Parkbreak", "highlightSide": "NONE",
                               "reorderedHUDButtonsNames": ["IgnitionBtn", "HornBtn"]}})",
          {.parent = &manager->Owner()});
    auto& hint = Named("Lifting").Require<Korvane::Tutorial::TutorialHint>();
    // The hint is spawned inactive and by the test itself, so it is set up by hand before its
    // first Show.
    hint.Init();

    hint.Show();
    EXPECT_EQ(Named("IgnitionBtn").Parent(), &hint.Owner());
    EXPECT_EQ(Named("HornBtn").Parent(), &hint.Owner());
    EXPECT_TRUE(hint.Owner().IsActiveSelf());

    bool isFaded = false;
    // Hiding has two parts. The controls return within the call, which is why their parents and
    // indices are checked without running a frame; the fade, the callback and the switch to
    // inactive come later, within the 0.6 seconds run below.
    hint.Hide([&isFaded] { isFaded = true; });
    EXPECT_EQ(Named("IgnitionBtn").Parent(), bottom);
    EXPECT_EQ(Named("HornBtn").Parent(), right);
    EXPECT_EQ(Named("IgnitionBtn").SiblingIndex(), ignitionIndex);
    EXPECT_EQ(Named("HornBtn").SiblingIndex(), hornIndex);
    EXPECT_TRUE(hint.IsHiding());
    RunSeconds(0.6);
    EXPECT_TRUE(isFaded);
    EXPECT_FALSE(hint.IsHiding());
    EXPECT_FALSE(hint.Owner().IsActiveSelf());
}

TEST_F(AnimatedHints, ShowingDimsTheScreenAndHidingFadesTheDimAwayAfterTheHint) {
    manager->ShowHint(Stage::AwdDifflock);
    RunSeconds(0.6);
    EXPECT_EQ(Named("AllWheelsBtn").Parent()->Name(), "AwdDifflockHint");
    EXPECT_TRUE(manager->Fade()->Owner().IsActiveSelf());
    // The dim layer stops at dimAlpha and does not go on to full opacity.
    EXPECT_NEAR(manager->Fade()->GetColor().a, AnimatedHintsManager::dimAlpha, 1e-5f);
    EXPECT_TRUE(CanTap("AllWheelsBtn")) << "a lifted control takes taps over the dim layer";

    int completions = 0;
    // The two callbacks add different amounts to show which has run. The second call finds the
    // hint already hiding and adds 10 at once, so the count is 10 while the first still waits for
    // the fade; when that ends it adds 1, which makes 11.
    manager->HideHint(Stage::AwdDifflock, [&completions] { ++completions; });
    manager->HideHint(Stage::AwdDifflock, [&completions] { completions += 10; });
    EXPECT_EQ(completions, 10) << "a hint that is already hiding calls back at once";
    RunSeconds(0.6);
    EXPECT_EQ(completions, 11);
    EXPECT_FALSE(manager->Fade()->Owner().IsActiveSelf());
    EXPECT_EQ(Named("AllWheelsBtn").Parent()->Name(), "Bottom");
}

TEST_F(AnimatedHints, OnlyThePedalLessonsLeaveTheDrivingInputAloneWhenTheirHintGoes) {
    const auto& control = TruckControl::Instance();
    const struct {
        Stage stage;
        bool keepsPedal;
    } cases[] = {{Stage::Accelerate, true}, {Stage::CruiseControl, true}, {Stage::Decelerate, false}};
    for (const auto& hint : cases) {
        manager->ShowHint(hint.stage);
        RunSeconds(0.6);
        // Set after the hint is up and read straight after HideHint with no frame between, so a
        // change can only come from the hide itself. Decelerate has to drop the pedal, the two
        // others have to keep it.
        control->SetAccelerating(true);
        manager->HideHint(hint.stage);
        EXPECT_EQ(control->IsAccelerating(), hint.keepsPedal) << static_cast<int>(hint.stage);
        // Lets this hint fade out before the next round shows another.
        RunSeconds(0.6);
    }
}

TEST_F(AnimatedHints, TouchGesturesOverTheSceneEndTheCameraLessonsAndThoseFromTheHudDoNot) {
    const Vec2 scene{640.0f, 470.0f};
    // Starts on the horn and leaves it by 200 to the left. What counts is where the drag begins,
    // not where it goes.
    Drag(PositionOf("HornBtn"), PositionOf("HornBtn") + Vec2(-200.0f, 0.0f));
    EXPECT_FALSE(Has(PredicateFlags::CameraSwiped)) << "a drag that begins on a control is not the camera's";
    Drag(scene, scene + Vec2(260.0f, 0.0f));
    EXPECT_TRUE(Has(PredicateFlags::CameraSwiped));

    Pinch(scene, 120.0f, 320.0f);
    EXPECT_TRUE(Has(PredicateFlags::CameraPinched));

    TapAt(scene);
    RunSeconds(0.5);
    // The first two taps are half a second apart and make no pair. The second still counts as a
    // new start, so the third tap, which follows it directly, completes a double tap.
    TapAt(scene);
    EXPECT_FALSE(Has(PredicateFlags::CameraReseted)) << "too slow for a double tap";
    TapAt(scene);
    EXPECT_TRUE(Has(PredicateFlags::CameraReseted));
}

TEST_F(AnimatedHints, AShortPressOfTheStickButtonResetsTheCameraAndALongOneTurnsTheStickIntoZoom) {
    // The watch runs in the first lessons only; the keyboard stands in for the pad.
    Spawn(Korvane::Tutorial::Testing::EmptyScript());
    RunFrames();
    SequenceManager::Instance()->StartSequence(Korvane::Tutorial::SequenceDescriptor::Camera);
    // Cleared after the sequence has started, so that nothing raised by the start itself counts.
    SequenceManager::ClearPredicateFlags();

    HoldKey("o", 0.2);
    RunFrames(2);
    EXPECT_TRUE(Has(PredicateFlags::CameraReseted));
    SequenceManager::ClearPredicateFlags();

    // Without a duration the key stays down until ReleaseKey. The 0.6 seconds make it a long
    // press, and during it "i" counts as a pinch while "j" does not count as a swipe.
    HoldKey("o");
    RunSeconds(0.6);
    HoldKey("j", 0.2);
    EXPECT_FALSE(Has(PredicateFlags::CameraSwiped)) << "the held stick button takes the stick off the camera";
    HoldKey("i", 0.2);
    EXPECT_TRUE(Has(PredicateFlags::CameraPinched));
    ReleaseKey("o");
    RunFrames(2);
    EXPECT_FALSE(Has(PredicateFlags::CameraReseted)) << "too long for a reset";
    // The same key that did nothing under the held button swipes again once the button is up.
    HoldKey("j", 0.2);
    EXPECT_TRUE(Has(PredicateFlags::CameraSwiped));

    // Past the first lessons the watch is over.
    SequenceManager::Instance()->StartSequence(Korvane::Tutorial::SequenceDescriptor::AwdDifflock);
    SequenceManager::ClearPredicateFlags();
    // The same short press that raised the flag in the Camera sequence, so only the change of
    // sequence can explain that it raises nothing now.
    HoldKey("o", 0.2);
    RunFrames(2);
    EXPECT_FALSE(Has(PredicateFlags::CameraReseted));
}

TEST_F(AnimatedHints, ThePauseMenuKeepsZoomAndSwipeFromCounting) {
    Menus().Show("GameMenu");
    manager->OnCameraHintSwipe();
    manager->OnCameraHintPinch();
    // Compares the whole set of flags, so a wrong flag raised in place of the two would show as
    // well.
    EXPECT_EQ(SequenceManager::Flags(), PredicateFlags::None);
    // Steering is not held back by the menu, which also shows that flags can still be raised while
    // it is open.
    manager->OnSteering();
    EXPECT_TRUE(Has(PredicateFlags::SteeringUsed));
}

}  // namespace
