/*
 * Keeps the list of touches so that each phase is visible for a frame, and plays wheel turns into
 * it as a pair of fingers. `BeginFrame` has to run before the `Try` calls of a frame, because it
 * drops finished touches and sets the others to `Stationary`, the phase from which a touch may
 * end. `WheelPinch` goes through the same calls as any other finger.
 */
#include "engine/input/internal/touch_state.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

constexpr std::int64_t wheelFingers[] = {-2, -3};
constexpr float pixelsPerNotch = 60.0f;
/// The fingers stay this close so that they are over whatever the pointer is over.
constexpr float closestGap = 4.0f;
constexpr float mostNotchesPerPinch = 3.0f;
/// Less would be too little for a gesture to count as a pinch, so it is left to add up.
constexpr float fewestNotchesPerPinch = 0.5f;
constexpr int movesPerPinch = 3;

}  // namespace

void TouchState::BeginFrame(float seconds) {
    // Backwards, so that an erased entry shifts only those already visited. `touches` and
    // `fingers` are matched by index and must lose the same one.
    for (size_t index = touches.size(); index-- > 0;) {
        Touch& touch = touches[index];
        if (touch.IsOver()) {
            touches.erase(touches.begin() + index);
            fingers.erase(fingers.begin() + index);
        } else {
            touch.phase = TouchPhase::Stationary;
            touch.deltaPosition = {};
            touch.deltaTime = seconds;
        }
    }
}

bool TouchState::TryDown(std::int64_t finger, Vec2 position, bool isIndirect) {
    if (const Touch* touch = Find(finger)) {
        // A finger that is already down is left as it is. One that has just ended must wait until
        // `BeginFrame` has removed its old touch.
        return !touch->IsOver();
    }
    int id = 0;
    while (std::ranges::find(touches, id, &Touch::fingerId) != touches.end()) {
        ++id;
    }
    touches.push_back({.fingerId = id, .position = position, .isIndirect = isIndirect});
    fingers.push_back(finger);
    return true;
}

bool TouchState::TryMove(std::int64_t finger, Vec2 position) {
    Touch* touch = Find(finger);
    if (!touch || touch->IsOver() || touch->position == position) {
        return true;
    }
    if (touch->phase == TouchPhase::Began) {
        return false;
    }
    touch->phase = TouchPhase::Moved;
    // Several moves can fall into one frame, so their differences add up while the position takes
    // the latest.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    return true;
}

bool TouchState::TryUp(std::int64_t finger) {
    Touch* touch = Find(finger);
    // A touch that began or moved in this frame is not ended yet; the caller gets false and tries
    // again after `BeginFrame`.
    if (touch && touch->phase == TouchPhase::Stationary) {
        touch->phase = TouchPhase::Ended;
    }
    return !touch || touch->IsOver();
}

bool TouchState::TryCancelAll() {
    if (std::ranges::find(touches, TouchPhase::Began, &Touch::phase) != touches.end()) {
        return false;
    }
    for (Touch& touch : touches) {
        touch.phase = touch.IsOver() ? touch.phase : TouchPhase::Canceled;
    }
    return true;
}

Touch* TouchState::Find(std::int64_t finger) {
    const auto found = std::ranges::find(fingers, finger);
    return found == fingers.end() ? nullptr : &touches[found - fingers.begin()];
}

// Plays one step a frame: the fingers go down, move three times and go up, five frames in all.
// Since `BeginFrame` has run before each step, none of the `Try` results needs checking. Notches
// turned meanwhile add up for the next pinch.
void WheelPinch::Advance(TouchState& touches, Vec2 pointer) {
    if (isPinching && movesLeft > 0) {
        --movesLeft;
        gap += gapStep;
        for (const int side : {0, 1}) {
            touches.TryMove(wheelFingers[side], FingerPosition(side));
        }
    } else if (isPinching) {
        isPinching = false;
        for (const std::int64_t finger : wheelFingers) {
            touches.TryUp(finger);
        }
    } else if (!touches.All().empty()) {
        pendingNotches = 0.0f;  // A real finger would pair up with one of ours.
    } else if (std::abs(pendingNotches) >= fewestNotchesPerPinch) {
        // Takes all that is pending; what exceeds three notches is dropped.
        const float notches = Clamp(std::exchange(pendingNotches, 0.0f), -mostNotchesPerPinch, mostNotchesPerPinch);
        isPinching = true;
        center = pointer;
        // One notch forward opens the gap from 4 to 64 pixels in steps of 20. One notch back
        // starts at 64 and closes to 4, so the gap does not become negative.
        gap = closestGap + std::max(-notches * pixelsPerNotch, 0.0f);
        gapStep = notches * pixelsPerNotch / movesPerPinch;
        movesLeft = movesPerPinch;
        for (const int side : {0, 1}) {
            touches.TryDown(wheelFingers[side], FingerPosition(side), true);
        }
    }
}

Vec2 WheelPinch::FingerPosition(int side) const {
    return center + Vec2((static_cast<float>(side) - 0.5f) * gap, 0.0f);
}

}  // namespace Engine
