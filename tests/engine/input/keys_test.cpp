/*
 * Feeds key and stick changes through InputFeed and checks what Input reports in the frames that
 * follow. The constructor supplies a table in which Horn has three controls and Steer is an axis
 * with its own rise and fall. Changes wait in the feed until a frame runs, so the tests set
 * controls first and then call Watch or WatchAxis, which run the frames and note what each one
 * shows.
 */
#include "engine/input/feed.h"
#include "engine/input/input_table.h"
#include "support/engine_test.h"

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

class Keys : public Testing::EngineTest {
protected:
    Keys() {
        // With this frame length a rise of 2 adds 0.25 a frame and a fall of 3 takes off 0.375.
        // These are exact in binary, so floats can be compared with EXPECT_EQ.
        frameSeconds = 0.125;
        Content::AddFile("settings/input.json", R"({"inputs": {
            "Horn": {"positive": ["h", "pad x", "pad left trigger"]},
            "Steer": {"positive": ["d", "pad left stick right"], "negative": ["a"], "rise": 2, "fall": 3}}})");
    }

    /// One letter a frame: Down, Held, Up or nothing.
    std::string Watch(std::string_view name, int frames) {
        std::string seen;
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            // The first question that holds decides the letter, so a frame with a new press gives
            // D even if the key also counts as held.
            seen += Input::GetKeyDown(name) ? 'D' : Input::GetKey(name) ? 'H' : Input::GetKeyUp(name) ? 'U' : '.';
        }
        return seen;
    }

    std::vector<float> WatchAxis(int frames) {
        std::vector<float> seen;
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            seen.push_back(Input::GetAxis("Steer"));
        }
        return seen;
    }
};

TEST_F(Keys, PressesThatAreOverBetweenTwoFramesAreEachSeen) {
    for (const bool isDown : {true, false, true, false}) {
        InputFeed::SetKey("escape", isDown);
    }
    // Four changes of one key take four frames, one each, and the fifth is empty.
    EXPECT_EQ(Watch("escape", 5), "DUDU.");
}

TEST_F(Keys, OneNameIsHeldWhileAnyOfItsControlsIs) {
    InputFeed::SetKey("h", true);
    EXPECT_EQ(Watch("Horn", 2), "DH");
    // Repeats a press that is already down, which must not give a second D.
    InputFeed::SetKey("h", true);
    InputFeed::SetKey("pad x", true);
    EXPECT_EQ(Watch("Horn", 1), "H");
    InputFeed::SetKey("h", false);
    EXPECT_EQ(Watch("Horn", 1), "H");
    InputFeed::SetKey("pad x", false);
    // Exactly 0.5 does not count as a press, while 0.6 does.
    InputFeed::SetAnalog("pad left trigger", 0.5f);
    EXPECT_EQ(Watch("Horn", 2), "U.");
    InputFeed::SetAnalog("pad left trigger", 0.6f);
    EXPECT_EQ(Watch("Horn", 1), "D");
    // The trigger has just pressed Horn, but does not count as a key here.
    EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(Keys, KeysEaseAnAxisInRealTimeAndSticksDoNot) {
    // A time scale of 0 shows that easing does not depend on game time.
    Time::SetScale(0.0f);
    EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
    InputFeed::SetKey("d", true);
    EXPECT_THAT(WatchAxis(5), ElementsAre(0.25f, 0.5f, 0.75f, 1.0f, 1.0f));

    InputFeed::SetKey("d", false);
    InputFeed::SetKey("a", true);
    // The opposite key drops the 1.0 at once and rises from 0, or the first value would be above
    // 0.
    EXPECT_THAT(WatchAxis(2), ElementsAre(-0.25f, -0.5f));
    EXPECT_EQ(Input::GetAxisRaw("Steer"), -1.0f);

    InputFeed::SetKey("a", false);
    // From -0.5 the fall gives -0.125, then stops at 0 instead of overshooting to 0.25.
    EXPECT_THAT(WatchAxis(2), ElementsAre(-0.125f, 0.0f));
    InputFeed::SetAnalog("pad left stick right", 0.9f);
    EXPECT_THAT(WatchAxis(1), ElementsAre(0.9f));
}

TEST_F(Keys, AResetForgetsEdgesButMakesNoSecondPressOfAHeldKey) {
    InputFeed::SetKey("d", true);
    RunFrames(4);
    InputFeed::SetKey("h", true);
    RunFrames();
    EXPECT_TRUE(Input::AnyKeyDown());

    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetKeyDown("Horn"));
    EXPECT_TRUE(Input::GetKey("Horn"));
    // The key d is still down, so the reset keeps the axis at 1. Once d is up, one frame gives 1 -
    // 0.375 = 0.625, and the second reset clears that to 0.
    EXPECT_EQ(Input::GetAxis("Steer"), 1.0f);
    InputFeed::SetKey("d", false);
    EXPECT_EQ(Watch("Horn", 1), "H");

    EXPECT_EQ(Input::GetAxis("Steer"), 0.625f);
    Input::ResetInputAxes();
    EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
}

TEST_F(Keys, SlotZeroNamesThePadOrElseTheKeyboardBeforeAnyFrame) {
    EXPECT_THAT(Input::JoystickNames(), ElementsAre("Keyboard"));
    InputFeed::OfferKeyboardAsPad(false);
    EXPECT_THAT(Input::JoystickNames(), ElementsAre());
    InputFeed::SetPads({"First", "Second"});
    EXPECT_THAT(Input::JoystickNames(), ElementsAre("Gamepad: First"));
}

TEST_F(Keys, MisspeltNamesAreReported) {
    EXPECT_THAT(Testing::MessageThrownBy([] { Input::GetKey("Hron"); }), HasSubstr("\"Hron\""));

    // An unknown control, an input named like a key, and a fall that is not positive. Each message
    // must name the file as well as the fault.
    const std::pair<std::string, std::string> tables[] = {
        {R"({"inputs": {"Horn": {"positive": ["pad q"]}}})", "\"pad q\""},
        {R"({"inputs": {"w": {"positive": ["s"]}}})", "already the name"},
        {R"({"inputs": {"Steer": {"fall": 0}}})", "above 0"},
    };
    for (const auto& [table, fault] : tables) {
        Content::AddFile("bad.json", table);
        EXPECT_THAT(Testing::MessageThrownBy([] { Assets::Load<InputTable>("bad"); }),
                    testing::AllOf(HasSubstr("bad.json"), HasSubstr(fault)));
    }
}
