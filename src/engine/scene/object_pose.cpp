/*
 * Writes an object's pose relative to its parent and derives the world pose from it. Setters that
 * take world values convert them to the parent's space first. Each change marks the object and its
 * subtree stale, and UpdateWorld composes the world values anew from the parent's.
 */
#include "engine/scene/object.h"

namespace Engine {

void Object::SetLocalPose(const Vec3& position, const Quat& rotation) {
    localPosition = position;
    localRotation = glm::normalize(rotation);
    AnnouncePose(*this);
}

void Object::SetLocalScale(const Vec3& scale) {
    localScale = scale;
    AnnouncePose(*this);
}

void Object::SetPose(const Vec3& position, const Quat& rotation) {
    SetLocalPose(ToParentSpace(position), ToParentSpace(rotation));
}

void Object::SetPoseQuietly(const Vec3& position, const Quat& rotation) {
    localPosition = ToParentSpace(position);
    localRotation = glm::normalize(ToParentSpace(rotation));
    MarkStale();
}

Vec3 Object::InverseTransformVector(const Vec3& vector) const {
    const Vec3 turned = glm::conjugate(localRotation) * (Parent() ? parent->InverseTransformVector(vector) : vector);
    // On an axis whose scale is 0, mix replaces the quotient by 0: (4, 3, 5) at scale (2, 0, 1)
    // gives (2, 0, 5).
    return glm::mix(turned / localScale, Vec3(), glm::equal(localScale, Vec3()));
}

void Object::UpdateWorld() const {
    world.matrix = Compose(localPosition, localRotation, localScale);
    world.rotation = localRotation;
    world.scale = localScale;
    if (Parent()) {
        const WorldPose& above = parent->World();
        world.matrix = above.matrix * world.matrix;
        world.rotation = above.rotation * world.rotation;
        world.scale *= above.scale;
    }
    ++world.version;
    isWorldStale = false;
}

Vec3 Object::ToParentSpace(const Vec3& position) const {
    return Parent() ? parent->InverseTransformPoint(position) : position;
}

Quat Object::ToParentSpace(const Quat& rotation) const {
    return Parent() ? glm::conjugate(parent->Rotation()) * rotation : rotation;
}

void Object::MarkStale() {
    // The descent ends at an object that is already stale, so whatever is below a stale object
    // must be stale too.
    if (!std::exchange(isWorldStale, true)) {
        for (const auto& child : children) {
            child->MarkStale();
        }
    }
}

void Object::AnnouncePose(const Object& moved) {
    // The subtree is marked before the first callback, which may therefore read world poses in it.
    MarkStale();
    if (isPoseWatched) {
        for (const auto& component : components) {
            component->OnPoseWritten(moved);
        }
    }
    for (const auto& child : children) {
        child->AnnouncePose(moved);
    }
}

}  // namespace Engine
