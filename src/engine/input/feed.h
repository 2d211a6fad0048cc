// Where the window, or a test, reports what the devices do. It shows in `Input` from the next frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace Engine::InputFeed {

/// Presses or releases a control (see controls.h); throws for any other name. Pressing a held one does nothing.
void SetKey(std::string_view control, bool isDown);
/// How far a trigger is pulled or a stick pushed in one direction: 0..1, with the dead zone already taken out.
void SetAnalog(std::string_view control, float value);

/// `finger` is any number from 0 up that tells the fingers apart; positions are screen pixels from the bottom left.
void TouchDown(std::int64_t finger, Vec2 position);
void TouchMove(std::int64_t finger, Vec2 position);
void TouchUp(std::int64_t finger);

void MoveMouse(Vec2 position);
void SetMouseButton(MouseButton button, bool isDown);
void TurnWheel(float notches);
void MouseLeft();

/// Lets go of every control and cancels every touch.
void ReleaseAll();

/// The names of the pads that are plugged in.
void SetPads(std::vector<std::string> names);
/// Whether the keyboard is reported as a joystick while there is no pad; at first it is. Takes effect at once.
void OfferKeyboardAsPad(bool isOffered);
/// Reports exactly these joystick names from now on, as a device of another kind might.
void OverrideJoystickNames(std::vector<std::string> names);

}  // namespace Engine::InputFeed
