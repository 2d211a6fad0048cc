// The gestures that steer a camera, which are those that keep off the user interface.
#pragma once

#include "framework/tools/gestures/touch_gestures_controller.h"

namespace Korvane::Tools {

class CameraGestures : public Vek::Tools::Gestures::TouchGesturesController {
public:
    CameraGestures() : TouchGesturesController(10.0f, 5.0f, 5.0f) {}

    /// True outside the screen, and over any element of the user interface.
    static bool IsPointIgnored(Engine::Vec2 point);

    /// False for a first report with a finger that began or now is at an ignored point. Such fingers are dropped.
    bool Admit(const Vek::Tools::Gestures::Swipe& swipe);
    bool Admit(Vek::Tools::Gestures::Pinch pinch);

private:
    bool AdmitFinger(int fingerId, Engine::Vec2 begin, Engine::Vec2 current);
};

}  // namespace Korvane::Tools
