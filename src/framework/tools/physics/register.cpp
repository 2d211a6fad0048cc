/*
 * Registers the physics components in two groups, body tools and then receivers.
 */
#include "framework/tools/physics/register.h"

#include "engine/scene/registry.h"
#include "framework/tools/physics/body_tools.h"
#include "framework/tools/physics/receivers.h"

namespace Korvane::Tools::Physics {

void RegisterPhysicsTools() {
    Engine::RegisterTypes<CenterOfMass, CenterOfMassScalable, IgnoreCollision, MaxDepenetrationVelocity,
                          TransformClone>();
    // The shared bases CollisionReceiver, TriggerReceiver and Trigger2Receiver are left out, since
    // they override no physics callback and would raise nothing.
    Engine::RegisterTypes<CollisionEnterReceiver, CollisionStayReceiver, CollisionExitReceiver, TriggerEnterReceiver,
                          TriggerStayReceiver, TriggerExitReceiver, Trigger2EnterReceiver, Trigger2StayReceiver,
                          Trigger2ExitReceiver, JointBreakReceiver>();
}

}  // namespace Korvane::Tools::Physics
