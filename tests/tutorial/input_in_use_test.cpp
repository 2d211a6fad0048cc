// The lessons' texts follow the player's hands.
#include "tutorial/script/input_in_use.h"

#include <set>

#include <gtest/gtest.h>

namespace Korvane::Tutorial {
namespace {

// Checks two plain functions without launching the game: one turns the name of the joystick in use
// into a kind of input, the other picks a lesson's text id for that input.
TEST(InputInUse, TheJoystickThatTheInputTookTellsTheHands) {
    EXPECT_EQ(InputOfJoystick(""), InputInUse::Touch);
    EXPECT_EQ(InputOfJoystick("Keyboard"), InputInUse::Keyboard);
    EXPECT_EQ(InputOfJoystick("Gamepad: Wireless Controller"), InputInUse::Pad);
    EXPECT_EQ(InputOfJoystick("uinput-fpc"), InputInUse::Touch) << "not a pad that a player holds";
}

TEST(InputInUse, ALessonTakesTheTextOfItsInputAndFallsBackToTheOneForAFinger) {
    // The transparent comparator lets contains take a string_view without building a string.
    const std::set<std::string, std::less<>> texts{"ignition", "ignition_pad", "ignition_keys", "map", "map_pad"};
    // The lookup is handed in, so the choice can be tested against this small set instead of the
    // game's texts.
    const auto exists = [&](std::string_view id) { return texts.contains(id); };
    struct Case {
        std::string_view id;
        InputInUse input;
        std::string_view expected;
    };
    // "ignition" with the keyboard becomes "ignition_keys", which is in the set. For "map" there
    // is no "map_keys", so the plain id comes back. "welcome" is not in the set at all and is
    // still returned as it is.
    for (const Case& each :
         {Case{"ignition", InputInUse::Touch, "ignition"}, Case{"ignition", InputInUse::Pad, "ignition_pad"},
          Case{"ignition", InputInUse::Keyboard, "ignition_keys"},
          Case{"map", InputInUse::Keyboard, "map"},  // No text of its own: the finger's.
          Case{"welcome", InputInUse::Pad, "welcome"}, Case{"", InputInUse::Pad, ""}}) {
        EXPECT_EQ(TextIdFor(each.id, each.input, exists), each.expected) << each.id;
    }
}

}  // namespace
}  // namespace Korvane::Tutorial
