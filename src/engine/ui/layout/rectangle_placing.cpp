// How a rectangle and the pose of its object follow each other. An inactive object gets no notice of a new parent, so
// every read and write first catches up with what has happened since the last one.
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/layout/layout.h"

namespace Engine::Ui {

void Rectangle::OnEnable() {
    OnParentChanged();
}

void Rectangle::OnDisable() {
    Canvas::MarkChangedAround(Owner());
}

void Rectangle::OnParentChanged() {
    // An object that only groups others passes its parent's rectangle on to them.
    if (Object* parent = Owner().Parent(); parent && parent->GetInParents<Rectangle>()) {
        Of(*parent);
    }
    CatchUp();
    Canvas::MarkChangedAround(Owner());
}

void Rectangle::OnChildrenChanged() {
    Canvas::MarkChangedAround(Owner());
}

void Rectangle::OnPoseWritten(const Object& moved) {
    if (&moved != &Owner()) {
        return;
    }
    // Of the two ways to change parents, only the one that keeps the local pose comes through here.
    keptLocalPose = parentObject != moved.Parent();
    const Mat4 pose = Compose(moved.LocalPosition(), moved.LocalRotation(), moved.LocalScale());
    if (std::exchange(lastPose, pose) != pose && moved.Parent()) {
        Canvas::MarkChangedAround(*moved.Parent());
    }
}

const Rectangle& Rectangle::CaughtUp() const {
    const_cast<Rectangle*>(this)->CatchUp();
    return *this;
}

void Rectangle::CatchUp() {
    const Vec2 position(Owner().LocalPosition());
    const bool isMoved = position != placedPosition && !glm::any(glm::isnan(position));
    const bool hasNewParent = isPlaced && parentObject != Owner().Parent();
    if (isPlaced && !isMoved && !hasNewParent) {
        return;
    }
    if (hasNewParent) {
        LeaveParent();
    }
    if (hasNewParent || !isPlaced) {
        WatchPose();
        isPlaced = true;
        parentObject = Owner().Parent();
        parentRect = ReadParentRect();
    }
    if (!IsArranged() && (isMoved || (hasNewParent && !keptLocalPose))) {
        anchoredPosition = position - Origin();
    }
    placedPosition = position;
    keptLocalPose = false;
    Place();
}

void Rectangle::LeaveParent() {
    if (IsArranged()) {
        anchoredPosition = Vec2();
    } else if (slot) {  // Lifted out of a layout group, it keeps the size that it had there.
        anchors = Anchors::At(Vec2(0.5f));
        sizeDelta = slot->size;
    }
    slot.reset();
}

Rect Rectangle::ReadParentRect() const {
    const Rectangle* parent = ParentRectangle();
    return parent ? parent->LocalRect() : Rect();
}

Vec2 Rectangle::SizeBetweenAnchors() const {
    return parentRect.size * (GetAnchors().max - GetAnchors().min);
}

Vec2 Rectangle::Origin() const {
    if (slot) {
        return parentRect.min + slot->min + slot->size * Pivot();
    }
    return parentRect.min + parentRect.size * GetAnchors().min + SizeBetweenAnchors() * Pivot();
}

void Rectangle::MovePivotTo(const Vec2& position) {
    placedPosition = position;
    if (position != Vec2(Owner().LocalPosition())) {
        Owner().SetLocalPosition({position, Owner().LocalPosition().z});
    }
}

void Rectangle::Place() {
    parentRect = ReadParentRect();
    if (ParentRectangle()) {  // Otherwise it stands in the world, wherever its object was put.
        MovePivotTo(Origin() + anchoredPosition);
    }
    const Vec2 size = slot ? slot->size : SizeBetweenAnchors() + sizeDelta;
    const Rect rect{-size * Pivot(), size};
    if (std::exchange(placedRect, rect) != rect) {
        AnnounceResize();
    }
}

void Rectangle::AnnounceResize() {
    for (int index = 0; index < Owner().ChildCount(); ++index) {
        if (auto* child = Owner().Child(index).Get<Rectangle>(); child && child->isPlaced) {
            child->CatchUp();
            child->Place();
        }
    }
    Canvas::MarkChangedAround(Owner());
    for (Component* component : Owner().GetAll<Component>()) {
        if (auto* listener = dynamic_cast<IResizeListener*>(component); listener && component->IsActiveAndEnabled()) {
            Guarded(component, [&] { listener->OnResized(); });
        }
    }
}

}  // namespace Engine::Ui
