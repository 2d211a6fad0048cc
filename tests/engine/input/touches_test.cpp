/*
 * Checks how raw finger, mouse and wheel events become the touches of each frame. Tests queue
 * events in InputFeed and then call Next, which runs one frame and returns its touches as text, or
 * SpreadOfPinch, which follows a whole pinch. Events that arrive between two frames are spread
 * over later ones, so a short tap still shows its beginning and its end.
 */
#include "engine/input/feed.h"
#include "support/engine_test.h"

using namespace Engine;
using testing::ElementsAre;

class Touches : public Testing::EngineTest {
protected:
    /// The touches of the next frame, each as "id phase x (delta x)".
    std::vector<std::string> Next() {
        RunFrames();
        std::vector<std::string> seen;
        for (const Touch& touch : Input::Touches()) {
            seen.push_back(fmt::format("{} {} {:g} ({:g})", touch.fingerId, EnumName(touch.phase), touch.position.x,
                                       touch.deltaPosition.x));
        }
        return seen;
    }

    /// How far the next pinch spreads its fingers.
    float SpreadOfPinch() {
        const auto gap = [] { return glm::distance(Input::Touches()[0].position, Input::Touches()[1].position); };
        EXPECT_TRUE(RunUntil([] { return Input::Touches().size() == 2 && !Input::Touches()[0].IsOver(); }, 0.1));
        const float before = gap();
        EXPECT_TRUE(RunUntil([] { return Input::Touches()[0].IsOver(); }, 1.0));
        EXPECT_TRUE(Input::Touches()[0].isIndirect && Input::Touches()[1].isIndirect);
        return gap() - before;
    }
};

TEST_F(Touches, AFlickBetweenTwoFramesStillBeginsMovesAndEnds) {
    InputFeed::TouchDown(77, {10, 0});
    InputFeed::TouchMove(77, {20, 0});
    InputFeed::TouchMove(77, {50, 0});
    InputFeed::TouchUp(77);
    InputFeed::TouchDown(77, {5, 0});

    EXPECT_THAT(Next(), ElementsAre("0 Began 10 (0)"));
    // Both moves fall into one frame: from 10 to 50 is a delta of 40, and the stop at 20 is not
    // seen.
    EXPECT_THAT(Next(), ElementsAre("0 Moved 50 (40)"));
    EXPECT_FLOAT_EQ(Input::Touches()[0].deltaTime, 1.0f / 60.0f);
    EXPECT_THAT(Next(), ElementsAre("0 Ended 50 (0)"));
    // The second press reuses the raw id 77, so it waits until the first touch has ended.
    EXPECT_THAT(Next(), ElementsAre("0 Began 5 (0)"));
}

TEST_F(Touches, FingersKeepTheirOrderAndTakeTheLowestFreeId) {
    InputFeed::TouchDown(8, {1, 0});
    InputFeed::TouchDown(9, {2, 0});
    InputFeed::TouchUp(8);
    // The first frame begins both touches and the second ends id 0, which frees it for the next
    // finger.
    RunFrames(2);
    InputFeed::TouchDown(10, {3, 0});
    // The list goes by age and not by id, so the new finger 0 comes after finger 1.
    EXPECT_THAT(Next(), ElementsAre("1 Stationary 2 (0)", "0 Began 3 (0)"));
}

TEST_F(Touches, TheMouseIsAFingerOnlyWhileItsLeftButtonIsDown) {
    InputFeed::MoveMouse({30, 0});
    InputFeed::SetMouseButton(MouseButton::Right, true);
    EXPECT_THAT(Next(), ElementsAre());
    EXPECT_TRUE(Input::IsMousePresent());

    InputFeed::SetMouseButton(MouseButton::Left, true);
    InputFeed::SetMouseButton(MouseButton::Left, false);
    EXPECT_THAT(Next(), ElementsAre("0 Began 30 (0)"));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_THAT(Next(), ElementsAre("0 Ended 30 (0)"));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
}

TEST_F(Touches, TheWheelPinchesUnlessAFingerIsDown) {
    InputFeed::MoveMouse({400, 300});
    InputFeed::TurnWheel(1);
    // One step of the wheel spreads the fingers by 60, so two steps back give -120.
    EXPECT_FLOAT_EQ(SpreadOfPinch(), 60.0f);
    InputFeed::TurnWheel(-2);
    EXPECT_FLOAT_EQ(SpreadOfPinch(), -120.0f);

    InputFeed::SetMouseButton(MouseButton::Left, true);
    InputFeed::TurnWheel(1);
    EXPECT_THAT(Next(), ElementsAre("0 Began 400 (0)"));
    // The held button suppresses the pinch, but the scroll value is still reported.
    EXPECT_EQ(Input::MouseScroll(), 1.0f);
}

TEST_F(Touches, LettingGoOfEverythingCancelsTouchesAndReleasesKeys) {
    InputFeed::SetKey("w", true);
    InputFeed::SetMouseButton(MouseButton::Left, true);
    InputFeed::ReleaseAll();
    EXPECT_THAT(Next(), ElementsAre("0 Began 0 (0)"));
    // A touch cut off by ReleaseAll ends as Canceled, not Ended, and still gets its Began frame
    // first.
    EXPECT_THAT(Next(), ElementsAre("0 Canceled 0 (0)"));
    EXPECT_TRUE(Input::GetKeyUp("w"));

    // The button's own release comes after ReleaseAll has let go of it, and must not produce
    // another touch.
    InputFeed::SetMouseButton(MouseButton::Left, false);
    EXPECT_THAT(Next(), ElementsAre());
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
}
