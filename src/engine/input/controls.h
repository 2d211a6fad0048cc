// The things that can be pressed or pushed, by name. Each has a value from 0 to 1 and is held above one half.
//
//   keys       by their place on a US keyboard: "a".."z", "0".."9", "f1".."f12", "up", "down", "left", "right",
//   "space",
//              "return", "escape", "tab", "backspace", "left shift", "right ctrl", "pageup", "keypad +", "[" and so on
//   buttons    "pad a", "pad b", "pad x", "pad y", "pad back", "pad start", "pad left shoulder", "pad right shoulder",
//              "pad left stick", "pad right stick", "pad up", "pad down", "pad left", "pad right"
//   analog     "pad left trigger", "pad right trigger", and "pad left stick up" to "pad right stick right"
#pragma once

#include <optional>
#include <string_view>

namespace Engine::Controls {

int Count();
/// Its number, from 0 to below `Count()`.
std::optional<int> Find(std::string_view name);
std::string_view Name(int control);
bool IsOnPad(int control);
bool IsAnalog(int control);

}  // namespace Engine::Controls
