/*
 * Turns pointer positions and pad moves into a value, and the value into anchors along a track. A
 * new value passes through `SetValueWithoutNotify`, where the subclass's `Constrain` limits it and
 * its `ShowValue` places the parts; `SetValue` adds the event. A slider's handle sits at a point,
 * while a scroll bar's has a length and travels over the rest of the track.
 */
#include "engine/ui/controls/slider.h"

namespace Engine::Ui {

void TrackControl::Describe(Type<TrackControl>& type) {
    type.Base<Selectable>()
        .Field("direction", &TrackControl::direction)
        .Field("handle", &TrackControl::handle)
        .Field("value", &TrackControl::value)
        .Field("onValueChanged", &TrackControl::onValueChanged)
        .Method("SetValue", &TrackControl::SetValue);
}

void TrackControl::SetValue(float wanted) {
    const float before = value;
    SetValueWithoutNotify(wanted);
    // Compares the limited value, so dragging on past the end of the track raises nothing.
    if (value != before) {
        onValueChanged.Raise(value);
    }
}

void TrackControl::SetValueWithoutNotify(float wanted) {
    // NaN keeps the old value, which is still limited again because the bounds may have moved.
    value = Constrain(std::isnan(wanted) ? value : wanted);
    ShowValue();
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    // The value read from content has not been limited or shown yet; doing so here raises no
    // event.
    SetValueWithoutNotify(value);
}

std::optional<float> TrackControl::FractionAt(const Rectangle& track, const Vec2& screenPoint) const {
    const int axis = AxisOf(direction);
    const std::optional<Vec2> point = track.ScreenToLocal(screenPoint);
    const Rect rect = track.LocalRect();
    if (!point || rect.size[axis] <= 0.0f) {
        return std::nullopt;
    }
    // On a track 200 wide, a point 50 to the right of the centre gives 0.5 + 50 / 200 = 0.75, or
    // 0.25 if the value grows to the left. Points beyond the ends give less than 0 or more than 1,
    // which `Constrain` deals with later.
    return 0.5f + SignOf(direction) * (*point - rect.Center())[axis] / rect.size[axis];
}

void TrackControl::Span(Rectangle& part, float from, float to) const {
    const bool isReversed = SignOf(direction) < 0.0f;
    Anchors anchors = part.GetAnchors();
    // Reversing swaps the ends as well, so the minimum stays below the maximum: 0 to 0.3 becomes
    // 0.7 to 1. The other axis keeps its anchors.
    anchors.min[AxisOf(direction)] = isReversed ? 1.0f - to : from;
    anchors.max[AxisOf(direction)] = isReversed ? 1.0f - from : to;
    part.SetAnchors(anchors);
}

// Without a part, or a parent rectangle for it, the control's own rectangle is the track.
const Rectangle& TrackControl::TrackOf(const Ref<Rectangle>& part) const {
    return part && part->ParentRectangle() ? *part->ParentRectangle() : GetRectangle();
}

void Slider::Describe(Type<Slider>& type) {
    type.Base<TrackControl>()
        .Field("fill", &Slider::fill)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers);
}

void Slider::SetMinValue(float bound) {
    minValue = bound;
    SetValue(value);
}

void Slider::SetMaxValue(float bound) {
    maxValue = bound;
    SetValue(value);
}

float Slider::Constrain(float wanted) const {
    // Rounding comes first, so the bounds have the last word: 2.7 with a maximum of 2.5 becomes 3
    // and then 2.5.
    return Clamp(wholeNumbers ? std::round(wanted) : wanted, minValue, maxValue);
}

void Slider::ShowValue() {
    if (fill) {
        Span(*fill, 0.0f, NormalizedValue());
    }
    if (handle) {
        Span(*handle, NormalizedValue(), NormalizedValue());
    }
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    MoveTo(event.position);
}

void Slider::OnDrag(PointerEvent& event) {
    MoveTo(event.position);
}

void Slider::MoveTo(const Vec2& screenPoint) {
    if (const auto fraction = FractionAt(TrackOf(handle ? handle : fill), screenPoint); fraction && IsInteractable()) {
        SetNormalizedValue(*fraction);
    }
}

void Slider::OnMove(MoveEvent& event) {
    // Only an explicit neighbour takes precedence over stepping. In the automatic mode, a move
    // along the slider's axis changes the value even if another control lies that way.
    const bool leadsAway = navigation.mode == Navigation::Mode::Explicit && Neighbour(event.direction);
    if (AxisOf(event.direction) != AxisOf(direction) || leadsAway || !IsInteractable()) {
        Selectable::OnMove(event);
        return;
    }
    // A tenth of the range: 5 for a slider from 0 to 50.
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value + (event.direction == direction ? step : -step));
}

Scrollbar::Scrollbar() {
    direction = Direction::Up;
    // Keeps pad moves from landing here, and a press from taking the selection.
    navigation.mode = Navigation::Mode::None;
}

void Scrollbar::SetHandleSize(float fraction) {
    handleSize = Clamp01(fraction);
    ShowValue();
}

void Scrollbar::ShowValue() {
    if (handle) {
        // With a size of 0.2, the value 0.5 spans 0.4 to 0.6 and the value 1 spans 0.8 to 1, so
        // the handle stays within the track.
        Span(*handle, HandleStart(), HandleStart() + handleSize);
    }
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // A press beside the handle brings its middle to the pointer.
    const float held = FractionAt(TrackOf(handle), event.position).value_or(0.0f) - HandleStart();
    // With the handle at 0.4 to 0.6, a press at 0.45 is held at 0.05 and leaves the value at 0.5.
    // A press at 0.9 misses, takes 0.1 as its grip and gives (0.9 - 0.1) / 0.8 = 1.
    grip = held >= 0.0f && held <= handleSize ? held : handleSize * 0.5f;
    OnDrag(event);
}

void Scrollbar::OnDrag(PointerEvent& event) {
    if (const auto fraction = FractionAt(TrackOf(handle), event.position); fraction && IsInteractable()) {
        // The inverse of `HandleStart`. A handle that fills the track has no room to move, and the
        // division would be by zero, so the value stays.
        SetValue(handleSize < 1.0f ? (*fraction - grip) / (1.0f - handleSize) : value);
    }
}

}  // namespace Engine::Ui
