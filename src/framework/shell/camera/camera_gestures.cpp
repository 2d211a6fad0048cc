#include "framework/shell/camera/camera_gestures.h"

#include "engine/render/screen.h"
#include "engine/ui/events/raycast.h"

namespace Korvane::Tools {

using namespace Engine;
using namespace Vek::Tools::Gestures;

bool CameraGestures::IsPointIgnored(Vec2 point) {
    return !Rect{Vec2(), Screen::Size()}.Contains(point) || Ui::Raycast(point) != nullptr;
}

bool CameraGestures::Admit(const Swipe& swipe) {
    return !swipe.IsFirstFrame() || AdmitFinger(swipe.FingerId(), swipe.BeginPosition(), swipe.CurrentPosition());
}

// By value, since dropping the first finger clears the controller's own record.
bool CameraGestures::Admit(Pinch pinch) {
    if (!pinch.IsFirstFrame()) {
        return true;
    }
    const bool isFirstAdmitted = AdmitFinger(pinch.Finger1Id(), pinch.BeginPosition1(), pinch.CurrentPosition1());
    const bool isSecondAdmitted = AdmitFinger(pinch.Finger2Id(), pinch.BeginPosition2(), pinch.CurrentPosition2());
    return isFirstAdmitted && isSecondAdmitted;
}

bool CameraGestures::AdmitFinger(int fingerId, Vec2 begin, Vec2 current) {
    // A quick finger has left a small button by the time of its first report.
    const bool isIgnored = IsPointIgnored(current) || IsPointIgnored(begin);
    if (isIgnored) {
        IgnoreTouch(fingerId);
    }
    return !isIgnored;
}

}  // namespace Korvane::Tools
