/*
 * Feeds touches, keys and mouse buttons to the gesture recognisers and to the event system, and
 * compares what they raise. The fixture turns taps, swipes and pinches into short texts in one
 * list, so their order and number are checked along with their values. Finger numbers identify a
 * touch from Down through Move to Up.
 */
#include "engine/ui/controls/plain_button.h"
#include "engine/ui/events/event_system.h"
#include "framework/shell/shell_test.h"
#include "framework/tools/gestures/swipe_input.h"
#include "framework/tools/gestures/touch_gestures_behaviour.h"

namespace {

using namespace Engine;
using namespace Vek::Tools::Gestures;
using testing::ElementsAre;

class GesturesTest : public Testing::ShellTest {
protected:
    GesturesTest() {
        // The thresholds are small round numbers, and the tests place their movements just at,
        // below or above them.
        gestures =
            Spawn(R"({"TouchGesturesBehaviour": {"maxTapDistance": 10, "minSwipeDistance": 5, "minPinchDistance": 5}})")
                .Get<TouchGesturesBehaviour>();
        gestures->onTap.Add([this](const Tap& tap) { heard.push_back(fmt::format("tap {}", tap.Position().x)); });
        gestures->onSwipe.Add([this](const Swipe& swipe) {
            heard.push_back(fmt::format("swipe {}{}", swipe.DeltaPosition().x, swipe.IsFirstFrame() ? " first" : ""));
        });
        gestures->onPinch.Add([this](const Pinch& pinch) {
            heard.push_back(fmt::format("pinch {} {}", pinch.CurrentPosition1().x, pinch.CurrentPosition2().x));
        });
        RunFrames();
    }

    TouchGesturesBehaviour* gestures;
    std::vector<std::string> heard;
};

TEST_F(GesturesTest, ALongPressThatStaysCloseIsOneTapUnlessItWasDisabledMeanwhile) {
    Down(0, {100, 100});
    // A movement of 10 is exactly the permitted maximum and still a tap. It is reported at 100,
    // where the finger went down, not at 110, and the long hold does not matter.
    Move(0, {110, 100});
    RunSeconds(3.0);
    Up(0);
    Down(0, {200, 100});
    // Disabling forgets the finger that is down, so its release after enabling gives no second
    // tap.
    gestures->SetEnabled(false);
    gestures->SetEnabled(true);
    Up(0);
    EXPECT_THAT(heard, ElementsAre("tap 100"));
}

TEST_F(GesturesTest, SmallMovementsAddUpAndTheRemainderIsNeverReported) {
    Down(0, {100, 100});
    // The first step of 12 exceeds the tap distance and is reported. The next two are 3 each,
    // below the minimum of 5, and come out together as 6. The last 3 are still waiting when the
    // finger lifts and are dropped.
    for (const float x : {112.0f, 115.0f, 118.0f, 121.0f}) {
        Move(0, {x, 100});
    }
    Up(0);
    EXPECT_THAT(heard, ElementsAre("swipe 12 first", "swipe 6"));
}

TEST_F(GesturesTest, ASecondFingerMakesAPinchAndAThirdIsIgnored) {
    Down(0, {100, 100});
    Move(0, {120, 100});
    Down(1, {300, 100});
    Down(2, {500, 100});
    Move(2, {600, 100});
    Up(2);
    // This finger moves by 4, which is too little to report. With the 4 of the other finger the
    // distance has grown from 180 to 188, and one pinch is raised with both current positions.
    Move(0, {116, 100});
    Move(1, {304, 100});
    Up(0);
    // The finger left over from a pinch does not begin a swipe, however far it moves.
    Move(1, {400, 100});
    Up(1);
    EXPECT_THAT(heard, ElementsAre("swipe 20 first", "pinch 116 304"));
}

TEST_F(GesturesTest, AFlickCountsOnlyIfItIsQuickAndLong) {
    auto& input = Spawn(R"({"SwipeInput": {}})").Require<Korvane::CrossPlatformInput::SwipeInput>();
    std::string raised;
    input.OnSwipedLeft().Add([&] { raised += "L"; });
    input.OnSwipedRight().Add([&] { raised += "R"; });
    input.OnSwipedUp().Add([&] { raised += "U"; });
    input.OnSwipedDown().Add([&] { raised += "D"; });
    // A flick of 320 counts after 0.3 seconds but not after 0.6. A length of 250 is too short and
    // 260 is enough. The diagonal is about 283 long and counts as vertical, with positive y
    // pointing up.
    const std::tuple<Vec2, double, const char*> flicks[] = {{{-320, 0}, 0.3, "L"},
                                                            {{-320, 0}, 0.6, ""},
                                                            {{250, 0}, 0.1, ""},
                                                            {{200, -200}, 0.1, "D"},
                                                            {{0, 260}, 0.1, "U"}};
    for (const auto& [movement, seconds, expected] : flicks) {
        Down(0, {640, 320});
        RunSeconds(seconds);
        Move(0, Vec2(640, 320) + movement);
        Up(0);
        // The exchange empties the string, so one flick cannot leak into the next check.
        EXPECT_EQ(std::exchange(raised, ""), expected);
    }
    InputFeed::SetKey("right", true);
    InputFeed::SetKey("down", true);
    RunFrames(2);
    // Held keys raise their swipe once, not in both frames, and down comes before right although
    // it was pressed later.
    EXPECT_EQ(raised, "DR");
}

TEST_F(GesturesTest, AStickSelectsTheHighestUsableControlAndAHeldSubmitFiresOnce) {
    Instantiate(LoadTemplate("managers/event_system"));
    // "Off" and "Aside" lie higher than "High", but one is not interactable and the other takes no
    // part in navigation. "High" is therefore the topmost control that can be selected.
    const Object& menu = Spawn(R"({"Canvas": {}, "children": [
        {"name": "Low", "Rect": {"size": [90, 40], "at": [0, -100]}, "PlainButton": {}},
        {"name": "High", "Rect": {"size": [90, 40], "at": [0, 100]}, "PlainButton": {}},
        {"name": "Off", "Rect": {"size": [90, 40], "at": [0, 200]}, "PlainButton": {"interactable": false}},
        {"name": "Aside", "Rect": {"size": [90, 40], "at": [0, 300]}, "PlainButton": {"navigation": {"mode": "None"}}}]})");
    int clicks = 0;
    menu.Find("High")->Require<Ui::PlainButton>().onClick.Add([&] { ++clicks; });

    // While the left mouse button is held, the key must not select anything. Once it is released,
    // the key that is still down does.
    InputFeed::SetMouseButton(MouseButton::Left, true);
    InputFeed::SetKey("left", true);
    RunFrames(2);
    EXPECT_EQ(Ui::EventSystem::Current()->Selected(), nullptr);
    InputFeed::SetMouseButton(MouseButton::Left, false);
    RunFrames(2);
    InputFeed::SetKey("left", false);
    EXPECT_EQ(Ui::EventSystem::Current()->Selected(), menu.Find("High"));

    InputFeed::SetKey("return", true);
    // Five frames of a held key give one click.
    RunFrames(5);
    EXPECT_EQ(clicks, 1);
    InputFeed::SetKey("return", false);
    RunFrames();
    // The key was released first, so this is a new press, and the missing focus alone keeps it
    // from clicking.
    Application::SetFocused(false);
    InputFeed::SetKey("return", true);
    RunFrames();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
