/*
 * Records each jointed piece of a plant copy once, then breaks, parks and resets the copy from
 * that record. `OnWake` gathers the joints, bodies and collider layers, so it has to run before
 * `WakeUp`, which writes the stored values back, scaled by the root's y scale, and then activates
 * the object. While the copy is active, the break callbacks count into `breakState`, turn gravity
 * on for what came loose and switch the collider layers. `Sleep` undoes the count, the ground
 * joint and the layers, and leaves poses and joint settings to the next `WakeUp`.
 */
#include "terrain/plants/plant_physics_component.h"

#include "engine/physics/collider.h"
#include "framework/tools/physics/joint_tools.h"
#include "terrain/ports.h"

namespace Korvane::GameTerrain {
namespace {

/// What a snapped piece of a plant sinks through: drag as a rate a second.
constexpr float brokenDrag = 20.0f;
/// rad²/s²: below it on every piece a copy may be parked.
constexpr float restingAngularSpeedSqr = 0.01f;

// Multiplies the stored template drive, not the live one, so scales do not pile up over reuse: a
// spring of 100 woken at factor 2.4 and then at 1 goes to 240 and back to 100.
void Scale(Engine::JointDrive& drive, const Engine::JointDrive& stored, float factor) {
    drive.positionSpring = stored.positionSpring * factor;
    drive.positionDamper = stored.positionDamper * factor;
    drive.maximumForce = stored.maximumForce * factor;
}

void Still(Engine::RigidBody& body) {
    body.SetVelocity({});
    body.SetAngularVelocity({});
    body.SetUseGravity(false);
}

}  // namespace

// Has to be taken before the first `Restore` or `Break`, while the joint still holds the
// template's values. The joint's object needs a rigid body, which is dereferenced below; `OnWake`
// skips joints without one.
JointState::JointState(Engine::ConfigurableJoint& joint)
    : joint(&joint),
      angularZMotion(joint.Settings().angularZMotion),
      angularYMotion(joint.Settings().angularYMotion),
      angularXMotion(joint.Settings().angularXMotion),
      zMotion(joint.Settings().zMotion),
      yMotion(joint.Settings().yMotion),
      xMotion(joint.Settings().xMotion),
      slerpDrive(joint.Settings().slerpDrive),
      angularYZDrive(joint.Settings().angularYZDrive),
      angularXDrive(joint.Settings().angularXDrive),
      xDrive(joint.Settings().xDrive),
      yDrive(joint.Settings().yDrive),
      zDrive(joint.Settings().zDrive),
      breakForce(joint.BreakForce()),
      breakTorque(joint.BreakTorque()),
      body(joint.Owner().Get<Engine::RigidBody>()),
      transform(&joint.Owner()),
      localPosition(joint.Owner().LocalPosition()),
      localRotation(joint.Owner().LocalRotation()) {
    mass = body->Mass();
    drag = body->Drag();
    angularDrag = body->AngularDrag();
}

// Writes through `joint`, which after a break is the hinge made by `Break`, so what the hinge
// loosened has to be written back here. An infinite break force stays infinite at any scale.
void JointState::Restore(float scale) {
    transform->SetLocalPose(localPosition, localRotation);
    const float forceScale = PlantPhysicsComponent::ForceScale(scale);
    Engine::JointSettings& settings = joint->Edit();
    settings.angularZMotion = angularZMotion;
    settings.angularYMotion = angularYMotion;
    settings.angularXMotion = angularXMotion;
    settings.zMotion = zMotion;
    settings.yMotion = yMotion;
    settings.xMotion = xMotion;
    Scale(settings.slerpDrive, slerpDrive, forceScale);
    Scale(settings.angularYZDrive, angularYZDrive, forceScale);
    Scale(settings.angularXDrive, angularXDrive, forceScale);
    Scale(settings.xDrive, xDrive, forceScale);
    Scale(settings.yDrive, yDrive, forceScale);
    Scale(settings.zDrive, zDrive, forceScale);
    body->SetDrag(drag);
    body->SetAngularDrag(angularDrag);
    Still(*body);
    body->SetMass(mass * PlantPhysicsComponent::MassScale(scale));
    joint->SetBreakForce(breakForce * PlantPhysicsComponent::BreakForceScale(scale));
    joint->SetBreakTorque(breakTorque * PlantPhysicsComponent::BreakForceScale(scale));
    // Setting the connected body again makes the joint take its rest pose anew, where the piece now stands.
    Engine::RigidBody* connected = joint->ConnectedBody();
    joint->SetConnectedBody(nullptr);
    joint->SetConnectedBody(connected);
}

void JointState::Break() {
    body->SetDrag(brokenDrag);
    body->SetAngularDrag(brokenDrag);
    body->SetUseGravity(true);
    // The breaking joint is about to go; its copy lets the piece swing about the same pivot.
    Engine::ConfigurableJoint& hinge = Tools::Physics::JointTools::Clone(*joint);
    // Only the angular motion is freed and the drives emptied; the linear motions stay as copied,
    // so the piece keeps to its pivot. Infinite limits keep the hinge from breaking a second time.
    Engine::JointSettings& settings = hinge.Edit();
    settings.SetAngularMotion(Engine::JointMotion::Free);
    settings.slerpDrive = settings.angularYZDrive = settings.angularXDrive = {};
    settings.xDrive = settings.yDrive = settings.zDrive = {};
    hinge.SetBreakForce(Engine::infinity);
    hinge.SetBreakTorque(Engine::infinity);
    joint = &hinge;
}

void JointState::Dispose() {
    joint = nullptr;
    body = nullptr;
    transform = nullptr;
}

void AttachToGroundState::Restore(float scale) {
    // A new joint is added on each call, so a `Sleep` must lie between two calls to `WakeUp`, or
    // the body would carry two. At scale 1.5 a torque limit of 1000 N·m becomes 2000.
    auto& holder = body->Owner().Add<Engine::FixedJoint>();
    holder.SetBreakTorque(breakTorque * PlantPhysicsComponent::BreakForceScale(scale));
    joint = &holder;
    Still(*body);
}

void AttachToGroundState::Dispose() {
    body = nullptr;
    joint = nullptr;
}

void PlantPhysicsComponent::Describe(Engine::Type<PlantPhysicsComponent>& type) {
    type.Field("changeLayerAfterBroken", &PlantPhysicsComponent::changeLayerAfterBroken)
        .Field("attachToGround", &PlantPhysicsComponent::attachToGround)
        .Field("attachToGroundBreakTorque", &PlantPhysicsComponent::attachToGroundBreakTorque)
        .Field("hasWinchSocket", &PlantPhysicsComponent::hasWinchSocket)
        .Field("winchSocketPosition", &PlantPhysicsComponent::winchSocketPosition)
        .Field("winchSocketRigidbody", &PlantPhysicsComponent::winchSocketRigidbody)
        .Method("OnBreak", &PlantPhysicsComponent::OnBreak)
        .Method("OnBreakAttachToGround", &PlantPhysicsComponent::OnBreakAttachToGround);
}

float PlantPhysicsComponent::ForceScale(float scale) {
    return scale < 1.0f ? 1.0f / ((1.0f - scale) * 4.6f + 1.0f) : (scale - 1.0f) * 2.8f + 1.0f;
}

float PlantPhysicsComponent::BreakForceScale(float scale) {
    return scale < 1.0f ? 1.0f / ((1.0f - scale) * 2.0f + 1.0f) : (scale - 1.0f) * 2.0f + 1.0f;
}

float PlantPhysicsComponent::MassScale(float /*scale*/) {
    return 1.0f;
}

void PlantPhysicsComponent::OnWake() {
    body = Owner().Get<Engine::RigidBody>();
    for (Engine::ConfigurableJoint* joint :
         Owner().GetAllInChildren<Engine::ConfigurableJoint>(Engine::Search::WithInactive)) {
        // A piece without a body or with a kinematic one is left out of the record: it is not
        // reset, not counted as breakable and not waited for in `CanSleep`.
        const auto* own = joint->Owner().Get<Engine::RigidBody>();
        if (!own || own->IsKinematic()) {
            continue;
        }
        const JointState& state = jointsStates.try_emplace(&joint->Owner(), *joint).first->second;
        bodies.emplace_back(&state.Body());
        breakState.breakableCount += state.IsBreakable() ? 1 : 0;
    }
    if (attachToGround) {
        attachToGroundState = AttachToGroundState{.body = body, .breakTorque = attachToGroundBreakTorque};
        breakState.breakableCount = 1;
    } else if (breakState.breakableCount == 0) {
        // `brokenCount` starts at 0 and only grows until it is reset, so it never equals -1 and
        // `IsBroken` stays false.
        breakState.breakableCount = -1;
    }
    breakState.brokenCount = 0;
    brokenLayerIndex = Engine::Layer::Named(brokenLayerName).index;
    if (changeLayerAfterBroken) {
        const Engine::Layer plantLayer = Engine::Layer::Named("TerrainPlant");
        // Only objects on the plant layer are recorded, so colliders on other layers keep theirs
        // when the plant breaks.
        for (Engine::Collider* collider : Owner().GetAllInChildren<Engine::Collider>(Engine::Search::WithInactive)) {
            if (collider->Owner().GetLayer() == plantLayer) {
                collisionLayerStates.push_back({.layerTarget = &collider->Owner(), .initialLayer = plantLayer.index});
            }
        }
    }
}

void PlantPhysicsComponent::OnFirstFrame() {
    if (hasWinchSocket) {
        CreateWinchSocket();
    }
}

void PlantPhysicsComponent::CreateWinchSocket() {
    if (winchSocketRigidbody) {
        Ports::CreateWinchSocket(*winchSocketRigidbody, winchSocketPosition);
    }
}

void PlantPhysicsComponent::OnDestroy() {
    for (auto& [transform, state] : jointsStates) {
        state.Dispose();
    }
    jointsStates.clear();
    if (attachToGroundState) {
        attachToGroundState->Dispose();
    }
    for (CollisionLayerState& state : collisionLayerStates) {
        state.Dispose();
    }
    bodies.clear();
    body = nullptr;
}

// Ask `IsBroken` and `IsTransformChanged` before this call. Afterwards the count is 0 and the
// ground joint is null, so the first reads false and the second reads true for any plant with a
// ground state.
void PlantPhysicsComponent::Sleep() {
    breakState.brokenCount = 0;
    if (attachToGroundState) {
        if (Engine::FixedJoint* joint = attachToGroundState->joint.Get()) {
            joint->DestroyNow();
        }
        attachToGroundState->joint = nullptr;
        attachToGroundState->Body().SetUseGravity(false);
    }
    for (const CollisionLayerState& state : collisionLayerStates) {
        if (state.layerTarget) {
            state.layerTarget->SetLayer({state.initialLayer});
        }
    }
    Owner().SetActive(false);
}

void PlantPhysicsComponent::WakeUp() {
    const float scale = Owner().LocalScale().y;
    for (auto& [transform, state] : jointsStates) {
        state.Restore(scale);
    }
    if (attachToGroundState) {
        attachToGroundState->Restore(scale);
    }
    Owner().SetActive(true);
}

bool PlantPhysicsComponent::CanSleep() const {
    if (Ports::IsWinchConnectedTo(winchSocketRigidbody.Get())) {
        return false;
    }
    // A piece that is gone or kinematic counts as at rest. The limit is on the squared speed: 0.09
    // rad/s gives 0.0081 and rests, 0.12 rad/s gives 0.0144 and does not. Linear speed is not
    // looked at.
    const auto isResting = [](const Engine::RigidBody* piece) {
        return !piece || piece->IsKinematic() ||
               Engine::LengthSquared(piece->AngularVelocity()) < restingAngularSpeedSqr;
    };
    // The root counts too: a felled trunk still falls while a sprung crown swings through rest against it.
    return isResting(body.Get()) && std::ranges::all_of(bodies, [&](const Engine::Ref<Engine::RigidBody>& piece) {
               return isResting(piece.Get());
           });
}

void PlantPhysicsComponent::OnBreak(Engine::Object& jointTransform) {
    // Objects that `OnWake` did not record are ignored and not counted. A plant with two breakable
    // pieces and no ground joint is broken at the second call.
    const auto found = jointsStates.find(&jointTransform);
    if (found == jointsStates.end()) {
        return;
    }
    found->second.Break();
    ++breakState.brokenCount;
    SetLayersToBroken();
}

void PlantPhysicsComponent::OnBreakAttachToGround(Engine::Object& /*jointTransform*/) {
    if (!attachToGroundState) {
        return;
    }
    if (attachToGroundState->joint) {
        // The null joint is what marks the tree as off the ground; `Sleep` then finds nothing to
        // destroy.
        attachToGroundState->joint = nullptr;
        attachToGroundState->Body().SetUseGravity(true);
    }
    ++breakState.brokenCount;
    SetLayersToBroken();
}

void PlantPhysicsComponent::SetLayersToBroken() {
    for (const CollisionLayerState& state : collisionLayerStates) {
        if (state.layerTarget) {
            state.layerTarget->SetLayer({brokenLayerIndex});
        }
    }
}

Engine::Event<>& TreeBreakHandler::OnGroundJointBreak() {
    struct Handlers {
        Engine::Event<> event;
    };
    return Engine::PerRun<Handlers>().event;
}

void TreeBreakHandler::OnBreak() {
    if (OnGroundJointBreak().Count() > 0) {
        OnGroundJointBreak().Raise();
    }
}

}  // namespace Korvane::GameTerrain
