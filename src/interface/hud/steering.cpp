/*
 * Turns fingers, keys and pad axes into steering calls on the truck control, and shows the truck's
 * state on small HUD parts. The stick and the buttons are two ways into the same three calls:
 * OnSteeringDown at a press, OnSteeringChanged with a value from -1 to 1 for touch, and
 * OnSteeringUp at release. The stick reports in every frame while it is held, the buttons when
 * their direction changes. The gauge and the compass go the other way and read the active truck
 * each frame. Truck control, services and trucks are looked up anew at each use and may be absent.
 */
#include "interface/hud/steering.h"

#include <cmath>

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;
using Vek::Services::ServicesManager;

namespace {

// Null while there is no truck control, so callers test the result. It is not cached, which keeps
// a replaced instance from leaving a stale pointer here.
TruckControl* Control() {
    return TruckControl::Instance().Get();
}

// Without services or an axis name this reads 0, the same as a centred axis, so a component with
// no axis set up simply gets no input.
float ReadAxis(const std::string& name) {
    const auto& services = ServicesManager::Instance();
    return services && !name.empty() ? services->Input().GetAxis(name) : 0.0f;
}

}  // namespace

// The stick

void Steering::Describe(Type<Steering>& type) {
    type.Field("horizontalAxisName", &Steering::horizontalAxisName)
        .Field("background", &Steering::background)
        .Field("handle", &Steering::handle)
        .Field("onSteer", &Steering::onSteer)
        .Method("SetAxisValue", &Steering::SetAxisValue);
}

void Steering::OnFirstFrame() {
    canvasGroup = Owner().Get<Ui::CanvasGroup>();
    MeasureRange();
}

void Steering::MeasureRange() {
    if (background && handle) {
        // Half the track less half the handle, so the handle's edge stops at the track's edge: a
        // track 400 wide and a handle 100 wide give 200 - 50 = 150.
        movementRange = background->Size().x * 0.5f - handle->Size().x * 0.5f;
    }
}

void Steering::PlaceHandle(float axis) {
    if (handle) {
        handle->SetAnchoredPosition({axis * movementRange, 0.0f});
    }
}

void Steering::FollowPointer(const Vec2& screenPosition) {
    // The pointer is taken into the track's own units, the ones its range is measured in, so that the end of the
    // track is full lock at any size of the screen.
    MeasureRange();
    const std::optional<Vec2> local = background ? background->ScreenToLocal(screenPosition) : std::nullopt;
    if (local && movementRange > 0.0f) {
        // Measured from the rectangle's centre, so the pivot does not matter. With a range of 150,
        // an offset of 75 gives 0.5 and one of 300 is clamped to 1. If the point cannot be
        // converted, the last target stays.
        const float offset = local->x - background->LocalRect().Center().x;
        axisTarget = Clamp(offset / movementRange, -1.0f, 1.0f);
    }
}

void Steering::OnPointerDown(Ui::PointerEvent& event) {
    isDragging = true;
    if (TruckControl* control = Control()) {
        control->OnSteeringDown();
    }
    // A press steers at once, without a drag. The value itself reaches the truck from the next
    // OnFrame, after OnSteeringDown.
    FollowPointer(event.position);
    axisCurrent = axisTarget;
    PlaceHandle(axisTarget);
    onSteer.Raise();
}

void Steering::OnDrag(Ui::PointerEvent& event) {
    // Moves the target alone; OnFrame places the handle and reports, so several drag events within
    // one frame cost a single OnSteeringChanged.
    FollowPointer(event.position);
}

void Steering::OnPointerUp(Ui::PointerEvent&) {
    isDragging = false;
    if (TruckControl* control = Control()) {
        control->OnSteeringUp();
    }
    axisCurrent = axisTarget = 0.0f;
    PlaceHandle(0.0f);
}

void Steering::OnFrame() {
    TruckControl* control = Control();
    if (isDragging) {
        axisCurrent = axisTarget;
        PlaceHandle(axisTarget);
        if (control) {
            control->OnSteeringChanged(axisCurrent);
        }
        // A finger on the stick takes precedence: the axis is not read while it is held.
        return;
    }
    const float axis = ReadAxis(horizontalAxisName);
    // A modal menu locks the stick's own group. The region that holds it is also locked while a station menu shows,
    // but that keeps only fingers off it: the keys and the pad still steer, so the driver can drive off.
    const bool isInteractable = !canvasGroup || canvasGroup->Interactable();
    if (axis != 0.0f && isInteractable) {
        // Turns a held axis into one press: readings of 0, 0.4, 0.7 and 0 send down, changed 0.4,
        // changed 0.7 and up.
        if (!axisProcessing) {
            axisProcessing = true;
            if (control) {
                control->OnSteeringDown();
            }
        }
        axisCurrent = axisTarget = axis;
        PlaceHandle(axis);
        if (control) {
            control->OnSteeringChanged(axis);
        }
    } else if (axisProcessing) {
        // Also reached when the group is locked while the axis is still held, so a menu opening in
        // mid-turn ends the steering.
        axisProcessing = false;
        if (control) {
            control->OnSteeringUp();
        }
    }
}

