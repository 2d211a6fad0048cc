// Lets the player turn, zoom and re-centre the orbit rig of its object, by touch and by pad.
#pragma once

#include "engine/render/rig/orbit_rig.h"
#include "framework/shell/camera/camera_gestures.h"

namespace Korvane::Tools::OrbitCamera {

/// Activating its object makes the rig live; disabling the component only switches the input off.
class OrbitCameraController : public Engine::Component, public Engine::RigInputProvider {
public:
    static void Describe(Engine::Type<OrbitCameraController>& type);

    Engine::OrbitRig& Rig() const { return Owner().Require<Engine::OrbitRig>(); }

    /// The zoom: 0 is near and 1 is far. It is 0.5 from the first frame, unless it was set before that.
    float GetScale() const { return scaleValue; }
    void SetScale(float value);
    void SetDefaultCameraAxes();

    bool TouchInputEnabled() const { return touchInputEnabled; }
    void SetTouchInputEnabled(bool enabled) { touchInputEnabled = enabled; }
    bool AxisInputEnabled() const { return axisInputEnabled; }
    void SetAxisInputEnabled(bool enabled) { axisInputEnabled = enabled; }

    /// Hands the waiting input over, as the scene's `SettingsManager` has it scaled and flipped.
    float OnCameraInputAxis(std::string_view axisName);
    static bool IsPointIgnored(Engine::Vec2 point) { return CameraGestures::IsPointIgnored(point); }

    void OnWake() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    float RigInput(std::string_view name) override { return OnCameraInputAxis(name); }

    void ReadAxes();
    void Zoom(float change);
    void OnTap(const Vek::Tools::Gestures::Tap& tap);
    void OnSwipe(const Vek::Tools::Gestures::Swipe& swipe);
    void OnPinch(const Vek::Tools::Gestures::Pinch& pinch);

    float nearHeightScale = 1.0f;
    float nearRadiusScale = 1.0f;
    float farHeightScale = 2.0f;
    float farRadiusScale = 2.0f;
    std::string cameraAxisXName;  ///< What the rig asks for, like the next.
    std::string cameraAxisYName;
    float doubleTapTime = 0.3f;
    float touchScaleMultiplier = 1.0f;  ///< For each pixel of a pinch.
    Engine::Vec2 touchRotationMultiplier{1.0f};

    // The names are the input service's, and the multipliers count for each frame.
    std::string axisScaleName;
    float axisScaleMultiplier = 1.0f;
    std::string axisXName;
    std::string axisYName;
    float axisXYMultiplier = 1.0f;
    std::string changeAxisButtonName;  ///< A short press re-centres; held, it makes the vertical axis zoom.

    Engine::Ref<Engine::OrbitRig> freeLook;
    Engine::Orbits defaultOrbits;
    Engine::Vec2 defaultAxes;
    CameraGestures gesturesController;
    float scaleValue = 0.0f;
    bool wasScaleSet = false;
    Engine::Vec2 swipeDelta;
    float changeAxisTime = 0.0f;
    float prevTapTime = 0.0f;  ///< 0: none.
    bool touchInputEnabled = true;
    bool axisInputEnabled = true;
};

}  // namespace Korvane::Tools::OrbitCamera
