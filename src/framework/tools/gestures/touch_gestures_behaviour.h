// Offers taps, swipes and pinches as events that content can bind to.
#pragma once

#include "engine/scene/prelude.h"
#include "framework/tools/gestures/touch_gestures_controller.h"

namespace Vek::Tools::Gestures {

class TouchGesturesBehaviour : public Engine::Component {
public:
    using TapEvent = Engine::EventList<const Tap&>;
    using SwipeEvent = Engine::EventList<const Swipe&>;
    using PinchEvent = Engine::EventList<const Pinch&>;

    static void Describe(Engine::Type<TouchGesturesBehaviour>& type);

    void OnFirstFrame() override;
    // Uses the controller without a check, so OnFirstFrame must have run before and OnDestroy must
    // not have.
    void OnFrame() override { controller->Update(); }
    void OnDisable() override;
    void OnDestroy() override { controller.reset(); }

    // Listeners bind to these events and not to the controller's, so they can be added before the
    // controller exists.
    TapEvent onTap;
    SwipeEvent onSwipe;
    PinchEvent onPinch;

private:
    float maxTapDistance = 1.0f;
    float minSwipeDistance = 0.0f;
    float minPinchDistance = 0.0f;
    // Optional because it is built from the three distances above, in the first frame.
    std::optional<TouchGesturesController> controller;
};

}  // namespace Vek::Tools::Gestures
