/*
 * Turns and moves its object each frame from four named input axes and from swipes. Swipes and the
 * rotation axes both write swipeDelta, which Turn applies and then clears. Each move axis has its
 * own Hold, from which Advance works out how far the speed has risen.
 */
#include "framework/shell/camera/free_transform.h"

#include "framework/services/services_manager.h"

namespace Korvane::Tools {

using namespace Engine;

namespace {

/// An axis that changes by more than this in a frame is not being held steadily.
constexpr float axisJump = 0.3f;

float ReadAxis(std::string_view name) {
    return Vek::Services::ServicesManager::Instance()->Input().GetAxis(name);
}

}  // namespace

void FreeTransform::Describe(Type<FreeTransform>& type) {
    type.Field("movingLowSpeed", &FreeTransform::movingLowSpeed)
        .Field("movingHiSpeed", &FreeTransform::movingHiSpeed)
        .Field("timeToMovingHiSpeed", &FreeTransform::timeToMovingHiSpeed)
        .Field("movingHorizontalAxis", &FreeTransform::movingHorizontalAxis)
        .Field("movingVerticalAxis", &FreeTransform::movingVerticalAxis)
        .Field("rotationHorizontalAxis", &FreeTransform::rotationHorizontalAxis)
        .Field("rotationVerticalAxis", &FreeTransform::rotationVerticalAxis)
        .Field("rotationSpeed", &FreeTransform::rotationSpeed)
        .Field("swipeRotationSpeed", &FreeTransform::swipeRotationSpeed);
}

void FreeTransform::OnFirstFrame() {
    gesturesController.OnSwipe.Add(this, &FreeTransform::OnSwipe);
}

void FreeTransform::OnFrame() {
    // Turning comes first, so that the move below follows the new right and forward directions.
    Turn();
    const float sideways = Advance(movingHorizontalAxis, movingHorizontal);
    const float forwards = Advance(movingVerticalAxis, movingVertical);
    Owner().SetPosition(Owner().Position() + Owner().Right() * sideways + Owner().Forward() * forwards);
}

void FreeTransform::OnSwipe(const Vek::Tools::Gestures::Swipe& swipe) {
    if (gesturesController.Admit(swipe)) {
        swipeDelta = swipe.DeltaPosition() * swipeRotationSpeed;
    }
}

void FreeTransform::Turn() {
    gesturesController.Update();
    // Read after the gestures, so a rotation axis that is off centre replaces the waiting swipe
    // instead of adding to it.
    if (const Vec2 axes(ReadAxis(rotationHorizontalAxis), ReadAxis(rotationVerticalAxis)); axes != Vec2()) {
        swipeDelta = axes * rotationSpeed;
    }
    if (swipeDelta != Vec2()) {
        Owner().SetLocalRotation(
            glm::normalize(Owner().LocalRotation() * FromEuler({swipeDelta.y, swipeDelta.x, 0.0f})));
    }
    // Without this, one swipe report would go on turning the object in every later frame.
    swipeDelta = {};
}

float FreeTransform::Advance(const std::string& axisName, Hold& hold) const {
    const float value = ReadAxis(axisName);
    // Going from 0.5 to 0.9 is a change of 0.4, which is over the limit and restarts the time; 0.5
    // to 0.7 keeps it running. Must be worked out before hold is overwritten, and only once a
    // frame for each axis.
    const bool isSteady = value != 0.0f && std::abs(value - hold.value) <= axisJump;
    hold = {value, isSteady ? hold.time + Time::UnscaledDelta() : 0.0f};
    // With the default speeds, an axis at 0.8 held for 1 of the 2 seconds moves 0.8 * 1.5 = 1.2.
    return value == 0.0f ? 0.0f : value * Lerp(movingLowSpeed, movingHiSpeed, hold.time / timeToMovingHiSpeed);
}

}  // namespace Korvane::Tools
