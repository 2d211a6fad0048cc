// Turns each frame's touches into one tap, swipe or pinch at a time.
#pragma once

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "framework/tools/gestures/gestures.h"

namespace Vek::Tools::Gestures {

using OnTapHandler = Engine::Handler<const Tap&>;
using OnSwipeHandler = Engine::Handler<const Swipe&>;
using OnPinchHandler = Engine::Handler<const Pinch&>;

class TouchGesturesController {
public:
    /// In pixels: how far a tap may stray, and how much movement must gather for a report of a swipe and of a pinch.
    TouchGesturesController(float maxTapDistance, float minSwipeDistance, float minPinchDistance);

    static std::span<const Engine::Touch> Touches() { return Engine::Input::Touches(); }

    /// Once in each frame. The events are raised inside it, and their handlers may call the two below.
    void Update();
    /// Stops tracking a finger. The other finger of its pinch becomes a tap.
    void IgnoreTouch(int fingerId);
    void ResetTouches();

    Engine::Event<const Tap&> OnTap;
    Engine::Event<const Swipe&> OnSwipe;
    Engine::Event<const Pinch&> OnPinch;

private:
    void Begin(const Engine::Touch& touch);
    void Move(const Engine::Touch& touch);
    void End(int fingerId);
    /// These report the gesture if it has moved far enough, and say whether they did.
    bool ReportSwipe();
    bool ReportPinch();

    bool IsTapping(int fingerId) const { return tap.IsExist() && tap.FingerId() == fingerId; }
    bool IsSwiping(int fingerId) const { return swipe.IsExist() && swipe.FingerId() == fingerId; }
    bool IsPinching(int fingerId) const {
        return pinch.IsExist() && (pinch.Finger1Id() == fingerId || pinch.Finger2Id() == fingerId);
    }

    float maxTapDistance;
    float minSwipeDistance;
    float minPinchDistance;
    Tap tap;
    Swipe swipe;
    Pinch pinch;
};

}  // namespace Vek::Tools::Gestures
