// Measures a joint along its six axes, and asks for the rows that its settings need there.

#include <algorithm>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/internal/joints/constraint.h"

namespace Engine::Dynamics {
namespace {

/// A radial limit shorter than this has no direction to pull in, and holds each axis instead.
constexpr double shortestRadius = 0.001;

double Radians(float degrees) {
    return degrees * SIMD_RADS_PER_DEG;
}

btVector3 Unit(int axis) {
    btVector3 unit = zero;
    unit[axis] = 1.0;
    return unit;
}

/// A rotation taken apart into a twist about x, followed by a swing about an axis square to x.
struct TwistAndSwing {
    explicit TwistAndSwing(const btQuaternion& q) : cosine(std::sqrt(q.w() * q.w() + q.x() * q.x())) {
        if (cosine > 1e-9) {
            twist = 2.0 * std::atan(q.x() / q.w());
            swing = btVector3(0.0, q.w() * q.y() - q.x() * q.z(), q.w() * q.z() + q.x() * q.y()) / cosine;
        } else {
            swing = btVector3(0.0, q.y(), q.z());
        }
    }

    double SwingAngle(int axis) const { return 2.0 * std::atan2(swing[axis], cosine); }

    /// Where the swing takes the x axis.
    btVector3 SwungAxis() const {
        return {2.0 * cosine * cosine - 1.0, 2.0 * cosine * swing.z(), -2.0 * cosine * swing.y()};
    }

    /// Dotted with the relative spin, this gives the rate of the twist. It is capped where the swing nears 180°.
    btVector3 TwistGradient() const {
        const btVector3 halfway = Unit(0) + SwungAxis();
        return halfway / std::max(halfway.x(), 0.02);
    }

    /// The same for twice a component of `swing`, as long as the twist stands still.
    btVector3 ComponentGradient(int axis) const { return Unit(axis) * cosine + swing.cross(Unit(axis)); }

    /// The same for `SwingAngle`.
    btVector3 AngleGradient(int axis) const {
        const double norm = std::max(cosine * cosine + swing[axis] * swing[axis], 0.01);
        return (ComponentGradient(axis) * cosine + swing * swing[axis]) / norm;
    }