// Moves the handle without telling the truck. The target is left alone, so during a drag the next
// OnFrame overwrites this value.
void Steering::SetAxisValue(float value) {
    axisCurrent = value;
    PlaceHandle(value);
}

// The buttons

void SteeringButtons::Describe(Type<SteeringButtons>& type) {
    type.Field("leftButtonScaleTransform", &SteeringButtons::leftButtonScaleTransform)
        .Field("rightButtonScaleTransform", &SteeringButtons::rightButtonScaleTransform)
        .Field("scale", &SteeringButtons::scale)
        .Field("timeUp", &SteeringButtons::timeUp)
        .Field("timeDown", &SteeringButtons::timeDown)
        .Field("onSteer", &SteeringButtons::onSteer)
        .Method("OnLeftSteeringButtonDown", &SteeringButtons::OnLeftSteeringButtonDown)
        .Method("OnRightSteeringButtonDown", &SteeringButtons::OnRightSteeringButtonDown)
        .Method("OnButtonUp", &SteeringButtons::OnButtonUp)
        .Method("OnLeftButtonPointerEnter", &SteeringButtons::OnLeftButtonPointerEnter)
        .Method("OnRightButtonPointerEnter", &SteeringButtons::OnRightButtonPointerEnter);
}

void SteeringButtons::OnFirstFrame() {
    if (TruckControl* control = Control()) {
        // A reset of the input counts as letting go of the button, so the scale, the direction and
        // the pressed state return to rest together.
        control->OnResetInput.Add(this, &SteeringButtons::OnButtonUp);
    }
}

void SteeringButtons::OnDestroy() {
    tweenScaleUp.Kill();
    tweenScaleDown.Kill();
    if (TruckControl* control = Control()) {
        // The event outlives this component, so the handler must be taken off before the component
        // goes.
        control->OnResetInput.Remove(this, &SteeringButtons::OnButtonUp);
    }
}

void SteeringButtons::Press(float direction) {
    SetSteeringDirection(direction);
    isProcessed = true;
    if (TruckControl* control = Control()) {
        control->OnSteeringDown();
    }
    onSteer.Raise();
}

void SteeringButtons::OnButtonUp() {
    SetSteeringDirection(0.0f);
    if (TruckControl* control = Control()) {
        control->OnSteeringUp();
    }
    isProcessed = false;
}

void SteeringButtons::OnLeftButtonPointerEnter() {
    // Lets a held finger slide from one button to the other without lifting; a pointer that merely
    // passes over does not steer.
    if (isProcessed) {
        SetSteeringDirection(-1.0f);
    }
}

void SteeringButtons::OnRightButtonPointerEnter() {
    if (isProcessed) {
        SetSteeringDirection(1.0f);
    }
}

void SteeringButtons::SetSteeringDirection(float value) {
    // The exact comparison works because the callers here pass -1, 0 or 1. Entering the button
    // already pressed thus restarts no tween and sends nothing.
    if (value == steeringDirection) {
        return;
    }
    steeringDirection = value;
    TruckControl* control = Control();
    // Rest sends no OnSteeringChanged; the release is told by OnSteeringUp in OnButtonUp.
    if (value == 0.0f) {
        ScaleUp(leftButtonScaleTransform.Get());
        ScaleUp(rightButtonScaleTransform.Get());
    } else if (value == 1.0f || value == -1.0f) {
        ScaleUp(value > 0.0f ? leftButtonScaleTransform.Get() : rightButtonScaleTransform.Get());
        ScaleDown(value > 0.0f ? rightButtonScaleTransform.Get() : leftButtonScaleTransform.Get());
        if (control) {
            control->OnSteeringChanged(value);
        }
    }
}

void SteeringButtons::ScaleUp(Object* part) {
    // One tween serves both buttons. Completing it first puts the previous part at full size, so
    // replacing the handle does not leave that button half grown.
    tweenScaleUp.Complete();
    if (part) {
        tweenScaleUp = Tweens::Scale(*part, Vec3(1.0f), timeUp).SetEase(Ease::InOutQuad).InRealTime();
    }
}

void SteeringButtons::ScaleDown(Object* part) {
    tweenScaleDown.Complete();
    if (part) {
        tweenScaleDown = Tweens::Scale(*part, Vec3(scale), timeDown).SetEase(Ease::InOutQuad).InRealTime();
    }
}

