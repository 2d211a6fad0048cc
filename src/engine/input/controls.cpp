/*
 * Numbers the controls by their place in one table of names and tells their kinds apart by
 * comparing numbers. The order of the table therefore matters: keys come first, then pad buttons,
 * then analog pad controls.
 */
#include "engine/input/controls.h"

#include <algorithm>
#include <iterator>

namespace Engine::Controls {
namespace {

// clang-format off
constexpr std::string_view names[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "-", "=", "[", "]", "\\", ";", "'", "`", ",", ".", "/",
    "up", "down", "left", "right", "space", "return", "escape", "tab", "backspace", "capslock", "pause",
    "insert", "delete", "home", "end", "pageup", "pagedown",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "keypad 0", "keypad 1", "keypad 2", "keypad 3", "keypad 4", "keypad 5", "keypad 6", "keypad 7", "keypad 8",
    "keypad 9", "keypad +", "keypad -", "keypad *", "keypad /", "keypad .", "keypad enter",

    "pad a", "pad b", "pad x", "pad y", "pad back", "pad start", "pad up", "pad down", "pad left", "pad right",
    "pad left shoulder", "pad right shoulder", "pad left stick", "pad right stick",

    "pad left trigger", "pad right trigger",
    "pad left stick up", "pad left stick down", "pad left stick left", "pad left stick right",
    "pad right stick up", "pad right stick down", "pad right stick left", "pad right stick right",
};
// clang-format on

constexpr int IndexOf(std::string_view name) {
    // Needs an exact match, case included. An unknown name gives the length of the table.
    return static_cast<int>(std::ranges::find(names, name) - std::begin(names));
}

// Keys have the numbers 0 to 97, pad buttons 98 to 111 and analog controls 112 to 121. A new key
// must go before "pad a", or it would count as part of the pad.
constexpr int firstOnPad = IndexOf("pad a");
constexpr int firstAnalog = IndexOf("pad left trigger");

}  // namespace

int Count() {
    return std::size(names);
}

std::optional<int> Find(std::string_view name) {
    const int index = IndexOf(name);
    return index < Count() ? std::optional(index) : std::nullopt;
}

// The number must be one that `Find` could return, as it is not checked here.
std::string_view Name(int control) {
    return names[control];
}

bool IsOnPad(int control) {
    return control >= firstOnPad;
}

// Whatever is analog is also on the pad, since its numbers lie above `firstOnPad`.
bool IsAnalog(int control) {
    return control >= firstAnalog;
}

}  // namespace Engine::Controls
