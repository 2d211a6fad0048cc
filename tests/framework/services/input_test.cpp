/*
 * Drives the input service with a fake keyboard, stick and pad list and checks what its bindings
 * and listeners report. Listeners append a letter to one string, so a single comparison covers
 * which were called, how often and in what order. State changes in the feed reach the service only
 * when frames run, so each step sets a key and then runs one. One test uses a back end of its own
 * instead of the booted service.
 */
#include "engine/input/feed.h"
#include "engine/input/register.h"
#include "framework/services/input/input_services.h"
#include "framework/services_test.h"

namespace {

using namespace Engine;
using namespace Vek::Services;
using enum InputBinding::InputType;

struct InputService : Testing::ServicesTest {
    InputService() {
        RegisterInputTypes();
        // The settings must exist before Boot. The two ends of Steer are on different devices, so
        // a test can move either one alone.
        Content::AddFile(
            "settings/input.json",
            R"({"inputs": {"Steer": {"positive": ["d"], "negative": ["pad left stick left"], "rise": 1}}})");
        Boot();
    }

    static IInputService& Inputs() { return Services().Input(); }

    IInputService::Listener Note(const std::string& what) {
        return [this, what] { calls += what; };
    }

    void Hold(const char* key, bool isDown) {
        InputFeed::SetKey(key, isDown);
        RunFrames();
    }

