// Moves a large rectangle behind a small one: by dragging, by the wheel, by a bar, and after the pad's selection.
#pragma once

#include "engine/ui/controls/slider.h"

namespace Engine::Ui {

/// The content's parent is the viewport, and usually carries a `Mask`.
class ScrollView final : public Element, public IDrag, public IScroll {
public:
    static void Describe(Type<ScrollView>& type);

    Rectangle& Content() const { return *content; }
    Rectangle& Viewport() const { return Rectangle::Of(*content->Owner().Parent()); }

    /// 0 at the left or the bottom, 1 at the right or the top.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    /// Scrolls as little as it can to show all of `item`, which lies somewhere in the content.
    void Reveal(Object& item);

    void OnWake() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDragPossible(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

private:
    void Validate();
    int ScrollAxis() const { return sideways ? horizontal : vertical; }
    /// How much longer the content is than the viewport, or 0.
    float Overflow() const;
    /// How much of the content is hidden before the start of the viewport, which is its left or its top.
    float Offset() const;
    void SetOffset(float offset);
    /// The offset grows with a movement of the content that has this sign.
    float Sense() const { return sideways ? -1.0f : 1.0f; }
    void Coast();
    void FollowSelection();
    void UpdateBar();

    Ref<Rectangle> content;
    Ref<TrackControl> bar;  ///< A scroll bar, which hides while everything fits, or a slider from 0 to 1.
    bool sideways = false;
    float wheelStep = 120.0f;

    std::optional<int> draggingPointer;
    float lastOffset = 0.0f;
    float velocity = 0.0f;  ///< Units of offset a second.
    Ref<Object> followed;
};

}  // namespace Engine::Ui
