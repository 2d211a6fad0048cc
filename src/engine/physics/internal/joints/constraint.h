// A six-axis joint for Bullet's solver: one row for each locked axis, near limit and drive. Bullet's own six-axis
// joints soften springs by themselves, creep on slopes and have no radial limit.
#pragma once

#include <array>
#include <span>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/physics/internal/convert.h"
#include "engine/physics/joint_settings.h"

namespace Engine::Dynamics {

/// Body A moves relative to body B.
class Constraint : public btTypedConstraint {
public:
    /// One way for the bodies to move against each other, and how far they have gone in it.
    struct Freedom {
        btVector3 linear;  ///< On A; the opposite acts on B.
        btVector3 angularA;
        btVector3 angularB;
        double position;
        int index;  ///< 0..2 are the linear axes, 3..5 the angular ones, 6 is the radius.

        bool IsAngular() const { return index >= 3 && index < 6; }
    };

    struct Row {
        Freedom freedom;
        double speed;     ///< What the solver aims for.
        double softness;  ///< By how much it may fall short, for each unit of impulse.
        double leastImpulse;
        double mostImpulse;
        double impulse;  ///< Before the solver runs: the last sub-step's.
        int slot;        ///< What identifies it from one sub-step to the next.
    };

    struct Strength {
        double force;
        double torque;
    };

    Constraint(btRigidBody& moving, btRigidBody& base) : btTypedConstraint(D6_CONSTRAINT_TYPE, moving, base) {}

    /// The frames are in world space.
    void BuildRows(const JointSettings& settings, const btTransform& moving, const btTransform& base,
                   const Strength& breaksAt);
    std::span<Row> Rows() { return {rows.data(), rowCount}; }
    /// The linear one on A, and the angular one about the pivot.
    std::pair<btVector3, btVector3> TotalImpulses();
    void ForgetSlip() { slip = 0.0; }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0; }

private:
    enum class Role { Drive, Low, High };
    static constexpr size_t slotCount = 7 * 3;

    struct Range {
        double low;
        double high;
        double lowBounce;
        double highBounce;
    };

    void AddLinearRows(const JointSettings& settings, const btTransform& moving, const btTransform& base);
    void AddAngularRows(const JointSettings& settings, const btTransform& moving, const btTransform& base);
    void AddTwistRows(const JointSettings& settings, Freedom twist, double target);

    void AddLock(const Freedom& freedom);
    void AddDrive(const Freedom& freedom, const JointDrive& drive, double error, double targetSpeed);
    void AddLimits(const Freedom& freedom, const Range& range, const JointLimitSpring& spring);
    void AddStop(const Freedom& freedom, Role side, double place, double bounce, const JointLimitSpring& spring);
    void AddRow(const Freedom& freedom, Role role, double speed, double softness, double least, double most);
    double SpeedAlong(const Freedom& freedom) const;

    std::array<Row, slotCount> rows;
    size_t rowCount = 0;
    std::array<double, slotCount> lastImpulses{};
    Strength strength{};
    double slip = 0.0;  ///< Radians by which the twist target has been dragged.
};

}  // namespace Engine::Dynamics
