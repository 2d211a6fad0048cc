/*
 * Turns pad axes and touch gestures into two things: a zoom, which SetScale writes to the rig's
 * orbits at once, and a turn, which waits in swipeDelta until the rig asks for it through
 * OnCameraInputAxis. OnWake must run before either can reach the rig, as it records the orbits and
 * axes that zooming and re-centring start from.
 */
#include "framework/shell/camera/orbit_camera_controller.h"

#include "engine/render/screen.h"
#include "framework/services/services_manager.h"
#include "framework/shell/camera/orbit_camera_orbits.h"
#include "framework/shell/settings/settings_manager.h"

namespace Korvane::Tools::OrbitCamera {

using namespace Engine;
using namespace Vek::Tools::Gestures;

namespace {

constexpr float referenceAspect = 16.0f / 9.0f;
constexpr float longPressSeconds = 0.4f;

}  // namespace

void OrbitCameraController::Describe(Type<OrbitCameraController>& type) {
    type.Field("nearHeightScale", &OrbitCameraController::nearHeightScale)
        .Field("nearRadiusScale", &OrbitCameraController::nearRadiusScale)
        .Field("farHeightScale", &OrbitCameraController::farHeightScale)
        .Field("farRadiusScale", &OrbitCameraController::farRadiusScale)
        .Field("cameraAxisXName", &OrbitCameraController::cameraAxisXName)
        .Field("cameraAxisYName", &OrbitCameraController::cameraAxisYName)
        .Field("doubleTapTime", &OrbitCameraController::doubleTapTime)
        .Field("touchScaleMultiplier", &OrbitCameraController::touchScaleMultiplier)
        .Field("touchRotationMultiplier", &OrbitCameraController::touchRotationMultiplier)
        .Field("axisScaleName", &OrbitCameraController::axisScaleName)
        .Field("axisScaleMultiplier", &OrbitCameraController::axisScaleMultiplier)
        .Field("axisXName", &OrbitCameraController::axisXName)
        .Field("axisYName", &OrbitCameraController::axisYName)
        .Field("axisXYMultiplier", &OrbitCameraController::axisXYMultiplier)
        .Field("changeAxisButtonName", &OrbitCameraController::changeAxisButtonName)
        .Method("SetScale", &OrbitCameraController::SetScale)
        .Method("SetDefaultCameraAxes", &OrbitCameraController::SetDefaultCameraAxes);
}

void OrbitCameraController::OnWake() {
    freeLook = Rig();
    // Taken before any zoom is applied. SetScale works from this copy, so repeated zooming does
    // not multiply scales that are already in the orbits.
    defaultOrbits = freeLook->orbits;
    defaultAxes = {freeLook->xAxis.Value(), freeLook->yAxis.Value()};
    if (Screen::Width() > Screen::Height()) {
        // Narrows the view on wider screens and widens it on squarer ones: at an aspect of 2.0 the
        // factor is about 0.889, which makes 45 degrees 40. Portrait screens keep the rig's own
        // value.
        freeLook->fieldOfView *= referenceAspect / Screen::Aspect();
    }
    gesturesController.OnTap.Add(this, &OrbitCameraController::OnTap);
    gesturesController.OnSwipe.Add(this, &OrbitCameraController::OnSwipe);
    gesturesController.OnPinch.Add(this, &OrbitCameraController::OnPinch);
}

void OrbitCameraController::OnEnable() {
    CurrentRigInputProvider() = this;  // Being weak, it lets go by itself when this is destroyed.
}

void OrbitCameraController::OnFirstFrame() {
    SetScale(wasScaleSet ? scaleValue : 0.5f);  // A saved game may have restored its zoom already.
}

void OrbitCameraController::OnFrame() {
    if (axisInputEnabled) {
        ReadAxes();
    }
    if (touchInputEnabled) {
        gesturesController.Update();
    }
}

void OrbitCameraController::OnDisable() {
    gesturesController.ResetTouches();
    // A turn still waiting would otherwise reach the rig after the input was switched off.
    swipeDelta = {};
}

void OrbitCameraController::SetScale(float value) {
    scaleValue = Clamp01(value);
    wasScaleSet = true;
    // Before OnWake there is no rig yet. The value is kept, and OnFirstFrame applies it.
    if (freeLook) {
        // With the default scales, a zoom of 0.5 makes every orbit 1.5 times as high and as wide
        // as it was on waking.
        freeLook->orbits = ScaledOrbits(defaultOrbits, Lerp(nearHeightScale, farHeightScale, scaleValue),
                                        Lerp(nearRadiusScale, farRadiusScale, scaleValue));
    }
}

void OrbitCameraController::SetDefaultCameraAxes() {
    if (freeLook) {
        freeLook->xAxis.SetValue(defaultAxes.x);
        freeLook->yAxis.SetValue(defaultAxes.y);
    }
}

float OrbitCameraController::OnCameraInputAxis(std::string_view axisName) {
    const Ref<SettingsManager>& settings = SettingsManager::Instance();
    if (axisName == cameraAxisXName) {
        // Reading takes the value away, so one movement turns the camera once; a second request
        // before new input gets 0.
        return std::exchange(swipeDelta.x, 0.0f) * settings->CameraSensitivity();
    }
    if (axisName == cameraAxisYName) {
        const float direction = settings->IsYAxisFlipped() ? -1.0f : 1.0f;
        return std::exchange(swipeDelta.y, 0.0f) * settings->CameraSensitivity() * direction;
    }
    return 0.0f;
}

void OrbitCameraController::ReadAxes() {
    Vek::Services::IInputService& input = Vek::Services::ServicesManager::Instance()->Input();
    // While the button is down this branch returns early, so the pad neither turns the camera nor
    // uses its separate zoom axis.
    if (input.GetButton(changeAxisButtonName)) {
        changeAxisTime += Time::UnscaledDelta();
        if (changeAxisTime > longPressSeconds) {
            // The minus sign makes a positive vertical axis bring the camera nearer, given a
            // positive multiplier.
            Zoom(-input.GetAxis(axisYName) * axisScaleMultiplier);
        }
        return;
    }
    // Reached with a time above 0 only in the first frame after the release. A press of 0.25
    // seconds re-centres, while one of 0.6 has been zooming and leaves the axes alone.
    if (changeAxisTime > 0.0f && changeAxisTime < longPressSeconds) {
        SetDefaultCameraAxes();
    }
    changeAxisTime = 0.0f;
    Zoom(input.GetAxis(axisScaleName) * axisScaleMultiplier);
    // A centred stick writes nothing, so it does not wipe out a turn that is still waiting.
    if (const Vec2 turn(input.GetAxis(axisXName), input.GetAxis(axisYName)); turn != Vec2()) {
        swipeDelta = turn * axisXYMultiplier;
    }
}

void OrbitCameraController::Zoom(float change) {
    // Skipping 0 keeps an idle pad from marking the scale as set, which would make OnFirstFrame
    // pass over its default of 0.5.
    if (change != 0.0f) {
        SetScale(scaleValue + change);
    }
}

void OrbitCameraController::OnTap(const Tap& tap) {
    if (IsPointIgnored(tap.Position())) {
        // A tap on an ignored point also breaks up a pair that had begun.
        prevTapTime = 0.0f;
    } else if (prevTapTime == 0.0f || tap.Time() - prevTapTime > doubleTapTime) {
        // The first tap of a pair, or one too late for the last: with 0.3 seconds allowed, taps at
        // 10.0 and 10.5 make the second a new beginning.
        prevTapTime = tap.Time();
    } else {
        SetDefaultCameraAxes();
        // Forgetting the pair means that a third quick tap starts afresh and does not re-centre
        // again.
        prevTapTime = 0.0f;
    }
}

void OrbitCameraController::OnSwipe(const Swipe& swipe) {
    if (gesturesController.Admit(swipe)) {
        swipeDelta = swipe.DeltaPosition() * touchRotationMultiplier;
    }
}

void OrbitCameraController::OnPinch(const Pinch& pinch) {
    if (gesturesController.Admit(pinch)) {
        // Positive when the fingers move apart, which zooms in. From 100 to 140 pixels is 40; at a
        // multiplier of 0.005 the scale falls from 0.5 to 0.3.
        const float spread = glm::distance(pinch.CurrentPosition1(), pinch.CurrentPosition2()) -
                             glm::distance(pinch.PrevPosition1(), pinch.PrevPosition2());
        SetScale(scaleValue - spread * touchScaleMultiplier);
    }
}

}  // namespace Korvane::Tools::OrbitCamera
