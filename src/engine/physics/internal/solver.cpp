/*
 * Runs Bullet's sequential solver on one sub-step's problem, stepping in between Bullet's row
 * setup and its iterations. There each joint row is softened and then started from a share of the
 * impulse it last ended with; after the iterations the new impulses are copied back into the
 * joints' own rows for the next sub-step. Contacts are warm-started by Bullet itself, through the
 * options.
 */
#include "engine/physics/internal/solver.h"

#include <algorithm>

#include "engine/physics/internal/joints/constraint.h"
#include "engine/physics/internal/tuning.h"

namespace Engine::Dynamics {
namespace {

/// Bullet's own softness leaves the diagonal as it was, which makes a spring depend on the masses at its ends.
void Soften(btSolverConstraint& row, double softness) {
    // Adds the softness to the diagonal, whose inverse Bullet stores, and rescales the right side,
    // which already contains that inverse. With an inverse of 2 and a softness of 0.5, share is
    // 0.5, the inverse becomes 1 and m_cfm 0.5. Zero softness leaves the row rigid.
    const double share = 1.0 / (1.0 + softness * row.m_jacDiagABInv);
    row.m_jacDiagABInv *= share;
    row.m_rhs *= share;
    row.m_cfm = softness * row.m_jacDiagABInv;
}

}  // namespace

Solver::Solver() {
    options.m_timeStep = subStep;
    options.m_erp = options.m_erp2 = errorReduction;
    options.m_splitImpulse = false;
    options.m_warmstartingFactor = warmStart;
    options.m_solverMode =
        SOLVER_USE_WARMSTARTING | SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
}

void Solver::Solve(Problem& problem) {
    options.m_numIterations = problem.iterations;
    solveGroup(problem.bodies.data(), static_cast<int>(problem.bodies.size()), problem.manifolds.data(),
               static_cast<int>(problem.manifolds.size()), problem.constraints.data(),
               static_cast<int>(problem.constraints.size()), options, nullptr, nullptr);
}

/// Bullet lays out the rows joint by joint, each joint's in the order given.
template <class Visitor>
void Solver::VisitJointRows(btTypedConstraint** constraints, int count, const Visitor& visit) {
    // The index runs on across joints, so Rows() must match the row count Bullet was given: joints
    // with 3 and 2 rows take entries 0 to 2 and 3 to 4.
    int next = 0;
    for (btTypedConstraint* constraint : std::span(constraints, count)) {
        for (Constraint::Row& row : static_cast<Constraint*>(constraint)->Rows()) {
            visit(row, m_tmpSolverNonContactConstraintPool[next++]);
        }
    }
}

btScalar Solver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int bodyCount,
                                                   btPersistentManifold** manifolds, int manifoldCount,
                                                   btTypedConstraint** constraints, int constraintCount,
                                                   const btContactSolverInfo& info, btIDebugDraw* drawer) {
    VisitJointRows(constraints, constraintCount, [&](const Constraint::Row& ours, btSolverConstraint& row) {
        Soften(row, ours.softness);
        WarmStart(row, ours.impulse);
    });
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
        bodies, bodyCount, manifolds, manifoldCount, constraints, constraintCount, info, drawer);
    VisitJointRows(constraints, constraintCount,
                   [](Constraint::Row& ours, const btSolverConstraint& row) { ours.impulse = row.m_appliedImpulse; });
    return result;
}

void Solver::WarmStart(btSolverConstraint& row, double lastImpulse) {
    // The limits may have changed since: 10 gives 8.5, but an upper limit of 6 cuts that to 6.
    const double impulse = std::clamp(lastImpulse * warmStart, row.m_lowerLimit, row.m_upperLimit);
    row.m_appliedImpulse = impulse;
    btSolverBody& first = m_tmpSolverBodyPool[row.m_solverBodyIdA];
    btSolverBody& second = m_tmpSolverBodyPool[row.m_solverBodyIdB];
    // The impulse is applied as well as recorded, since the iterations take m_appliedImpulse as
    // already present in the velocities.
    first.internalApplyImpulse(row.m_contactNormal1 * first.internalGetInvMass(), row.m_angularComponentA, impulse);
    second.internalApplyImpulse(row.m_contactNormal2 * second.internalGetInvMass(), row.m_angularComponentB, impulse);
}

}  // namespace Engine::Dynamics
