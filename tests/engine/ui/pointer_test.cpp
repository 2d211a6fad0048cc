/*
 * Feeds touches, mouse moves and wheel turns to buttons, lists and sliders, and checks states,
 * clicks and scrolling. Tests build their controls with Button or ShowList, and Count hooks
 * buttons up to one shared counter. Positions are in screen pixels, where (960, 540) is the
 * middle. Down, Move and Up take the number of a finger, so several presses can be under way at
 * once.
 */
#include "engine/render/scene/camera.h"
#include "engine/ui/controls/plain_button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/pointer_events.h"
#include "ui_test.h"

namespace Testing {
namespace {

using Ui::SelectionState;

class UiPointers : public UiTest {
protected:
    // The name and the distance from the middle of the parent are filled in. Braces that belong to
    // the JSON are doubled for the formatter.
    static std::string Button(std::string_view name, int x = 0) {
        return fmt::format(
            R"({{"name": "{}", "extends": "ui/button", "with": {{"width": 200}}, "Rect": {{"at": [{}, 0]}}}})", name,
            x);
    }

    /// Ten buttons, 84 high, in a view that is 300 high: the content is 10 x 84 + 9 x 12 + 16 = 964.
    void ShowList() {
        std::string items = Button("Item0");
        for (int index = 1; index < 10; ++index) {
            items += ", " + Button(fmt::format("Item{}", index));
        }
        Show(R"({"extends": "ui/scroll_list", "Rect": {"anchor": "Center", "size": [400, 300]}, "with": {"items": [)" +
             items + "]}}");
        RunFrames();
    }

    // All counted buttons add to the same number, so a test that counts two of them learns only
    // the total.
    void Count(std::string_view name) {
        The<Ui::PlainButton>(name).onClick.Add([this] { ++clicks; });
    }
    static SelectionState StateOf(std::string_view name) { return The<Ui::Selectable>(name).CurrentState(); }
    // Is 0 at the top of the list and grows as the content moves up, to 964 - 300 = 664 at the
    // end.
    static float Scrolled() { return The("Content").AnchoredPosition().y; }