    std::string calls;
};

TEST_F(InputService, PadsAreSeenAtTheFirstFrameAndThenEveryFiveRealSeconds) {
    Inputs().OnConnected().Add([this] { calls += "+" + Inputs().Name(); });
    Inputs().OnDisconnected().Add([this] { calls += "-" + Inputs().Name(); });
    // Stopping the game's time shows that the scan interval counts real seconds.
    Time::SetScale(0.0f);
    InputFeed::OverrideJoystickNames({"uinput-fpc", "A"});
    RunFrames();
    EXPECT_EQ(std::exchange(calls, ""), "+A");

    // The first entry other than "uinput-fpc" is the pad that counts, so a blank one in front of A
    // means no pad. A new pad in place of the old one is reported as a loss and then a find.
    const std::pair<std::vector<std::string>, const char*> scans[] = {
        {{"B", "A"}, "-A+B"}, {{"", "A"}, "-B"}, {{"", "A"}, ""}, {{"A"}, "+A"}, {{"uinput-fpc"}, "-"}, {{"A"}, "+A"},
    };
    for (const auto& [names, expected] : scans) {
        InputFeed::OverrideJoystickNames(names);
        // 4.8 seconds stay short of the next scan, and 0.22 more make 5.02 and pass it.
        RunSeconds(4.8);
        EXPECT_EQ(calls, "");
        RunSeconds(0.22);
        EXPECT_EQ(std::exchange(calls, ""), expected);
    }

    Inputs().Disconnect();
    Inputs().Connect();
    RunSeconds(6.0);
    EXPECT_EQ(calls + Inputs().Name(), "");
}

TEST_F(InputService, AnAxisIsAButtonStrictlyBeyondHalfWay) {
    Inputs().AddBinding({"Left", "Steer", NegativeRawAxis});
    for (const float push : {0.5f, 0.6f, 0.6f, 0.0f, 0.0f}) {
        InputFeed::SetAnalog("pad left stick left", push);
        RunFrames();
        EXPECT_EQ(Inputs().GetAxis("Left"), push);
        calls += fmt::format("{:d}{:d}{:d} ", Inputs().GetButtonDown("Left"), Inputs().GetButton("Left"),
                             Inputs().GetButtonUp("Left"));
    }
    // The digits are down, held and up. Exactly 0.5 is not a press, 0.6 is one for as long as it
    // lasts, and the release shows for a single frame.
    EXPECT_EQ(calls, "000 110 010 001 000 ");

    Inputs().AddBinding({"Eased", "Steer", PositiveAxis});
    Inputs().AddBinding({"Raw", "Steer", PositiveRawAxis});
    Hold("d", true);
    // The raw axis jumps to its end, while the eased one, with a rise of 1, has not passed half
    // after one frame.
    EXPECT_TRUE(Inputs().GetButton("Raw") && !Inputs().GetButton("Eased"));
}

TEST_F(InputService, ListenersOutliveRebindingButNotRemoval) {
    const auto twice = Note("d");
    Inputs().OnButtonDownAddListener("Horn", twice);
    Inputs().OnButtonDownAddListener("Horn", Note("e"));
    Inputs().OnButtonDownAddListener("Horn", twice);
    // One call takes away one of the two equal listeners, the earlier one, so "e" is heard before
    // "d" below.
    Inputs().OnButtonDownRemoveListener("Horn", twice);
    // The binding is removed in the middle of its own release. The listener after this one still
    // gets its "u", and later presses reach nobody.
    Inputs().OnButtonUpAddListener("Horn", [] { Inputs().RemoveBinding("Horn"); });
    Inputs().OnButtonUpAddListener("Horn", Note("u"));
    Hold("h", true);
    // Listeners alone make no binding, so the held key counts only once one is added.
    EXPECT_FALSE(Inputs().GetButton("Horn"));

    Inputs().AddBinding({"Horn", "h", Button});
    RunFrames(2);
    Hold("h", false);
    Inputs().AddBinding({"Horn", "h", Button});
    Hold("h", true);
    EXPECT_EQ(calls, "edu");
    EXPECT_TRUE(Inputs().GetButtonDown("Horn"));
}

TEST_F(InputService, APressWhileNobodyListensIsHeardLaterUnlessItEnded) {
    Inputs().AddBinding({"Horn", "h", Button});
    const auto down = Note("d");
    const auto up = Note("u");
    // Removing needs the same listeners that were added, so both are kept in variables.
    const auto listen = [&](bool isListening) {
        if (isListening) {
            Inputs().OnButtonDownAddListener("Horn", down);
            Inputs().OnButtonUpAddListener("Horn", up);
        } else {
            Inputs().OnButtonDownRemoveListener("Horn", down);
            Inputs().OnButtonUpRemoveListener("Horn", up);
        }
    };
    // Held from before the listeners come: they hear it.
    Hold("h", true);
    listen(true);
    RunFrames();
    EXPECT_EQ(std::exchange(calls, ""), "d");

    // Let go and pressed again while nobody listens, as a pedal is while the truck changes: a new press.
    listen(false);
    // This release is never told: the listeners that return hear just the new press and its end,
    // "du".
    Hold("h", false);
    Hold("h", true);
    listen(true);
    RunFrames();
    Hold("h", false);
    EXPECT_EQ(std::exchange(calls, ""), "du");

    // Pressed and let go unheard: nothing is left to tell.
    listen(false);
    Hold("h", true);
    Hold("h", false);
    listen(true);
    RunFrames(2);
    EXPECT_EQ(calls, "");
}

TEST_F(InputService, AResetSwallowsTheRestOfThatPressEverywhere) {
    for (const char* name : {"First", "Second"}) {
        Inputs().AddBinding({name, "h", Button});
        Inputs().OnButtonDownAddListener(name, Note("a"));
        Inputs().OnButtonDownAddListener(name, [] { Inputs().ResetInputAxes(); });
        Inputs().OnButtonDownAddListener(name, Note("b"));
        Inputs().OnButtonUpAddListener(name, Note("u"));
    }
    Hold("h", true);
    RunFrames(3);
    Hold("h", false);
    // Both names share the key. The one handled first notes "a" and resets, which silences its own
    // "b" and the whole press of the other, but each name still gets its "u".
    EXPECT_EQ(calls, "auu");
}

TEST_F(InputService, AResetAfterTheFramesUpdateLeavesTheNextPressAlone) {
    Inputs().AddBinding({"Horn", "h", Button});
    Inputs().OnButtonDownAddListener("Horn", Note("d"));
    Inputs().OnButtonUpAddListener("Horn", Note("u"));
    RunFrames();
    Inputs().ResetInputAxes();  // As a menu that opens by itself late in a frame does.
    // The reset found no press to swallow, so this one must be heard in full.
    Hold("h", true);
    Hold("h", false);
    EXPECT_EQ(calls, "du");
}

TEST_F(InputService, TheBackEndWithoutPadsListensWhileConnected) {
    PlatformInputService plain(false);
    plain.AddBinding({"Horn", "h", Button});
    plain.OnButtonDownAddListener("Horn", Note("d"));
    plain.OnButtonUpAddListener("Horn", Note("u"));
    plain.Connect();
    // Connecting twice must not double the calls, so one "d" is expected.
    plain.Connect();
    Hold("h", true);
    plain.Disconnect();
    Hold("h", false);
    EXPECT_EQ(calls, "d");
    plain.Connect();
    RunFrames();
    // The key went up while disconnected, and the release is told in the first frame after
    // connecting.
    EXPECT_EQ(calls, "du");
}

}  // namespace
