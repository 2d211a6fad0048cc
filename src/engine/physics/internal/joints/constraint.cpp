// The rows that locks, limits and drives come down to, whatever the axis.

#include "engine/physics/internal/joints/constraint.h"

#include <algorithm>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/internal/tuning.h"

namespace Engine::Dynamics {
namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();
/// A limit further off than this cannot be reached within a sub-step, and needs no row. Metres and radians.
constexpr double linearLookAhead = 0.15;
constexpr double angularLookAhead = 0.3;
/// A joint carries little more than what breaks it, so a sapling does not stop a truck dead before it snaps.
constexpr double overload = 1.05;
constexpr double fastestLinearCorrection = 4.0;
constexpr double fastestAngularCorrection = 8.0;

/// Springs are implicit: their force is that at the end of the sub-step, so none is too stiff.
double Resistance(double spring, double damper) {
    // The spring is taken where the sub-step will end: spring * (error + subStep * v) + damper *
    // v. Gathering the terms in v leaves this factor.
    return subStep * spring + damper;
}

/// The speed that takes out an error. It is capped, so that a joint made across a gap draws shut and throws nothing.
double Correction(const Constraint::Freedom& freedom, double error) {
    const double fastest = freedom.IsAngular() ? fastestAngularCorrection : fastestLinearCorrection;
    return std::clamp(-error * errorReduction / subStep, -fastest, fastest);
}

}  // namespace

// Has to run before the solver calls `getInfo1` and `getInfo2`, which only read the rows stored
// here. `strength` is set ahead of the Add calls because `AddRow` caps impulses by it.
void Constraint::BuildRows(const JointSettings& settings, const btTransform& moving, const btTransform& base,
                           const Strength& breaksAt) {
    // The impulses are saved by slot while `rowCount` still spans the old rows, since a row's
    // place in the array shifts as others come and go. A slot that had no row starts from 0.
    lastImpulses.fill(0.0);
    for (const Row& row : Rows()) {
        lastImpulses[row.slot] = row.impulse;
    }
    rowCount = 0;
    strength = breaksAt;
    AddAngularRows(settings, moving, base);
    AddLinearRows(settings, moving, base);
}

std::pair<btVector3, btVector3> Constraint::TotalImpulses() {
    btVector3 linear = zero;
    btVector3 angular = zero;
    for (const Row& row : Rows()) {
        if (row.freedom.IsAngular()) {
            // The torque that linear rows cause through their lever arms is left out, which is
            // what puts this sum about the pivot.
            angular += row.freedom.angularA * row.impulse;
        } else {
            linear += row.freedom.linear * row.impulse;
        }
    }
    return {linear, angular};
}

void Constraint::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = static_cast<int>(rowCount);
    info->nub = 0;
}

void Constraint::getInfo2(btConstraintInfo2* info) {
    int offset = 0;
    for (const Row& row : Rows()) {
        for (int axis = 0; axis < 3; ++axis) {
            info->m_J1linearAxis[offset + axis] = row.freedom.linear[axis];
            // B gets the opposite linear direction, but `angularB` already carries its own sign.
            info->m_J2linearAxis[offset + axis] = -row.freedom.linear[axis];
            info->m_J1angularAxis[offset + axis] = row.freedom.angularA[axis];
            info->m_J2angularAxis[offset + axis] = row.freedom.angularB[axis];
        }
        info->m_constraintError[offset] = row.speed;
        info->m_lowerLimit[offset] = row.leastImpulse;
        info->m_upperLimit[offset] = row.mostImpulse;
        offset += info->rowskip;
    }
}

void Constraint::AddLock(const Freedom& freedom) {
    AddRow(freedom, Role::Low, Correction(freedom, freedom.position), 0.0, -unbounded, unbounded);
}

