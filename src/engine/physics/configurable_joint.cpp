/*
 * Gives access to the joint's settings and works out from the two objects' poses how far the joint
 * is from its rest frames.
 */
#include "engine/physics/configurable_joint.h"

#include "engine/physics/internal/joints/link.h"

namespace Engine {

using namespace Dynamics;

namespace {

btTransform CurrentPose(const Joint& joint) {
    const auto [ownFrame, connectedFrame] = joint.Simulated().LocalFrames();
    const RigidBody* other = joint.ConnectedBody();
    const btTransform own = WorldPose(joint.Owner()) * ownFrame;
    // Without a connected body its frame is already in world space.
    const btTransform connected = other ? WorldPose(other->Owner()) * connectedFrame : connectedFrame;
    // Swapping the bodies yields the inverse of the usual relative pose.
    return joint.Settings().swapBodies ? own.inverseTimes(connected) : connected.inverseTimes(own);
}

}  // namespace

void ConfigurableJoint::Describe(Type<ConfigurableJoint>& type) {
    type.Base<Joint>().Base<JointSettings>();
}

JointSettings& ConfigurableJoint::Edit() {
    // This runs before the caller writes through the reference, so the new values cannot be seen
    // yet at this point.
    Changed();
    return *this;
}

Vec3 ConfigurableJoint::CurrentPosition() const {
    return ToEngine(CurrentPose(*this).getOrigin());
}

Quat ConfigurableJoint::CurrentRotation() const {
    return ToEngine(CurrentPose(*this).getRotation());
}

void ConfigurableJoint::CopyFrom(const ConfigurableJoint& source) {
    Joint::CopyFrom(source);
    Edit() = source.Settings();
}

}  // namespace Engine