    double twist = 0.0;
    double cosine;    ///< The swing's quaternion: its real part...
    btVector3 swing;  ///< ...and the rest.
};

}  // namespace

void Constraint::AddLinearRows(const JointSettings& settings, const btTransform& moving, const btTransform& base) {
    // Both bodies are pushed at A's pivot, which is exact for axes that turn with B.
    const btVector3 armA = moving.getOrigin() - m_rbA.getCenterOfMassPosition();
    const btVector3 armB = moving.getOrigin() - m_rbB.getCenterOfMassPosition();
    const auto along = [&](const btVector3& direction, double position, int index) {
        return Freedom{direction, armA.cross(direction), direction.cross(armB), position, index};
    };

    const btVector3 offset = base.invXform(moving.getOrigin());
    const std::array motions{settings.xMotion, settings.yMotion, settings.zMotion};
    const std::array drives{&settings.xDrive, &settings.yDrive, &settings.zDrive};
    const double limit = std::max(settings.linearLimit.limit, 0.0f);
    const double bounce = settings.linearLimit.bounciness;
    const bool isRadial = std::ranges::count(motions, JointMotion::Limited) > 1 && limit >= shortestRadius;
    btVector3 radial = zero;

    for (int axis = 0; axis < 3; ++axis) {
        const Freedom freedom = along(base.getBasis().getColumn(axis), offset[axis], axis);
        if (motions[axis] == JointMotion::Locked) {
            AddLock(freedom);
            continue;
        }
        AddDrive(freedom, *drives[axis], offset[axis] - settings.targetPosition[axis], settings.targetVelocity[axis]);
        if (motions[axis] == JointMotion::Limited && isRadial) {
            radial += freedom.linear * offset[axis];
        } else if (motions[axis] == JointMotion::Limited) {
            AddLimits(freedom, {-limit, limit, bounce, bounce}, settings.linearLimitSpring);
        }
    }
    if (const double radius = radial.length(); radius > 1e-9) {
        AddStop(along(radial / radius, radius, 6), Role::High, limit, bounce, settings.linearLimitSpring);
    }
}

void Constraint::AddAngularRows(const JointSettings& settings, const btTransform& moving, const btTransform& base) {
    const auto about = [&](const btVector3& gradient, double position, int axis) {
        const btVector3 direction = base.getBasis() * gradient;
        return Freedom{zero, direction, -direction, position, 3 + axis};
    };

    btQuaternion relative;
    base.getBasis().transposeTimes(moving.getBasis()).getRotation(relative);
    const btQuaternion targetRotation = ToBullet(settings.targetRotation);
    const TwistAndSwing turn(relative);
    const TwistAndSwing target(targetRotation);
    const std::array motions{settings.angularXMotion, settings.angularYMotion, settings.angularZMotion};
    const bool isSlerp = settings.rotationDriveMode == RotationDriveMode::Slerp;

    if (isSlerp) {
        const btQuaternion error = relative * targetRotation.inverse();
        const btVector3 turnBack = error.getAxis() * btNormalizeAngle(error.getAngle());
        for (int axis = 0; axis < 3; ++axis) {
            if (motions[axis] != JointMotion::Locked) {
                AddDrive(about(Unit(axis), 0.0, axis), settings.slerpDrive, turnBack[axis],
                         settings.targetAngularVelocity[axis]);
            }
        }
    }

    const btVector3 twistGradient = turn.TwistGradient();
    const bool canTwist = motions[0] != JointMotion::Locked;
    if (canTwist) {
        AddTwistRows(settings, about(twistGradient, turn.twist, 0), target.twist);
    } else {
        AddLock(about(twistGradient * turn.cosine, turn.twist * turn.cosine, 0));
    }

    // Under a locked twist the plain gradients stay square to each other at any swing, which the solver likes.
    const auto lessTwist = [&](const btVector3& gradient) {
        return canTwist ? gradient - twistGradient * gradient.dot(turn.SwungAxis()) : gradient;
    };
    for (const int axis : {1, 2}) {
        if (motions[axis] == JointMotion::Locked) {
            AddLock(about(lessTwist(turn.ComponentGradient(axis)), 2.0 * turn.swing[axis], axis));
            continue;
        }
        const Freedom swing = about(lessTwist(turn.AngleGradient(axis)), turn.SwingAngle(axis), axis);
        if (!isSlerp) {
            AddDrive(swing, settings.angularYZDrive, btNormalizeAngle(swing.position - target.SwingAngle(axis)),
                     settings.targetAngularVelocity[axis]);
        }
        if (motions[axis] == JointMotion::Limited) {
            const JointLimit& limit = axis == 1 ? settings.angularYLimit : settings.angularZLimit;
            AddLimits(swing, {-Radians(limit.limit), Radians(limit.limit), limit.bounciness, limit.bounciness},
                      settings.angularYZLimitSpring);
        }
    }
}

void Constraint::AddTwistRows(const JointSettings& settings, Freedom twist, double target) {
    if (settings.rotationDriveMode == RotationDriveMode::XAndYZ) {
        const double error = btNormalizeAngle(twist.position - target - slip);
        const double mostError = std::abs(Radians(settings.angularXSlip));
        const double heldError = std::clamp(error, -mostError, mostError);
        slip = btNormalizeAngle(slip + error - heldError);
        AddDrive(twist, settings.angularXDrive, heldError, settings.targetAngularVelocity.x);
    }
    if (settings.angularXMotion == JointMotion::Limited) {
        const Range range{Radians(settings.lowAngularXLimit.limit), Radians(settings.highAngularXLimit.limit),
                          settings.lowAngularXLimit.bounciness, settings.highAngularXLimit.bounciness};
        // The angle wraps opposite the middle of the range, as far from both stops as can be.
        const double middle = (range.low + range.high) * 0.5;
        twist.position = middle + btNormalizeAngle(twist.position - middle);
        AddLimits(twist, range, settings.angularXLimitSpring);
    }
}

}  // namespace Engine::Dynamics
