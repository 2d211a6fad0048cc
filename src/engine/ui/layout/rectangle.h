// The place and size of a UI object within its parent. It drives the x and y of the object's local position, which is
// where the pivot lies; rotation and scale stay the object's own. Writing the object's position moves the rectangle.
//
//     "Rect": {"anchor": "TopRight", "margin": 24, "size": [300, 88]}
//     "Rect": {"anchor": "BottomEdge", "margin": [40, 0], "size": [0, 120]}
//     "Rect": {"size": [600, 400], "at": [0, 50]}                             centred, as there is no anchor
//     "Rect": {"grow": 1}                                                     in a row or column: takes what is left
//
// "size" counts on the axes that do not stretch. "margin" keeps it away from the edges that it is anchored to. The
// pivot is by default on those edges too. A UI object without a "Rect" fills its parent.
#pragma once

#include <array>
#include <optional>

#include "engine/scene/prelude.h"
#include "engine/ui/layout/anchors.h"

namespace Engine::Ui {

class Canvas;

/// For a component that wants to know when the rectangle on its object changes size.
class IResizeListener {
public:
    virtual void OnResized() = 0;

protected:
    ~IResizeListener() = default;
};

class Rectangle final : public Component {
public:
    static void Describe(Type<Rectangle>& type);
    /// The object's rectangle; it gets one if it has none.
    static Rectangle& Of(Object& object);

    Anchors GetAnchors() const { return anchors.value_or(Anchors()); }
    void SetAnchors(const Anchors& value);
    void SetAnchorMin(const Vec2& value) { SetAnchors({value, GetAnchors().max}); }
    void SetAnchorMax(const Vec2& value) { SetAnchors({GetAnchors().min, value}); }
    /// As fractions of its own size.
    Vec2 Pivot() const { return pivot.value_or(Vec2(0.5f)); }
    void SetPivot(const Vec2& value);

    /// From the anchors to the pivot. In a layout group: a nudge away from the place that the group gave it.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vec2& value);
    /// Its size less the distance between the anchors. In a layout group: the size that it asks for, where 0 leaves
    /// that to its content.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const Vec2& value);
    /// From the lower anchor to its lower-left corner, and from the upper anchor to its upper-right one.
    Vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta * Pivot(); }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsetMin(const Vec2& value) { SetOffsets(value, OffsetMax()); }
    void SetOffsetMax(const Vec2& value) { SetOffsets(OffsetMin(), value); }

    /// In its object's space, so with the pivot at the origin.
    Rect LocalRect() const { return {-Size() * Pivot(), Size()}; }
    Vec2 Size() const;
    /// Gives it that size whatever its anchors are.
    void SetSize(int axis, float value);
    void SetSize(const Vec2& value);

    /// Bottom left, top left, top right, bottom right. On a screen canvas, world units are pixels.
    std::array<Vec3, 4> WorldCorners() const;
    /// The upright box around it in the space of another object.
    Rect BoundsIn(const Object& space) const;
    /// Where a point of the screen lies in its object's space; nothing if its plane is not seen there.
    std::optional<Vec2> ScreenToLocal(const Vec2& screenPoint) const;
    Vec2 LocalToScreen(const Vec2& localPoint) const;

    Rectangle* ParentRectangle() const;
    /// The nearest canvas on or above its object, or null.
    Canvas* GetCanvas() const;

    // What layout groups read and write.

    /// Whether a layout group on its parent decides its place.
    bool IsArranged() const;
    bool IgnoresLayout() const { return ignoreLayout; }
    /// Its share of the space that is left over in a row or a column.
    float Grow() const { return grow; }
    /// Bounds on the size that it gets from its content.
    const Vec2& MinSize() const { return minSize; }
    const Vec2& MaxSize() const { return maxSize; }
    /// `start` is measured from the parent's left or bottom edge.
    void SetSlot(int axis, float start, float length);
    void ClearSlot();

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnPoseWritten(const Object& moved) override;

private:
    void ApplyShorthand();
    void SetOffsets(const Vec2& low, const Vec2& high);
    template <class Value>
    void Change(Value& field, const std::type_identity_t<Value>& value);
    /// Takes in a new parent, and a position that was written to the object.
    void CatchUp();
    const Rectangle& CaughtUp() const;
    void LeaveParent();
    Rect ReadParentRect() const;
    void MovePivotTo(const Vec2& position);
    void Place();
    void AnnounceResize();
    Vec2 SizeBetweenAnchors() const;
    /// Where the pivot lies in the parent's space when the anchored position is zero.
    Vec2 Origin() const;

    std::optional<Anchors> anchors;
    std::optional<Vec2> pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    std::optional<Vec2> shorthandSize;
    std::optional<Insets> shorthandMargin;
    bool ignoreLayout = false;
    float grow = 0.0f;
    Vec2 minSize;
    Vec2 maxSize;  ///< 0: none.

    std::optional<Rect> slot;  ///< From the parent's bottom left.
    Ref<Object> parentObject;  ///< As of the last placing, like the next three.
    Rect parentRect;
    Rect placedRect;
    Vec2 placedPosition;
    Mat4 lastPose{0.0f};  ///< So that writing the same pose again redraws nothing.
    bool isPlaced = false;
    bool keptLocalPose = false;
};

/// A component that lives on a rectangle.
class Element : public Component {
public:
    Rectangle& GetRectangle() const { return Rectangle::Of(Owner()); }

    void OnWake() override { GetRectangle(); }
};

}  // namespace Engine::Ui
