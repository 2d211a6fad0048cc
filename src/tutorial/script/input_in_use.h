// Which hands the player plays with, so that a lesson names the controls that the player has: the on-screen buttons
// for a finger, the keys, or the pad's buttons.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Korvane::Tutorial {

enum class InputInUse { Touch, Keyboard, Pad };

/// From the name of the joystick that the input service has taken: none is the screen alone.
InputInUse InputOfJoystick(std::string_view joystickName);
/// The player's, now.
InputInUse CurrentInput();

/// The text written for that input, "<id>_pad" or "<id>_keys", where `exists` knows one; otherwise `id` itself, which
/// is written for a finger and serves any input that has no text of its own.
std::string TextIdFor(std::string_view id, InputInUse input, const std::function<bool(std::string_view)>& exists);

}  // namespace Korvane::Tutorial
