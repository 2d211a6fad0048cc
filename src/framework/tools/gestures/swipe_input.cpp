/*
 * Watches the first touch in the list from its beginning to its end, and raises one of four events
 * if it was quick and long enough. Track notes where and when the touch began, then hands the
 * whole movement to RaiseFor, which picks the direction. The arrow keys can raise the same events
 * directly, without the time and distance tests.
 */
#include "framework/tools/gestures/swipe_input.h"

#include "engine/render/screen.h"

namespace Korvane::CrossPlatformInput {

using namespace Engine;

void SwipeInput::Describe(Type<SwipeInput>& type) {
    type.Field("maxSwipeTime", &SwipeInput::maxSwipeTime)
        .Field("minSwipeDistance", &SwipeInput::minSwipeDistance)
        .Field("debugWithArrowKeys", &SwipeInput::debugWithArrowKeys)
        .Field("onSwipedRight", &SwipeInput::onSwipedRight)
        .Field("onSwipedLeft", &SwipeInput::onSwipedLeft)
        .Field("onSwipedUp", &SwipeInput::onSwipedUp)
        .Field("onSwipedDown", &SwipeInput::onSwipedDown);
}

void SwipeInput::OnFrame() {
    if (!Input::Touches().empty()) {
        Track(Input::Touches().front());
    }
    if (debugWithArrowKeys) {
        ReadArrowKeys();
    }
}

void SwipeInput::Track(const Touch& touch) {
    if (touch.isIndirect) {  // The mouse wheel acts out a pinch, whose fingers would pass for a flick.
        return;
    }
    // Both axes are divided by the width, so a distance counts the same in each direction: on a
    // screen 1000 pixels wide, 200 pixels across or up are both 0.2.
    const Vec2 position = touch.position / static_cast<float>(Screen::Size().x);
    if (touch.phase == TouchPhase::Began) {
        startPos = position;
        startTime = Time::Now();
    } else if (touch.phase == TouchPhase::Ended && Time::Now() - startTime <= maxSwipeTime) {
        // Only the end points count, so a finger that wanders and comes back has hardly moved.
        RaiseFor(position - startPos);
    }
}

void SwipeInput::RaiseFor(Vec2 movement) {
    if (glm::length(movement) < minSwipeDistance) {
        return;
    }
    // The longer axis decides, and an exact diagonal counts as vertical: (0.3, -0.2) raises right,
    // while (0.2, 0.2) raises up.
    if (std::abs(movement.x) > std::abs(movement.y)) {
        (movement.x > 0.0f ? onSwipedRight : onSwipedLeft).Raise();
    } else {
        (movement.y > 0.0f ? onSwipedUp : onSwipedDown).Raise();
    }
}

void SwipeInput::ReadArrowKeys() {
    const std::pair<std::string_view, const EventList<>&> arrows[] = {
        {"down", onSwipedDown}, {"up", onSwipedUp}, {"right", onSwipedRight}, {"left", onSwipedLeft}};
    for (const auto& [key, event] : arrows) {
        if (Input::GetKeyDown(key)) {
            event.Raise();
        }
    }
}

}  // namespace Korvane::CrossPlatformInput