    int clicks = 0;
};

TEST_F(UiPointers, TwoFingersHoldTwoControlsAndOnlyAReleaseOverOneClicks) {
    // Controls must respond even while the game's time stands still.
    Time::SetScale(0.0f);
    Show(Button("A", -300) + ", " + Button("B", 300));
    Count("A");
    Count("B");
    Down(0, CenterOf("A"));
    Down(1, CenterOf("B"));
    EXPECT_EQ(StateOf("A"), SelectionState::Pressed);
    EXPECT_EQ(StateOf("B"), SelectionState::Pressed);

    Up(0);
    EXPECT_EQ(clicks, 1);
    // The second finger's press took the selection from A, so A returns to normal and not to
    // selected.
    EXPECT_EQ(StateOf("A"), SelectionState::Normal);
    EXPECT_EQ(StateOf("B"), SelectionState::Pressed);
    Move(1, CenterOf("A"));
    // This finger went down on B and comes up over A, which is a click for neither. B stays
    // selected from its press.
    Up(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(StateOf("B"), SelectionState::Selected);
}

TEST_F(UiPointers, ACoveredMaskedOrLockedControlTakesNoTap) {
    struct Case {
        std::string parent;
        std::string after;
        int clicks;
    };
    // The tap is 80 right of the middle. An invisible image still blocks it, but one that ignores
    // raycasts, has no size or lies on a lower canvas does not. The bar of 400 x 10 covers the
    // spot only once it is turned upright, from -350 to 50. The mask ends at 50, so it cuts off
    // the tapped part of the button. A disabled CanvasGroup locks nothing.
    const Case cases[] = {
        {R"("Rect": {})", R"("Rect": {})", 1},
        {R"("Rect": {})", R"("Image": {"color": "#00000000"})", 0},
        {R"("Rect": {})", R"("Image": {}, "CanvasGroup": {"blocksRaycasts": false})", 1},
        {R"("Rect": {})", R"("Image": {}, "scale": 0)", 1},
        {R"("Rect": {})", R"("Image": {}, "Canvas": {"sortingOrder": -1})", 1},
        {R"("Rect": {})", R"("Image": {}, "Rect": {"size": [400, 10], "at": [80, -150]}, "rotation": [0, 0, 90])", 0},
        {R"("Rect": {"size": 100}, "Mask": {})", R"("Rect": {})", 0},
        {R"("CanvasGroup": {"interactable": false})", R"("Rect": {})", 0},
        {R"("CanvasGroup": {"interactable": false, "enabled": false})", R"("Rect": {})", 1},
        {R"("override": {"A": {"PlainButton": {"interactable": false}}})", R"("Rect": {})", 0},
    };
    for (const Case& each : cases) {
        Object& canvas = Show(fmt::format(R"({{"name": "Parent", {}, "children": [{}]}}, {{"name": "After", {}}})",
                                          each.parent, Button("A"), each.after));
        Count("A");
        Tap({960 + 80, 540});
        // Reads the counter and sets it back to 0 for the next case.
        EXPECT_EQ(std::exchange(clicks, 0), each.clicks) << each.parent << " " << each.after;
        canvas.DestroyNow();
    }
}

TEST_F(UiPointers, ACancelledTouchLetsGoWithoutAClickAndAHandlerMayDestroyEverything) {
    Object& canvas = Show(Button("A"));
    Count("A");
    Down(0, CenterOf("A"));
    InputFeed::ReleaseAll();
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(StateOf("A"), SelectionState::Pressed);

    // Runs in the middle of handling the tap, and takes away both the button and the event system
    // that are still in use by it. The counting handler was added earlier, so the click is
    // counted.
    The<Ui::PlainButton>("A").onClick.Add([&] {
        canvas.DestroyNow();
        Named("EventSystem").DestroyNow();
    });
    Tap(CenterOf("A"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointers, EventsReachEveryHandlerAndCanBeMadeUp) {
    Show(Button("A", -300) + ", " + Button("B", 300));
    std::string log;
    auto& events = Named("B").Add<Ui::PointerEvents>();
    events.onEnter.Add([&] { log += "enter "; });
    events.onExit.Add([&] { log += "exit "; });
    events.onClick.Add([&] { log += "click "; });
    Count("B");

    Down(0, CenterOf("A"));
    Move(0, CenterOf("B"));
    // The finger entered B but was pressed on A: lifting it sends an exit and no click.
    Up(0);
    // One made-up click reaches both the PointerEvents and the button on the same object.
    Ui::Send(Named("B"), &Ui::IPointerClick::OnPointerClick);
    EXPECT_EQ(log, "enter exit click ");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointers, TheMouseHoversClicksOnceAndTurnsTheWheelWithoutPressing) {
    ShowList();
    Count("Item1");
    InputFeed::MoveMouse(CenterOf("Item1"));
    RunFrames();
    EXPECT_EQ(StateOf("Item1"), SelectionState::Highlighted);
    for (const bool isDown : {true, false}) {
        InputFeed::SetMouseButton(MouseButton::Left, isDown);
        RunFrames();
    }
    // A mouse click leaves the button highlighted under the pointer, without the focus mark.
    EXPECT_EQ(StateOf("Item1"), SelectionState::Highlighted);
    EXPECT_FALSE(Named("Item1/FocusMark").IsActiveSelf());

    InputFeed::TurnWheel(-1);
    RunSeconds(1);
    // One notch of the wheel is 120 units, and a second is enough for the motion to end.
    EXPECT_NEAR(Scrolled(), 120, 0.1);
    EXPECT_EQ(clicks, 1);
    // The buttons are 84 + 12 = 96 apart, so after scrolling by 120 the resting pointer is over
    // "Item2". It must let go once the mouse has left.
    InputFeed::MouseLeft();
    RunFrames();
    EXPECT_EQ(StateOf("Item2"), SelectionState::Normal);
}

TEST_F(UiPointers, DraggingAListScrollsItInPlaceOfClickingAndItStopsAtTheEnd) {
    ShowList();
    Count("Item2");
    const Vec2 start = CenterOf("Item2");
    Down(0, start);
    // Four pixels are too few to count as a drag, so this is still a click and the list stays put.
    Move(0, start + Vec2(0, 4));
    Up(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Scrolled(), 0, 0.1);

    Down(0, start);
    Move(0, start + Vec2(0, 200));
    // While held, the content follows the finger one to one.
    EXPECT_NEAR(Scrolled(), 200, 0.1);
    Up(0);
    RunSeconds(3);
    EXPECT_EQ(clicks, 1);
    // The list runs on after the release and comes to rest at its end, without passing it for
    // good.
    EXPECT_NEAR(Scrolled(), 664, 0.1);
    // The bar's value is 1 at the top and 0 at the end.
    EXPECT_NEAR(The<Ui::Scrollbar>("Scrollbar").Value(), 0, 1e-4);
}

TEST_F(UiPointers, TheBarMovesTheListAndHidesWhenAllFits) {
    ShowList();
    Tap(CenterOf("Scrollbar"));
    // A tap in the middle of the bar goes to the middle of the range, 664 / 2.
    EXPECT_NEAR(Scrolled(), 332, 0.1);
    The<Ui::Scrollbar>("Scrollbar").SetValue(1);
    EXPECT_NEAR(Scrolled(), 0, 0.1);

    The<Ui::ScrollView>("List").Reveal(Named("Item9"));
    EXPECT_NEAR(Scrolled(), 664, 0.1);
    for (int index = 2; index < 10; ++index) {
        // Destroy leaves the children in place for now, so the indices stay right. Removing them
        // at once would shift the rest and skip every other one.
        Named("Content").Child(index).Destroy();
    }
    RunFrames();
    // Two buttons need 2 x 84 + 12 + 16 = 196 of the 300, so nothing is left to scroll.
    EXPECT_NEAR(Scrolled(), 0, 0.1);
    EXPECT_FALSE(Named("Scrollbar").IsActiveSelf());
}

TEST_F(UiPointers, ASliderFollowsTheFingerWithinItsRange) {
    Show(
        R"({"extends": "ui/slider", "with": {"min": 10, "max": 14, "wholeNumbers": true}, "Rect": {"size": [440, 64]}})");
    auto& slider = The<Ui::Slider>("Slider");
    std::vector<float> values;
    slider.onValueChanged.Add([&](float value) { values.push_back(value); });
    Down(0, {1040, 560});
    // Each whole number is 100 pixels from the next, with 12 in the middle at 960. A press at 1040
    // is nearest to 13, so the handle snaps to 1060.
    EXPECT_THAT(CenterOf("Handle"), IsNear(Vec2(1060, 540), 0.01f));
    // Still nearest to 13, so no event is sent.
    Move(0, {1045, 560});
    Move(0, {1900, 20});
    Up(0);
    slider.SetMaxValue(12);
    slider.SetValueWithoutNotify(-5);
    // 14 is the far move held to the range, and 12 comes from lowering the maximum. The last write
    // is raised to 10 silently.
    EXPECT_THAT(values, testing::ElementsAre(13, 14, 12));
    EXPECT_EQ(slider.Value(), 10);
}

TEST_F(UiPointers, AControlInTheWorldIsHitThroughTheCamera) {
    Spawn(R"({"Camera": {}, "position": [0, 0, -10]})");
    Spawn(R"({"position": [3, 1, 0], "rotation": [0, 30, 0], "scale": 0.01,
              "Canvas": {"space": "World", "takesPointers": true}, "children": [)" +
          Button("A") + "]}");
    RunFrames();
    Count("A");
    // The button is in the middle of its own canvas but not of the screen, so a tap here must
    // miss.
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    // At a scale of 0.01 this is 30 units above the button's middle, within its half height of 42.
    // It also lies on the axis of the turn, which therefore does not move it.
    Tap(Vec2(Camera::Main()->WorldToScreenPoint({3, 1.3f, 0})));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Testing
