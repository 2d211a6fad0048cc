// Between the engine's numbers and Bullet's. The left-handed axes need no conversion.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/scene/object.h"

namespace Engine::Dynamics {

inline const btVector3 zero(0.0, 0.0, 0.0);

inline btVector3 ToBullet(const Vec3& vector) {
    return {vector.x, vector.y, vector.z};
}

inline btQuaternion ToBullet(const Quat& rotation) {
    return btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w).normalized();
}

inline Vec3 ToEngine(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

inline Quat ToEngine(const btQuaternion& rotation) {
    return glm::dquat(rotation.w(), rotation.x(), rotation.y(), rotation.z());
}

inline btTransform Translation(const btVector3& offset) {
    return btTransform(btMatrix3x3::getIdentity(), offset);
}

/// Without its scale.
inline btTransform WorldPose(const Object& object) {
    return btTransform(ToBullet(object.Rotation()), ToBullet(object.Position()));
}

/// Worked out from the local poses, so that it is free of the rounding of far-off world positions.
inline btTransform PoseWithin(const Object& object, const Object& ancestor) {
    if (&object == &ancestor) {
        return btTransform::getIdentity();
    }
    const Object& parent = *object.Parent();
    const btTransform local(ToBullet(object.LocalRotation()), ToBullet(object.LocalPosition() * parent.WorldScale()));
    return PoseWithin(parent, ancestor) * local;
}

}  // namespace Engine::Dynamics
