// Touches, the mouse, keys and pads as they are in this frame, whatever device or test fed them (see feed.h).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger. It begins, moves and ends in frames of their own, however quick it was.
struct Touch {
    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

    int fingerId = 0;  ///< The lowest number that was free when it began.
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;            ///< Screen pixels from the bottom left.
    Vec2 deltaPosition;       ///< Since the last frame.
    float deltaTime = 0.0f;   ///< Real seconds since the last frame; 0 as it begins.
    bool isIndirect = false;  ///< One of the two fingers that act out the mouse wheel as a pinch. They press nothing.
};

enum class MouseButton { Left, Right, Middle };

namespace Input {

/// In the order in which they began. The mouse is one of them while its left button is down.
std::span<const Touch> Touches();

/// True while the mouse is over the window and was used more recently than a finger.
bool IsMousePresent();
/// Screen pixels from the bottom left.
Vec2 MousePosition();
bool GetMouseButton(MouseButton button);
bool GetMouseButtonDown(MouseButton button);
bool GetMouseButtonUp(MouseButton button);
/// Notches that the wheel turned in this frame; positive away from the user.
float MouseScroll();

// A name is that of a control ("w", "escape", "pad a": see controls.h) or of an entry in "settings/input.json", which
// joins several controls (see input_table.h). Any name serves as a key, a button and an axis; an unknown one throws.

/// Held. A press lasts at least one frame, however short it was.
bool GetKey(std::string_view name);
/// Went down or up in this frame.
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);
/// -1..1, exactly 0 at rest. Keys and buttons ease in and out; sticks and triggers count as they are.
float GetAxis(std::string_view name);
/// The same without the easing.
float GetAxisRaw(std::string_view name);
bool IsKnown(std::string_view name);

/// A key, a pad button or a mouse button went down in this frame.
bool AnyKeyDown();

/// Forgets which keys went down or up in this frame, and centres the axes that are only easing out.
/// What is held stays held, so that no second press appears.
void ResetInputAxes();

/// What `JoystickNames` calls the keyboard, and what it puts before a pad's own name.
constexpr std::string_view keyboardName = "Keyboard";
constexpr std::string_view padNamePrefix = "Gamepad: ";

/// At most one, since all pads and the keyboard act as one: the first pad if there is any, or else the keyboard.
std::vector<std::string> JoystickNames();

}  // namespace Input

}  // namespace Engine