// The gauge, the slider axis, the timer and the compass

void SteeringTracker::Describe(Type<SteeringTracker>& type) {
    type.Field("steeringTrackerSlider", &SteeringTracker::steeringTrackerSlider);
}

void SteeringTracker::OnFrame() {
    const auto& trucks = TrucksManager::Instance();
    if (trucks && trucks->ActiveTruck() && steeringTrackerSlider) {
        // Taken from the truck's input and not from the stick, so the gauge shows the steering
        // whichever control it came from.
        steeringTrackerSlider->SetValue(trucks->ActiveTruck()->Input().fSteer);
    }
}

void SliderAxis::Describe(Type<SliderAxis>& type) {
    type.Field("axisName", &SliderAxis::axisName).Field("valuePerSecond", &SliderAxis::valuePerSecond);
}

void SliderAxis::OnFirstFrame() {
    slider = Owner().Get<Ui::Slider>();
}

void SliderAxis::OnFrame() {
    if (!slider) {
        return;
    }
    const float axis = ReadAxis(axisName);
    // Real time, so the slider also moves while the game is paused. At 2 per second, an axis of
    // 0.5 and a frame of 0.02 s, the step is 0.02.
    const float step = valuePerSecond * axis * Time::UnscaledDelta();
    if (!slider->WholeNumbers()) {
        slider->SetValue(slider->Value() + step);
        return;
    }
    if (axis == 0.0f) {
        // Letting go arms the next push to step at once.
        wholeNumbersFirst = true;
        return;
    }
    if (wholeNumbersFirst) {
        // The first frame of a push counts as a full step, so a short tap moves the slider by one.
        // Assigning also drops any fraction left from the last push. After that steps are
        // gathered: at 4 per second and full axis, the next comes after about 0.25 s.
        wholeNumbersDelta = Sign(axis);
        wholeNumbersFirst = false;
    } else {
        wholeNumbersDelta += step;
    }
    if (std::abs(wholeNumbersDelta) >= 1.0f) {
        slider->SetValue(slider->Value() + wholeNumbersDelta);
        wholeNumbersDelta = 0.0f;
    }
}

void TimerHud::Describe(Type<TimerHud>& type) {
    type.Field("timerText", &TimerHud::timerText)
        .Method("Activate", &TimerHud::Activate)
        .Method("UpdateText", &TimerHud::UpdateText);
}

void TimerHud::OnFirstFrame() {
    canvas = Owner().Get<Ui::CanvasGroup>();
}

void TimerHud::Activate(bool activate) {
    Owner().SetActive(activate);
    // The group is found in OnFirstFrame; a call before that switches the object but leaves its
    // alpha alone.
    if (canvas) {
        canvas->SetAlpha(activate ? 1.0f : 0.0f);
    }
}

std::pair<std::string, std::string> MinutesAndSeconds(float seconds) {
    // Negative time shows as zero and fractions are cut off: 125.9 gives "02" and "05". Hours are
    // dropped, so 3725 gives the same pair.
    const auto whole = static_cast<long long>(std::max(seconds, 0.0f));
    return {Format("{0:D2}", static_cast<int>(whole / 60 % 60)), Format("{0:D2}", static_cast<int>(whole % 60))};
}

void TimerHud::UpdateText(float time) {
    if (timerText) {
        const auto [minutes, secondsPart] = MinutesAndSeconds(time);
        timerText->SetText(Format(Vek::Services::Localize("chlg_bonus_timer_left"), minutes, secondsPart));
    }
}

float CompassAngle(const Vec3& right) {
    const float angle = Angle(Axis::forward, right);
    // Angle() has no sign, so the side is read from the cross product against the up axis. Where
    // that product is zero the angle stays as it is.
    return glm::dot(glm::cross(Axis::forward, right), Axis::up) < 0.0f ? -angle : angle;
}

void Compass::OnFrame() {
    const auto& trucks = TrucksManager::Instance();
    if (!trucks || !trucks->ActiveTruck()) {
        return;
    }
    // A parked truck still rocks a little on its springs; turning the dial by less than it can show would rebuild the
    // HUD's mesh in every frame for nothing.
    const float angle = CompassAngle(trucks->ActiveTruck()->Owner().Right());
    // Compared with the angle last shown, not last frame's, so a slow turn adds up until it shows.
    // The remainder handles the wrap: from 179.9 to -179.9 counts as 0.2 degrees, not 359.8. The
    // first reading is applied without a comparison.
    if (shownAngle && std::abs(std::remainder(angle - *shownAngle, 360.0f)) < smallestTurn) {
        return;
    }
    shownAngle = angle;
    Owner().SetLocalEuler({0.0f, 0.0f, angle});
}

}  // namespace Korvane::Gui
