// The fingers on the screen. Each `Try` returns false, with nothing changed, if the change must wait for the next frame
// so that the finger's previous phase is seen first.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/input.h"

namespace Engine {

class TouchState {
public:
    void BeginFrame(float seconds);
    bool TryDown(std::int64_t finger, Vec2 position, bool isIndirect = false);
    bool TryMove(std::int64_t finger, Vec2 position);
    bool TryUp(std::int64_t finger);
    bool TryCancelAll();

    std::span<const Touch> All() const { return touches; }

private:
    Touch* Find(std::int64_t finger);

    std::vector<Touch> touches;
    std::vector<std::int64_t> fingers;  ///< The device's number of each touch.
};

/// Acts out turns of the mouse wheel as two fingers that spread or close around the pointer.
class WheelPinch {
public:
    void Turn(float notches) { pendingNotches += notches; }
    void Advance(TouchState& touches, Vec2 pointer);
    void Cancel() { *this = {}; }

private:
    Vec2 FingerPosition(int side) const;

    float pendingNotches = 0.0f;
    Vec2 center;
    float gap = 0.0f;      ///< Pixels between the fingers.
    float gapStep = 0.0f;  ///< Its change in each frame.
    int movesLeft = 0;
    bool isPinching = false;
};

}  // namespace Engine