void Constraint::AddDrive(const Freedom& freedom, const JointDrive& drive, double error, double targetSpeed) {
    const double resistance = Resistance(drive.positionSpring, drive.positionDamper);
    const double most = drive.maximumForce * subStep;
    if (resistance > 0.0 && most > 0.0) {
        // At this speed the spring and damper cancel out; short of it, the force grows by
        // `resistance` per unit of speed. With no spring, a damper of 10 and a target of 2, it is
        // 10 * 2 / 10 = 2.
        const double speed = (drive.positionDamper * targetSpeed - drive.positionSpring * error) / resistance;
        AddRow(freedom, Role::Drive, speed, 1.0 / (subStep * resistance), -most, most);
    }
}

void Constraint::AddLimits(const Freedom& freedom, const Range& range, const JointLimitSpring& spring) {
    if (range.low < range.high) {
        AddStop(freedom, Role::Low, range.low, range.lowBounce, spring);
        AddStop(freedom, Role::High, range.high, range.highBounce, spring);
        return;
    }
    // The range has no width or is reversed, so its middle is held, without bounce. Stops both at
    // 0.3 and a position of 0.5 leave an error of 0.2.
    Freedom pinned = freedom;
    pinned.position -= (range.low + range.high) * 0.5;
    if (spring.spring > 0.0f) {
        const double resistance = Resistance(spring.spring, spring.damper);
        AddRow(pinned, Role::Low, -spring.spring * pinned.position / resistance, 1.0 / (subStep * resistance),
               -unbounded, unbounded);
    } else {
        AddLock(pinned);
    }
}

void Constraint::AddStop(const Freedom& freedom, Role side, double place, double bounce,
                         const JointLimitSpring& spring) {
    const double inwards = side == Role::Low ? 1.0 : -1.0;
    // Room left before the stop, negative once past it. A high stop at 0.5 with a position of 0.45
    // gives (0.45 - 0.5) * -1 = 0.05.
    const double gap = (freedom.position - place) * inwards;
    if (gap > (freedom.IsAngular() ? angularLookAhead : linearLookAhead)) {
        return;
    }

    const bool isSoft = spring.spring > 0.0f;
    const double resistance = Resistance(spring.spring, spring.damper);
    double speed = -gap / subStep;  // Short of the stop, the gap may just close.
    if (gap < 0.0) {
        speed = isSoft ? -gap * spring.spring / resistance : Correction(freedom, gap);
    }
    if (bounce > 0.0 && !isSoft) {
        // Bounces only if the stop would be passed within this sub-step. Closing at 2 with a
        // bounce of 0.5 asks for at least 1 back.
        if (const double closing = -SpeedAlong(freedom) * inwards; closing * subStep > gap) {
            speed = std::max(speed, closing * bounce);
        }
    }
    AddRow(freedom, side, speed * inwards, isSoft ? 1.0 / (subStep * resistance) : 0.0,
           side == Role::Low ? 0.0 : -unbounded, side == Role::Low ? unbounded : 0.0);
}

void Constraint::AddRow(const Freedom& freedom, Role role, double speed, double softness, double least, double most) {
    // `Link::RecordSolution` breaks a joint only above its strength, so a single row must be able
    // to exceed it. The added 1 allows that even at strength 0; a strength of 100 gives 106 *
    // subStep.
    const double bearable = ((freedom.IsAngular() ? strength.torque : strength.force) * overload + 1.0) * subStep;
    // Index 4 on its high side has slot 4 * 3 + 2 = 14, and the radius 6 * 3 + 2 = 20, the last
    // one. No slot is filled twice in one build, so `rows` has room for them all.
    const int slot = freedom.index * 3 + static_cast<int>(role);
    rows[rowCount++] = {
        freedom, speed, softness, std::max(least, -bearable), std::min(most, bearable), lastImpulses[slot], slot};
}

double Constraint::SpeedAlong(const Freedom& freedom) const {
    return freedom.linear.dot(m_rbA.getLinearVelocity() - m_rbB.getLinearVelocity()) +
           freedom.angularA.dot(m_rbA.getAngularVelocity()) + freedom.angularB.dot(m_rbB.getAngularVelocity());
}

}  // namespace Engine::Dynamics
