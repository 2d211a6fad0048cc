// The small widgets of the HUD: the steering stick and buttons, the steering gauge, a slider worked by a stick, the
// challenge timer and the compass.
#pragma once

#include <optional>

#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/layout/rectangle.h"
#include "engine/ui/text/text.h"

namespace Korvane::Gui {

/// A knob on a track: a finger steers while it holds the knob, and else the named axis does.
class Steering final : public Engine::Component,
                       public Engine::Ui::IPointerDown,
                       public Engine::Ui::IDrag,
                       public Engine::Ui::IPointerUp {
public:
    static void Describe(Engine::Type<Steering>& type);

    /// Moves the knob without steering.
    void SetAxisValue(float value);
    float AxisValue() const { return axisCurrent; }
    bool IsDragging() const { return isDragging; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnDrag(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;

    /// Raised when a finger takes the knob.
    Engine::EventList<> onSteer;

private:
    void MeasureRange();
    void PlaceHandle(float axis);
    void FollowPointer(const Engine::Vec2& screenPosition);

    std::string horizontalAxisName;
    Engine::Ref<Engine::Ui::Rectangle> background;
    Engine::Ref<Engine::Ui::Rectangle> handle;
    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
    bool isDragging = false;
    float movementRange = 0.0f;  ///< Layout units from the middle to either end.
    float axisCurrent = 0.0f;
    float axisTarget = 0.0f;
    bool axisProcessing = false;
};

/// Two buttons, left and right. A finger that slides from one onto the other turns the other way.
class SteeringButtons final : public Engine::Component {
public:
    static void Describe(Engine::Type<SteeringButtons>& type);

    float SteeringDirection() const { return steeringDirection; }
    void SetSteeringDirection(float value);

    void OnLeftSteeringButtonDown() { Press(-1.0f); }
    void OnRightSteeringButtonDown() { Press(1.0f); }
    void OnButtonUp();
    void OnLeftButtonPointerEnter();
    void OnRightButtonPointerEnter();
    void ScaleUp(Engine::Object* part);
    void ScaleDown(Engine::Object* part);

    void OnFirstFrame() override;
    void OnDisable() override { OnButtonUp(); }
    void OnDestroy() override;

    /// Raised when a finger presses either button.
    Engine::EventList<> onSteer;

private:
    void Press(float direction);

    Engine::Ref<Engine::Object> leftButtonScaleTransform;
    Engine::Ref<Engine::Object> rightButtonScaleTransform;
    float scale = 0.9f;
    float timeUp = 0.1f;
    float timeDown = 0.1f;
    Engine::Tween tweenScaleUp;
    Engine::Tween tweenScaleDown;
    bool isProcessed = false;
    float steeringDirection = 0.0f;
};

/// Shows how far the active truck's wheels are turned, which lags what the player asks for.
class SteeringTracker final : public Engine::Component {
public:
    static void Describe(Engine::Type<SteeringTracker>& type);

    void OnFrame() override;

private:
    Engine::Ref<Engine::Ui::Slider> steeringTrackerSlider;
};

/// Moves a slider with a named axis: smoothly, or a step at a time on a slider of whole numbers.
class SliderAxis final : public Engine::Component {
public:
    static void Describe(Engine::Type<SliderAxis>& type);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::string axisName;
    float valuePerSecond = 1.0f;
    Engine::Ref<Engine::Ui::Slider> slider;
    float wholeNumbersDelta = 0.0f;
    bool wholeNumbersFirst = true;
};

/// The time left of a timed bonus goal, in minutes and seconds.
class TimerHud final : public Engine::Component {
public:
    static void Describe(Engine::Type<TimerHud>& type);

    void Activate(bool activate);
    void UpdateText(float time);

    void OnFirstFrame() override;

private:
    Engine::Ref<Engine::Ui::Text> timerText;
    Engine::Ref<Engine::Ui::CanvasGroup> canvas;
};

/// Turns its object with the active truck's heading.
class Compass final : public Engine::Component {
public:
    static void Describe(Engine::Type<Compass>& type) { (void)type; }

    void OnFrame() override;

private:
    /// Degrees; a finer turn moves no pixel of the dial.
    static constexpr float smallestTurn = 0.05f;

    std::optional<float> shownAngle;
};

/// The heading of `right`, in degrees from the world's forward axis: the signed angle about the up axis.
float CompassAngle(const Engine::Vec3& right);

/// "mm" and "ss" of a time in seconds; whole hours are dropped.
std::pair<std::string, std::string> MinutesAndSeconds(float seconds);

}  // namespace Korvane::Gui
