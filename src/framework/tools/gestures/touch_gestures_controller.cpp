/*
 * Follows fingers through three slots, tap, swipe and pinch, filling one at a time: a finger that
 * lands becomes a tap, a tap that strays becomes a swipe, and a second finger turns either into a
 * pinch. Update sends each touch to Begin, Move or End by its phase, then reports once for the
 * frame. Touches that match no slot, such as a third finger during a pinch, are passed over.
 */
#include "framework/tools/gestures/touch_gestures_controller.h"

#include "engine/core/time.h"

namespace Vek::Tools::Gestures {

using namespace Engine;

TouchGesturesController::TouchGesturesController(float maxTapDistance, float minSwipeDistance, float minPinchDistance)
    : maxTapDistance(maxTapDistance), minSwipeDistance(minSwipeDistance), minPinchDistance(minPinchDistance) {}

void TouchGesturesController::Update() {
    for (const Touch& touch : Touches()) {
        if (touch.phase == TouchPhase::Began) {
            Begin(touch);
        } else if (touch.IsOver()) {
            End(touch.fingerId);
        } else {
            Move(touch);
        }
    }
    // Applied only after a report, so that smaller movements gather over frames: with a minimum of
    // 10 pixels and 4 a frame, the distance goes 4, 8, 12 and the third frame reports.
    if (ReportSwipe()) {
        swipe.ApplyCurrent();
    }
    if (ReportPinch()) {
        pinch.ApplyCurrent();
    }
}

void TouchGesturesController::IgnoreTouch(int fingerId) {
    if (IsTapping(fingerId)) {
        tap = {};
    }
    if (IsSwiping(fingerId)) {
        swipe = {};
    }
    if (IsPinching(fingerId)) {
        // The tap starts where the remaining finger is now, so its straying is measured from here.
        tap = pinch.Finger1Id() == fingerId ? Tap(pinch.Finger2Id(), pinch.CurrentPosition2(), pinch.CurrentTime())
                                            : Tap(pinch.Finger1Id(), pinch.CurrentPosition1(), pinch.CurrentTime());
        pinch = {};
    }
}

void TouchGesturesController::ResetTouches() {
    tap = {};
    swipe = {};
    pinch = {};
}

void TouchGesturesController::Begin(const Touch& touch) {
    if (tap.IsExist() && tap.FingerId() != touch.fingerId) {
        pinch = Pinch(tap.FingerId(), tap.Position(), touch.fingerId, touch.position, Time::Unscaled());
        tap = {};
    }
    if (swipe.IsExist() && swipe.FingerId() != touch.fingerId) {
        pinch = Pinch(swipe.FingerId(), swipe.CurrentPosition(), touch.fingerId, touch.position, Time::Unscaled());
        swipe = {};
    }
    // Comes after the two conversions, so that a finger which has just completed a pinch does not
    // also start a tap.
    if (!tap.IsExist() && !swipe.IsExist() && !pinch.IsExist()) {
        tap = Tap(touch.fingerId, touch.position, Time::Unscaled());
    }
}

void TouchGesturesController::Move(const Touch& touch) {
    if (IsTapping(touch.fingerId) && LengthSquared(touch.position - tap.Position()) > Square(maxTapDistance)) {
        swipe = Swipe(touch.fingerId, tap.Position(), Time::Unscaled());
        tap = {};
    }
    if (IsSwiping(touch.fingerId)) {
        swipe.SetCurrent(swipe.CurrentPosition() + touch.deltaPosition, swipe.CurrentTime() + touch.deltaTime);
    }
    if (IsPinching(touch.fingerId)) {
        if (pinch.Finger1Id() == touch.fingerId) {
            pinch.SetCurrent1(pinch.CurrentPosition1() + touch.deltaPosition, Time::Unscaled());
        } else {
            pinch.SetCurrent2(pinch.CurrentPosition2() + touch.deltaPosition, Time::Unscaled());
        }
    }
}

void TouchGesturesController::End(int fingerId) {
    if (IsTapping(fingerId)) {
        OnTap.Raise(tap);
        tap = {};
    }
    if (IsSwiping(fingerId)) {
        ReportSwipe();
        swipe = {};
    }
    // Lifting either finger ends the whole pinch. It is checked for a report first, as the other
    // finger may have moved earlier in this frame's loop.
    if (IsPinching(fingerId)) {
        ReportPinch();
        pinch = {};
        // A handler that ignored the other finger has made this one a tap, which no later touch would end.
        if (IsTapping(fingerId)) {
            tap = {};
        }
    }
}

bool TouchGesturesController::ReportSwipe() {
    const bool hasMoved = swipe.IsExist() && LengthSquared(swipe.DeltaPosition()) > Square(minSwipeDistance);
    if (hasMoved) {
        OnSwipe.Raise(swipe);
    }
    return hasMoved;
}

bool TouchGesturesController::ReportPinch() {
    // Both fingers count together: with a minimum of 10, two moves of 8 give 64 + 64 = 128, above
    // 100, though neither is enough alone.
    const float movement = LengthSquared(pinch.DeltaPosition1()) + LengthSquared(pinch.DeltaPosition2());
    const bool hasMoved = pinch.IsExist() && movement > Square(minPinchDistance);
    if (hasMoved) {
        OnPinch.Raise(pinch);
    }
    return hasMoved;
}

}  // namespace Vek::Tools::Gestures
