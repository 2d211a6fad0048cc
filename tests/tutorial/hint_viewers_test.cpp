// The tutorial's text panels over the real HUD: the task that waits for the last one to fold away, the restore hint
// that ignores a show while it fades, and both keeping out of sight behind menus.
#include "framework/services/services_manager.h"
#include "interface/gui_test.h"
#include "interface/hud/game_hud.h"
#include "tutorial/hints/hints_controller.h"

namespace {

using namespace Engine;
using Korvane::Gui::GameHud;
using Korvane::Tutorial::HintsController;

// Drives the tutorial's text panels through HintsController on the real HUD. The fixture spawns
// the controller with a few text objects as children, and the tests pass those by name to its show
// calls, run time and read a panel's alpha, label, parent and active state. The objective panel
// holds a further task back until the shown one has been hidden, while the restore hint drops a
// show that comes during its fade. The restore hint also puts the objective panel aside, and open
// menus hide it or take the animated text over.
class HintViewers : public Testing::GuiTest {
protected:
    void SetUp() override {
        Launch("game_proving");
        // The children differ in what places them: "Zoom" has a side, "OnMap" has a stage without
        // animation, and "Nothing" has neither. The two tasks carry different texts, so the label
        // tells which one is up.
        Object& root = Spawn(R"({"extends": "hud/tutorial/hints_controller", "children": [
            {"name": "Task1", "TextHintData": {"localization": {"localizationId": "tutorial_garage_done"}}},
            {"name": "Task2", "TextHintData": {"localization": {"localizationId": "tutorial_logs_loading_load"}}},
            {"name": "Nothing", "TextHintData": {"localization": {"localizationId": "tutorial_camera"}}},
            {"name": "Zoom", "TextHintData": {"localization": {"localizationId": "tutorial_camera_zoom"},
                                              "side": "CameraZoom"}},
            {"name": "OnMap", "TextHintData": {"localization": {"localizationId": "tutorial_map_recover"},
                                               "nonAnimationStage": "BackToGarage"}}]})");
        RunFrames(2);
        controller = &root.Require<HintsController>();
    }

    float ObjectiveAlpha() const { return controller->ObjectiveHint()->Group()->Alpha(); }
    std::string ObjectiveText() const { return controller->ObjectiveHint()->Label()->GetText(); }
    float RestoreAlpha() const { return controller->RestoreHint()->Group()->Alpha(); }

    HintsController* controller = nullptr;
};

TEST_F(HintViewers, TheViewersStartOutOfSight) {
    // Asserted rather than expected, since the lines below go through both pointers.
    ASSERT_TRUE(controller->ObjectiveHint() && controller->RestoreHint());
    EXPECT_EQ(controller->ObjectiveHint()->Owner().Parent(), &GameHud::Instance()->Owner());
    EXPECT_TRUE(controller->ObjectiveHint()->IsHided());
    EXPECT_EQ(ObjectiveAlpha(), 0.0f);
    EXPECT_EQ(RestoreAlpha(), 0.0f);
    // Checked apart from the alpha, because a button that can't be seen could still take a tap.
    EXPECT_FALSE(CanTap("RestoreBtn"));
    EXPECT_THAT(controller->RestoreHint()->Label()->GetText(), testing::HasSubstr("Go back"));
}

TEST_F(HintViewers, ANewTaskWaitsUntilThePreviousOneHasFoldedAway) {
    controller->ShowObjectiveHint(&Named("Task1"));
    RunSeconds(0.7);
    EXPECT_EQ(ObjectiveText(), Vek::Services::Localize("tutorial_garage_done"));
    EXPECT_EQ(ObjectiveAlpha(), 1.0f);
    EXPECT_FALSE(controller->ObjectiveHint()->IsHided());

    // Asking for a second task does not replace the first, however long it waits. Only the hide
    // below starts the fold, after which the waiting text opens by itself; the 1.5 seconds cover
    // both movements.
    controller->ShowObjectiveHint(&Named("Task2"));
    RunSeconds(1.0);
    EXPECT_EQ(ObjectiveText(), Vek::Services::Localize("tutorial_garage_done")) << "still open";
    controller->HideObjectiveHint();
    RunSeconds(1.5);
    EXPECT_EQ(ObjectiveText(), Vek::Services::Localize("tutorial_logs_loading_load"));
    EXPECT_FALSE(controller->ObjectiveHint()->IsHided());
}

TEST_F(HintViewers, ATaskThatEndsBeforeItHasOpenedStillFoldsAway) {
    // The three times end the task before any time has run, in the middle of opening, and once it
    // is fully open.
    for (const double shownFor : {0.0, 0.2, 0.7}) {
        controller->ShowObjectiveHint(&Named("Task1"));
        RunSeconds(shownFor);
        controller->HideObjectiveHint();
        // The rounds share one panel, so each has to be folded away before the next one opens it
        // again.
        RunSeconds(1.5);
        EXPECT_TRUE(controller->ObjectiveHint()->IsHided()) << shownFor;
    }
}

