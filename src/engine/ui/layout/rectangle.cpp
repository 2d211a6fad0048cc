/*
 * Keeps a UI object's rectangle and converts it between content shorthand, local space, the world
 * and the screen. After reading, ApplyShorthand turns size and margin into the lasting values that
 * the setters work on. Setters end in Change, which catches up with the object first and places
 * the rectangle again only if the value differs. Layout groups decide the place through a slot.
 */
#include "engine/ui/layout/rectangle.h"

#include "engine/render/scene/camera.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/layout/layout_groups.h"

namespace Engine::Ui {

void Rectangle::Describe(Type<Rectangle>& type) {
    type.Field("anchor", &Rectangle::anchors)
        .Field("pivot", &Rectangle::pivot)
        .Field("at", &Rectangle::anchoredPosition)
        .Field("size", &Rectangle::shorthandSize)
        .Field("margin", &Rectangle::shorthandMargin)
        .Field("sizeDelta", &Rectangle::sizeDelta)
        .Field("ignoreLayout", &Rectangle::ignoreLayout)
        .Field("grow", &Rectangle::grow)
        .Field("minSize", &Rectangle::minSize)
        .Field("maxSize", &Rectangle::maxSize)
        .BeforeWrite(&Rectangle::CatchUp)
        .AfterRead(&Rectangle::ApplyShorthand);
}

Rectangle& Rectangle::Of(Object& object) {
    Rectangle* rectangle = object.Get<Rectangle>();
    return rectangle ? *rectangle : object.Add<Rectangle>();
}

void Rectangle::ApplyShorthand() {
    anchors = anchors.value_or(shorthandSize ? Anchors::At(Vec2(0.5f)) : Anchors());
    const Vec2 onAnchoredEdges = (anchors->min + anchors->max) * 0.5f;
    pivot = pivot.value_or(onAnchoredEdges);

    // Taken out as it is read, so that applying the shorthand again does not subtract the margin
    // twice.
    const Insets margin = std::exchange(shorthandMargin, std::nullopt).value_or(Insets());
    for (const int axis : {horizontal, vertical}) {
        if (anchors->Stretches(axis)) {
            sizeDelta[axis] -= margin.Total()[axis];
        } else if (shorthandSize) {
            sizeDelta[axis] = (*shorthandSize)[axis];
        }
        const float side = anchors->Stretches(axis) ? (*pivot)[axis] : onAnchoredEdges[axis];
        // With TopRight and a margin of 24, side is 1 and both axes move by -24. On a stretched
        // axis with margins of 40 and 10 and a pivot of 0.5, the move is 15, which with a size
        // delta of -50 leaves exactly those margins.
        anchoredPosition[axis] += LerpUnclamped(margin.Low()[axis], -margin.High()[axis], side);
    }
    shorthandSize.reset();
    placedPosition = Vec2(Owner().LocalPosition());
}

// Value is deduced from the field alone, so a plain value or std::nullopt converts to an optional
// field.
template <class Value>
void Rectangle::Change(Value& field, const std::type_identity_t<Value>& value) {
    // Comes before the comparison, since catching up may itself change the field.
    CatchUp();
    if (field != value) {
        field = value;
        Place();
    }
}

void Rectangle::SetAnchors(const Anchors& value) {
    Change(anchors, value);
}

void Rectangle::SetPivot(const Vec2& value) {
    Change(pivot, value);
}

Vec2 Rectangle::AnchoredPosition() const {
    return CaughtUp().anchoredPosition;
}

void Rectangle::SetAnchoredPosition(const Vec2& value) {
    Change(anchoredPosition, value);
    MovePivotTo(Origin() + anchoredPosition);
}

void Rectangle::SetSizeDelta(const Vec2& value) {
    if (sizeDelta != value) {
        Change(sizeDelta, value);
        Layout::MarkChanged(Owner());
    }
}

void Rectangle::SetOffsets(const Vec2& low, const Vec2& high) {
    // The size goes first, as the position is worked out from the new sizeDelta. Offsets of 10 and
    // 110 with a pivot of 0.5 give a size delta of 100 and a position of 60.
    SetSizeDelta(high - low);
    SetAnchoredPosition(low + sizeDelta * Pivot());
}

Vec2 Rectangle::Size() const {
    return CaughtUp().placedRect.size;
}

void Rectangle::SetSize(int axis, float value) {
    CatchUp();
    Vec2 wanted = sizeDelta;
    // With anchors 400 apart, a size of 300 needs a delta of -100. In a group the delta is the
    // size itself.
    wanted[axis] = IsArranged() ? value : value - SizeBetweenAnchors()[axis];
    SetSizeDelta(wanted);
}

void Rectangle::SetSize(const Vec2& value) {
    SetSize(horizontal, value.x);
    SetSize(vertical, value.y);
}

void Rectangle::SetSlot(int axis, float start, float length) {
    // The other axis keeps its slot, or its present size at 0 if there was none, so the two layout
    // passes fill in one slot between them.
    Rect wanted = CaughtUp().slot.value_or(Rect{Vec2(), Size()});
    wanted.min[axis] = start;
    wanted.size[axis] = length;
    Change(slot, wanted);
}

void Rectangle::ClearSlot() {
    Change(slot, std::nullopt);
}

std::array<Vec3, 4> Rectangle::WorldCorners() const {
    const Vec2 low = LocalRect().min;
    const Vec2 high = LocalRect().Max();
    const auto corner = [&](float x, float y) { return Owner().TransformPoint({x, y, 0.0f}); };
    return {corner(low.x, low.y), corner(low.x, high.y), corner(high.x, high.y), corner(high.x, low.y)};
}

Rect Rectangle::BoundsIn(const Object& space) const {
    // Starts inside out, so the first corner sets both ends. A rotation can make any corner the
    // outermost, hence all four are visited.
    Vec2 low(infinity);
    Vec2 high(-infinity);
    for (const Vec3& corner : WorldCorners()) {
        const Vec2 point(space.InverseTransformPoint(corner));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect::FromMinMax(low, high);
}

std::optional<Vec2> Rectangle::ScreenToLocal(const Vec2& screenPoint) const {
    const Canvas* canvas = CaughtUp().GetCanvas();
    if (!canvas || canvas->IsOnScreen()) {
        // World x and y count as pixels here, so the point only needs the object's own depth.
        return Vec2(Owner().InverseTransformPoint({screenPoint, Owner().Position().z}));
    }
    const Camera* camera = canvas->EventCamera();
    if (!camera) {
        return std::nullopt;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // The point lies where the camera's ray meets the object's plane; a ray that misses it gives
    // nothing.
    const std::optional<float> distance = Plane::Through(Owner().Position(), Owner().Forward()).Raycast(ray);
    return distance ? std::optional(Vec2(Owner().InverseTransformPoint(ray.At(*distance)))) : std::nullopt;
}

Vec2 Rectangle::LocalToScreen(const Vec2& localPoint) const {
    const Canvas* canvas = CaughtUp().GetCanvas();
    const Camera* camera = canvas && !canvas->IsOnScreen() ? canvas->EventCamera() : nullptr;
    const Vec3 point = Owner().TransformPoint({localPoint, 0.0f});
    return Vec2(camera ? camera->WorldToScreenPoint(point) : point);
}

Rectangle* Rectangle::ParentRectangle() const {
    return Owner().Parent() ? Owner().Parent()->Get<Rectangle>() : nullptr;
}

Canvas* Rectangle::GetCanvas() const {
    return Owner().GetInParents<Canvas>();
}

bool Rectangle::IsArranged() const {
    return !ignoreLayout && Owner().Parent() && LayoutGroup::On(*Owner().Parent());
}

}  // namespace Engine::Ui
