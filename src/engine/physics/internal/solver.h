// Bullet's sequential solver, taught to treat joint rows as true springs and to start them from their last impulse.
#pragma once

#include <vector>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace Engine::Dynamics {

/// What one sub-step has to solve.
struct Problem {
    std::vector<btCollisionObject*> bodies;
    std::vector<btPersistentManifold*> manifolds;
    std::vector<btTypedConstraint*> constraints;  ///< All are our `Constraint`.
    int iterations = 0;
};

class Solver : private btSequentialImpulseConstraintSolver {
public:
    Solver();

    /// Changes the velocities of the bodies, and leaves the impulses in the contact points and the rows.
    void Solve(Problem& problem);

private:
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int bodyCount,
                                               btPersistentManifold** manifolds, int manifoldCount,
                                               btTypedConstraint** constraints, int constraintCount,
                                               const btContactSolverInfo& info, btIDebugDraw* drawer) override;

    template <class Visitor>
    void VisitJointRows(btTypedConstraint** constraints, int count, const Visitor& visit);
    void WarmStart(btSolverConstraint& row, double lastImpulse);

    btContactSolverInfo options;
};

}  // namespace Engine::Dynamics
