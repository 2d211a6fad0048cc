// Recognises one quick flick of the first finger, and raises an event for its direction.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/prelude.h"

namespace Korvane::CrossPlatformInput {

class SwipeInput : public Engine::Component {
public:
    static void Describe(Engine::Type<SwipeInput>& type);

    Engine::EventList<>& OnSwipedRight() { return onSwipedRight; }
    Engine::EventList<>& OnSwipedLeft() { return onSwipedLeft; }
    Engine::EventList<>& OnSwipedUp() { return onSwipedUp; }
    Engine::EventList<>& OnSwipedDown() { return onSwipedDown; }

    void OnFrame() override;

private:
    void Track(const Engine::Touch& touch);
    void RaiseFor(Engine::Vec2 movement);
    void ReadArrowKeys();

    float maxSwipeTime = 0.5f;      ///< Seconds of game time.
    float minSwipeDistance = 0.2f;  ///< Screen widths.
    bool debugWithArrowKeys = true;
    Engine::EventList<> onSwipedRight;
    Engine::EventList<> onSwipedLeft;
    Engine::EventList<> onSwipedUp;
    Engine::EventList<> onSwipedDown;

    Engine::Vec2 startPos;  ///< Screen widths, on both axes.
    float startTime = 0.0f;
};

}  // namespace Korvane::CrossPlatformInput
