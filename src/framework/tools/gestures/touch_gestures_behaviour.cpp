/*
 * Builds a gesture controller from the component's thresholds, and passes each gesture it reports
 * on to the component's own event of the same kind. Disabling the component resets the touches
 * being followed.
 */
#include "framework/tools/gestures/touch_gestures_behaviour.h"

namespace Vek::Tools::Gestures {

void TouchGesturesBehaviour::Describe(Engine::Type<TouchGesturesBehaviour>& type) {
    type.Field("maxTapDistance", &TouchGesturesBehaviour::maxTapDistance)
        .Field("minSwipeDistance", &TouchGesturesBehaviour::minSwipeDistance)
        .Field("minPinchDistance", &TouchGesturesBehaviour::minPinchDistance)
        .Field("onTap", &TouchGesturesBehaviour::onTap)
        .Field("onSwipe", &TouchGesturesBehaviour::onSwipe)
        .Field("onPinch", &TouchGesturesBehaviour::onPinch);
}

void TouchGesturesBehaviour::OnFirstFrame() {
    // Comes before the subscriptions, which need a controller to attach to.
    controller.emplace(maxTapDistance, minSwipeDistance, minPinchDistance);
    controller->OnTap.Add(this, [this](const Tap& tap) { onTap.Raise(tap); });
    controller->OnSwipe.Add(this, [this](const Swipe& swipe) { onSwipe.Raise(swipe); });
    controller->OnPinch.Add(this, [this](const Pinch& pinch) { onPinch.Raise(pinch); });
}

void TouchGesturesBehaviour::OnDisable() {
    // The optional is empty until OnFirstFrame has run and again after OnDestroy, and then there
    // is nothing to reset.
    if (controller) {
        controller->ResetTouches();
    }
}

}  // namespace Vek::Tools::Gestures
