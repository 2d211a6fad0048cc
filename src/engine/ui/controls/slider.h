// Controls that hold a number and move a handle along a track.
#pragma once

#include "engine/ui/controls/selectable.h"

namespace Engine::Ui {

/// What sliders and scroll bars share. The handle's anchors move within its parent, which is the track.
class TrackControl : public Selectable, public IDrag {
public:
    static void Describe(Type<TrackControl>& type);

    float Value() const { return value; }
    /// Keeps it in range, and raises `onValueChanged` if that changes it.
    void SetValue(float wanted);
    void SetValueWithoutNotify(float wanted);

    void OnEnable() override;
    bool WaitsForDragThreshold() const override { return false; }

    EventList<float> onValueChanged;

protected:
    virtual float Constrain(float wanted) const = 0;
    virtual void ShowValue() = 0;

    const Rectangle& TrackOf(const Ref<Rectangle>& part) const;
    /// Where a point of the screen lies along `track`: 0 where the value is least, 1 where it is greatest.
    std::optional<float> FractionAt(const Rectangle& track, const Vec2& screenPoint) const;
    /// Anchors `part` to that stretch of its parent.
    void Span(Rectangle& part, float from, float to) const;

    Direction direction = Direction::Right;  ///< In which the value grows.
    Ref<Rectangle> handle;
    float value = 0.0f;
};

/// A press or a drag puts the value under the pointer, and moves along its axis step it.
class Slider : public TrackControl {
public:
    static void Describe(Type<Slider>& type);

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    /// These keep the value in range, and may so raise `onValueChanged`.
    void SetMinValue(float bound);
    void SetMaxValue(float bound);
    bool WholeNumbers() const { return wholeNumbers; }
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, fraction)); }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnMove(MoveEvent& event) override;

protected:
    float Constrain(float wanted) const override;
    void ShowValue() override;

private:
    void MoveTo(const Vec2& screenPoint);

    Ref<Rectangle> fill;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
};

/// Its value is 0..1; upright, 1 is the top.
class Scrollbar final : public TrackControl {
public:
    Scrollbar();

    /// The handle's share of the track.
    float HandleSize() const { return handleSize; }
    void SetHandleSize(float fraction);

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

protected:
    float Constrain(float wanted) const override { return Clamp01(wanted); }
    void ShowValue() override;

private:
    float HandleStart() const { return value * (1.0f - handleSize); }

    float handleSize = 0.2f;
    float grip = 0.0f;  ///< Where the pointer holds the handle, from its start, as a fraction of the track.
};

}  // namespace Engine::Ui
