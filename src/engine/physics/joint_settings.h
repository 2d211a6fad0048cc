// The motions, limits, drives and targets of a six-axis joint.
//
// All of it describes how the joint's own body stands relative to the connected one, in the joint's axes, counted
// from the rest pose: x is the joint's axis, y its secondary axis. A target rotation of +30 degrees about y turns the
// own body to the right; a positive one about x heads for the high limit. Turning is a twist about x and then a swing
// about y and z, so whatever spins without end must do so about x. Angles are degrees; angular springs are per radian.
#pragma once

#include "engine/math/math.h"
#include "engine/serial/type.h"

namespace Engine {

enum class JointMotion { Locked, Limited, Free };
enum class RotationDriveMode { XAndYZ, Slerp };
enum class JointProjectionMode { None, PositionAndRotation };

/// Pulls with spring * (target - position) + damper * (target velocity - velocity), up to the maximum, on each axis
/// that is not locked.
struct JointDrive {
    static void Describe(Type<JointDrive>& type);
    bool operator==(const JointDrive&) const = default;

    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = largestFloat;
};

/// In content: the limit alone, or the record.
struct JointLimit {
    static void Describe(Type<JointLimit>& type);
    bool operator==(const JointLimit&) const = default;

    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;  ///< Only kept: limits look ahead by themselves.
};

template <>
struct Codec<JointLimit> {
    static void Read(const Json& json, JointLimit& limit, Reader& reader);
};

/// With a spring of 0 the limit is hard.
struct JointLimitSpring {
    static void Describe(Type<JointLimitSpring>& type);
    bool operator==(const JointLimitSpring&) const = default;

    float spring = 0.0f;
    float damper = 0.0f;
};

struct JointSettings {
    static void Describe(Type<JointSettings>& type);
    bool operator==(const JointSettings&) const = default;

    void SetLinearMotion(JointMotion motion) { xMotion = yMotion = zMotion = motion; }
    void SetAngularMotion(JointMotion motion) { angularXMotion = angularYMotion = angularZMotion = motion; }

    Vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
    bool configuredInWorldSpace = false;  ///< The two axes are world directions, as of the rest pose.
    bool swapBodies = false;              ///< Everything describes the connected body relative to the own one.

    JointMotion xMotion = JointMotion::Free;
    JointMotion yMotion = JointMotion::Free;
    JointMotion zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;

    JointLimit linearLimit;  ///< One distance between the anchors, over all the limited linear axes together.
    JointLimitSpring linearLimitSpring;
    JointLimit lowAngularXLimit;
    JointLimit highAngularXLimit;
    JointLimitSpring angularXLimitSpring;
    JointLimit angularYLimit;  ///< To either side.
    JointLimit angularZLimit;
    JointLimitSpring angularYZLimitSpring;

    Vec3 targetPosition;
    Vec3 targetVelocity;
    JointDrive xDrive;
    JointDrive yDrive;
    JointDrive zDrive;

    Quat targetRotation;
    Vec3 targetAngularVelocity;  ///< Radians a second.
    RotationDriveMode rotationDriveMode = RotationDriveMode::XAndYZ;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    JointDrive slerpDrive;
    /// For brakes: a body forced further than this from the x drive's target drags the target along. Otherwise the
    /// spring would wrap at half a turn and push the wheel on. 35 suits a drive that saturates at half a radian.
    float angularXSlip = infinity;

    // Only kept: the solver closes joints by itself.
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;
    float projectionAngle = 180.0f;
};

}  // namespace Engine
