// The root of every plant template: what a pooled physical copy of a plant needs in order to be reset and reused.
#pragma once

#include <map>

#include "engine/physics/configurable_joint.h"
#include "engine/scene/prelude.h"
#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

/// One jointed piece of a plant as the template has it, so that a copy that bent or snapped can be put back.
struct JointState {
    JointState() = default;
    explicit JointState(Engine::ConfigurableJoint& joint);

    Engine::RigidBody& Body() const { return *body; }
    bool IsBreakable() const { return std::isfinite(breakForce) || std::isfinite(breakTorque); }
    /// A broken joint is replaced by a copy that no longer breaks.
    bool IsBroken() const { return joint->BreakForce() != breakForce || joint->BreakTorque() != breakTorque; }

    /// Back to the template's settings, with the forces scaled for a plant of `scale`.
    void Restore(float scale);
    /// The piece then hangs from its pivot, heavily damped.
    void Break();
    void Dispose();

    Engine::Ref<Engine::ConfigurableJoint> joint;
    Engine::JointMotion angularZMotion{}, angularYMotion{}, angularXMotion{};
    Engine::JointMotion zMotion{}, yMotion{}, xMotion{};
    Engine::JointDrive slerpDrive, angularYZDrive, angularXDrive, xDrive, yDrive, zDrive;
    float breakForce = Engine::infinity;
    float breakTorque = Engine::infinity;
    Engine::Ref<Engine::RigidBody> body;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    Engine::Ref<Engine::Object> transform;
    Vec3 localPosition;
    Quat localRotation;
};

/// A tree is held to the world where it stands until its trunk is twisted hard enough.
struct AttachToGroundState {
    Engine::RigidBody& Body() const { return *body; }
    bool IsBroken() const { return !joint; }

    void Restore(float scale);
    void Dispose();

    Engine::Ref<Engine::RigidBody> body;
    Engine::Ref<Engine::FixedJoint> joint;
    float breakTorque = Engine::infinity;  ///< N·m, for a plant of scale 1.
};

struct BreakState {
    int breakableCount = 0;  ///< -1 for a plant that has nothing to break.
    int brokenCount = 0;
};

struct CollisionLayerState {
    void Dispose() { layerTarget = nullptr; }

    Engine::Ref<Engine::Object> layerTarget;
    int initialLayer = 0;
};

class PlantPhysicsComponent final : public Engine::Component {
public:
    static constexpr std::string_view brokenLayerName = "TerrainPlantBroken";

    static void Describe(Engine::Type<PlantPhysicsComponent>& type);

    /// How much stronger the drives, the joints and the bodies of a plant of that scale are than the template's.
    static float ForceScale(float scale);
    static float BreakForceScale(float scale);
    static float MassScale(float scale);

    /// Parks the copy: it lets go of the ground, its colliders take their layers back, and it is deactivated.
    void Sleep();
    /// Puts every piece back as in the template, for a plant of the root's scale, and activates the copy.
    void WakeUp();

    /// False while a winch holds it or any piece, the root included, still turns.
    bool CanSleep() const;
    bool IsBroken() const { return breakState.brokenCount == breakState.breakableCount; }
    /// A broken plant that is not a fallen tree is gone for good.
    bool NeedDestroyBroked() const { return !attachToGround || !changeLayerAfterBroken; }
    /// A tree that has come off the ground stands elsewhere now.
    bool IsTransformChanged() const { return attachToGroundState && attachToGroundState->IsBroken(); }

    /// Bound in the templates to the break events of the jointed pieces, which give the piece's object.
    void OnBreak(Engine::Object& jointTransform);
    void OnBreakAttachToGround(Engine::Object& jointTransform);

    void CreateWinchSocket();

    Engine::RigidBody* Body() const { return body.Get(); }
    const BreakState& Breaks() const { return breakState; }
    const std::map<const Engine::Object*, JointState>& JointsStates() const { return jointsStates; }
    const std::optional<AttachToGroundState>& GroundState() const { return attachToGroundState; }

    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void SetLayersToBroken();

    // The template's settings
    bool changeLayerAfterBroken = false;
    bool attachToGround = false;
    float attachToGroundBreakTorque = Engine::infinity;  ///< N·m.
    bool hasWinchSocket = false;
    Vec3 winchSocketPosition;  ///< On the socket's body, in its space.
    Engine::Ref<Engine::RigidBody> winchSocketRigidbody;

    Engine::Ref<Engine::RigidBody> body;
    std::map<const Engine::Object*, JointState> jointsStates;  ///< By the object of each joint.
    std::vector<Engine::Ref<Engine::RigidBody>> bodies;
    std::optional<AttachToGroundState> attachToGroundState;
    BreakState breakState;
    std::vector<CollisionLayerState> collisionLayerStates;
    int brokenLayerIndex = -1;
};

/// Tells whoever counts felled trees that one has come off the ground.
class TreeBreakHandler final : public Engine::Component {
public:
    static void Describe(Engine::Type<TreeBreakHandler>& type) { type.Method("OnBreak", &TreeBreakHandler::OnBreak); }

    static Engine::Event<>& OnGroundJointBreak();

    void OnBreak();
};

/// Tells whoever counts broken props of one kind that one has broken. A prop binds its joint's break to `OnBreak`.
template <class Prop>
class PropBreakHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<Prop>& type) { type.Method("OnBreak", &PropBreakHandler::OnBreak); }

    static Engine::Event<>& OnBroken() {
        struct Handlers {
            Engine::Event<> event;
        };
        return Engine::PerRun<Handlers>().event;
    }

    void OnBreak() { OnBroken().Raise(); }
};

class MushroomBreakHandler final : public PropBreakHandler<MushroomBreakHandler> {};
class PumpkinBreakHandler final : public PropBreakHandler<PumpkinBreakHandler> {};

}  // namespace Korvane::GameTerrain