TEST_F(HintViewers, ATaskThatWaitsWhileTheRestoreHintPutsThePanelAsideShowsWhenItComesBack) {
    controller->ShowObjectiveHint(&Named("Task1"));
    RunSeconds(0.7);
    controller->HideObjectiveHint();
    // The order sets up the case: Task2 is asked for while Task1 folds, and the panel is switched
    // off two frames later, before the change of text is through. The waiting task must survive
    // that.
    controller->ShowObjectiveHint(&Named("Task2"));
    RunFrames(2);
    controller->ShowRestoreHint();  // The truck got stuck while the old task folded away.
    RunSeconds(1.0);
    EXPECT_FALSE(controller->ObjectiveHint()->Owner().IsActiveSelf());

    controller->HideRestoreHint();
    RunSeconds(1.0);
    // Nobody asks for Task2 again. The panel shows it on its own after coming back.
    EXPECT_EQ(ObjectiveText(), Vek::Services::Localize("tutorial_logs_loading_load"));
    EXPECT_FALSE(controller->ObjectiveHint()->IsHided());
    EXPECT_EQ(ObjectiveAlpha(), 1.0f);
}

TEST_F(HintViewers, TheTaskHidesBehindMenusAlsoAfterTheHudHasBeenAway) {
    controller->ShowObjectiveHint(&Named("Task1"));
    RunSeconds(0.7);
    // The HUD goes away while a station menu shows; the watch over the menus must outlive that.
    GameHud::Instance()->Hide();
    RunFrames(2);
    GameHud::Instance()->Show();
    RunFrames(2);
    // Checked directly as well as through its effect, because a stopped watch would show only when
    // the next menu opens.
    EXPECT_TRUE(controller->ObjectiveHint()->IsAlphaWatchRunning());
    Menus().Show("GameMenu");
    RunFrames(2);
    // The task is not ended here, its panel is only made invisible; that is why the alpha is back
    // at 1 two frames after the menu closes, without another show.
    EXPECT_EQ(ObjectiveAlpha(), 0.0f);
    Menus().Hide("GameMenu");
    RunFrames(2);
    EXPECT_EQ(ObjectiveAlpha(), 1.0f);
}

TEST_F(HintViewers, TheRestoreHintIgnoresAShowWhileItFadesAndHidesTheOtherPanels) {
    controller->ShowObjectiveHint(&Named("Task1"));
    controller->ShowRestoreHint();
    // Read without a frame between: the panel is switched off by the show itself, and likewise
    // back on by the hide below, before the restore hint has faded.
    EXPECT_FALSE(controller->ObjectiveHint()->Owner().IsActiveSelf());
    RunSeconds(0.6);
    EXPECT_EQ(RestoreAlpha(), 1.0f);
    EXPECT_TRUE(CanTap("RestoreBtn"));

    controller->HideRestoreHint();
    EXPECT_TRUE(controller->ObjectiveHint()->Owner().IsActiveSelf());
    RunSeconds(0.2);
    // Falls 0.2 seconds into the fade. The request is dropped, not kept for later: another 0.6
    // seconds on, the alpha is 0. The same call after the fade works again.
    controller->ShowRestoreHint();
    RunSeconds(0.6);
    EXPECT_EQ(RestoreAlpha(), 0.0f) << "the show during the fade was ignored";
    EXPECT_FALSE(CanTap("RestoreBtn"));
    controller->ShowRestoreHint();
    RunSeconds(0.6);
    EXPECT_EQ(RestoreAlpha(), 1.0f);
}

TEST_F(HintViewers, AnAnimatedTextTakesItsStagesLayoutAndGoesOverTheMapWhenTheMapShows) {
    controller->ShowAnimatedHint(&Named("Nothing"));
    RunSeconds(0.6);
    EXPECT_EQ(controller->AnimatedHint()->Group()->Alpha(), 0.0f) << "a text without a place shows nothing";

    controller->ShowAnimatedHint(&Named("Zoom"));
    RunSeconds(0.6);
    EXPECT_EQ(controller->AnimatedHint()->Group()->Alpha(), 1.0f);
    // The data names "tutorial_camera_zoom", yet the label takes the variant ending in "_keys".
    EXPECT_EQ(controller->AnimatedHint()->Label()->GetText(), Vek::Services::Localize("tutorial_camera_zoom_keys"))
        << "the words for the keys, since the keyboard is the game's pad here";
    EXPECT_EQ(controller->AnimatedHint()->Owner().Parent(), &GameHud::Instance()->Owner());
    // This reference does not keep the panel alive and turns false when the object is destroyed,
    // so it can be asked after the panel is gone.
    const Ref<Object> shown(&controller->AnimatedHint()->Owner());
    controller->HideAnimatedHint();
    RunSeconds(0.6);
    EXPECT_FALSE(shown) << "gone once faded out";

    Menus().Show("MapMenu");
    RunFrames(2);
    // The map has to be open before the text is shown, since the parent expected here is the map's
    // menu and not the HUD.
    controller->ShowAnimatedHint(&Named("OnMap"));
    RunSeconds(0.6);
    EXPECT_EQ(controller->AnimatedHint()->Owner().Parent(), &Menus().GetMenu("MapMenu")->Owner());
    EXPECT_EQ(controller->AnimatedHint()->Group()->Alpha(), 1.0f);
}

}  // namespace
