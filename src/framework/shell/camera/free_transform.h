// Flies its object freely, by pad and by swipe: the debug camera.
#pragma once

#include "engine/scene/prelude.h"
#include "framework/shell/camera/camera_gestures.h"

namespace Korvane::Tools {

class FreeTransform : public Engine::Component {
public:
    static void Describe(Engine::Type<FreeTransform>& type);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override { gesturesController.ResetTouches(); }

private:
    /// What one move axis did up to the previous frame.
    struct Hold {
        float value = 0.0f;
        float time = 0.0f;  ///< Real seconds for which it has been steady.
    };

    void OnSwipe(const Vek::Tools::Gestures::Swipe& swipe);
    void Turn();
    float Advance(const std::string& axisName, Hold& hold) const;

    float movingLowSpeed = 1.0f;  ///< Metres a frame, like the next.
    float movingHiSpeed = 2.0f;
    float timeToMovingHiSpeed = 2.0f;
    std::string movingHorizontalAxis;
    std::string movingVerticalAxis;
    std::string rotationHorizontalAxis;
    std::string rotationVerticalAxis;
    Engine::Vec2 rotationSpeed{1.0f};       ///< Degrees a frame.
    Engine::Vec2 swipeRotationSpeed{1.0f};  ///< Degrees a pixel.

    Hold movingHorizontal;
    Hold movingVertical;
    CameraGestures gesturesController;
    Engine::Vec2 swipeDelta;
};

}  // namespace Korvane::Tools
