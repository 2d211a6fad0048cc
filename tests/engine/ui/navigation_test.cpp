/*
 * Drives one menu by pad and keyboard and checks which control is selected and what it does. The
 * fixture shows the menu and selects "Play", the point from which the tests set out unless they
 * select something else. Between them the controls cover the ways in which one can be passed over,
 * keep the selection or send it to a named target.
 */
#include "engine/ui/controls/plain_button.h"
#include "engine/ui/controls/slider.h"
#include "ui_test.h"

namespace Testing {
namespace {

class UiNavigation : public UiTest {
protected:
    UiNavigation() {
        Show(R"({"extends": "ui/panel", "CanvasGroup": {}, "children": [
            {"name": "Play", "extends": "ui/button"},
            {"name": "Locked", "extends": "ui/button", "PlainButton": {"interactable": false}},
            {"name": "Skipped", "extends": "ui/button", "PlainButton": {"navigation": {"mode": "None"}}},
            {"name": "Volume", "extends": "ui/slider"},
            {"name": "Answers", "Row": {"gap": 20}, "children": [
                {"name": "Yes", "extends": "ui/button", "PlainButton": {"navigation": {"mode": "Vertical"}}},
                {"name": "No", "extends": "ui/button"}]},
            {"extends": "ui/scroll_list", "Rect": {"size": [0, 120]}, "with": {"items": [
                {"name": "First", "extends": "ui/button"}, {"name": "Second", "extends": "ui/button"},
                {"name": "Third", "extends": "ui/button", "PlainButton": {"navigation": {"mode": "Explicit", "down": "#Play"}}}]}}
        ]})");
        The<Ui::Selectable>("Play").Select();
    }
};

TEST_F(UiNavigation, ThePadWalksAMenu) {
    // Down from "Play" passes "Locked" and "Skipped". Right on "Volume" moves the slider and not
    // the selection. "Yes" navigates only vertically, so right does not leave it. "Third" names a
    // target for down alone, so up stays there and down jumps to "Play".
    const std::pair<const char*, const char*> walk[] = {
        {"up", "Play"},   {"down", "Volume"}, {"right", "Volume"}, {"down", "No"},    {"left", "Yes"}, {"left", "Yes"},
        {"right", "Yes"}, {"down", "First"},  {"down", "Second"},  {"down", "Third"}, {"up", "Third"}, {"down", "Play"},
    };
    for (const auto& [direction, expected] : walk) {
        Press(fmt::format("pad {}", direction));
        // Each step starts where the last one ended, so a wrong selection ends the test here.
        ASSERT_EQ(Selection(), expected) << direction;
        EXPECT_TRUE(Named(expected).FindDescendant("FocusMark")->IsActiveSelf());
        if (Named(expected).IsWithin(Named("List"))) {
            EXPECT_GE(BoxOf(expected).y, BoxOf("Viewport").y) << expected << " was not scrolled into view";
        }
    }
    // "First" has scrolled out of sight and lies behind the answers, but is not in the way.
    The<Ui::Selectable>("Volume").Select();
    Press("pad down");
    EXPECT_EQ(Selection(), "No");
    // One step, from the single right in the walk above. Passing over the slider did not change
    // it.
    EXPECT_FLOAT_EQ(The<Ui::Slider>("Volume").Value(), 0.1f);
    EXPECT_FALSE(Named("Third/FocusMark").IsActiveSelf());
}

TEST_F(UiNavigation, AHeldDirectionRepeatsAfterAPause) {
    The<Ui::Selectable>("Volume").Select();
    InputFeed::SetKey("right", true);
    RunSeconds(0.45);
    // The first step comes at once, and after 0.45 seconds the pause before repeating is not yet
    // over.
    EXPECT_FLOAT_EQ(The<Ui::Slider>("Volume").Value(), 0.1f);
    RunSeconds(0.25);
    // Two repeats have followed by 0.7 seconds.
    EXPECT_FLOAT_EQ(The<Ui::Slider>("Volume").Value(), 0.3f);
}

TEST_F(UiNavigation, SubmitClicksTheSelectionUnlessItIsLocked) {
    int clicks = 0;
    The<Ui::PlainButton>("Play").onClick.Add([&] { ++clicks; });
    Press("pad a");
    The<Ui::CanvasGroup>("Panel").SetInteractable(false);
    Press("pad a");
    EXPECT_EQ(clicks, 1);
    // Locking the group stops the click but keeps the selection. Locking the control itself,
    // below, gives the selection up.
    EXPECT_EQ(Selection(), "Play");
    The<Ui::Selectable>("Play").SetInteractable(false);
    EXPECT_EQ(Selection(), "");
}

TEST_F(UiNavigation, AnotherInputModuleTakesOverAndEndsThePresses) {
    struct Idle : Ui::InputModule {
        void Process() override { ++calls; }
        int calls = 0;
    };
    // This press is never released, so only the change of input module can end it.
    Down(0, CenterOf("Yes"));
    Object& system = Object::Create("Other");
    system.Add<Ui::EventSystem>();
    const Idle& idle = system.Add<Idle>();
    RunFrames();
    // One frame calls the new module once.
    EXPECT_EQ(idle.calls, 1);
    EXPECT_NE(The<Ui::Selectable>("Yes").CurrentState(), Ui::SelectionState::Pressed);
}

}  // namespace
}  // namespace Testing
