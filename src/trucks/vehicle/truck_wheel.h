// One wheel body: how it is driven, how it moves, and what it touched in the last physics step.
#pragma once

#include "engine/ecs/world.h"
#include "engine/physics/configurable_joint.h"
#include "terrain/bodies/wheel_components.h"
#include "terrain/substance/substance_data.h"
#include "trucks/vehicle/truck_collision.h"

namespace Korvane::Physics::Trucks {

/// Spin is in radians a second and speed in metres a second, both positive forwards. Vectors are in world space.
class TruckWheel final : public TruckCollisionBase, public Engine::EntitySource {
public:
    enum class TorqueType {
        None,
        Default,
        Full,  ///< Driven only with all-wheel drive.
    };

    static void Describe(Engine::Type<TruckWheel>& type);

    Engine::Collider& Collider() const { return *collider; }
    Engine::Object* Renderer() const { return renderer.Get(); }
    /// The body that takes the wheel's push.
    Engine::RigidBody& Parent() const { return *parent; }
    Engine::ConfigurableJoint& SteeringJoint() const { return *steeringJoint; }
    Engine::ConfigurableJoint& WheelJoint() const { return *wheelJoint; }
    Engine::RigidBody& Axle() const { return *Engine::Ref(steeringJoint->ConnectedBody()); }
    TorqueType Torque() const { return torqueType; }
    bool ConnectedToHandbrake() const { return connectedToHandbrake; }
    /// Degrees at full lock.
    float SteeringAngle() const { return steeringAngle; }
    /// The dynamic and the static friction that its material began with.
    const Engine::Vec2& InitialFriction() const { return initialFriction; }
    DynamicBody::WheelSize& Size() { return size; }
    DynamicBody::WheelFriction& Friction() { return friction; }
    float Radius() const { return size.radius; }
    float Width() const { return size.width; }
    bool IsRightSided() const { return size.isRight; }

    // Motion, as of `UpdatePhysics`

    /// Once a physics step, with fresh samples of mud and water.
    void UpdatePhysics();
    void UpdateRenderer();
    const Engine::Vec3& WheelOrg() const { return wheelOrg; }
    const Engine::Vec3& WheelDir() const { return wheelDir; }
    const Engine::Vec3& WheelAxle() const { return wheelAxle; }
    const Engine::Vec3& WheelSusp() const { return wheelSusp; }
    float WheelAngVel() const { return wheelAngVel; }
    float InstantAngVel() const { return instantAngVel; }
    float AngVelDamped() const { return angVelDamped; }
    float WheelLinVel() const { return wheelLinVel; }
    const Engine::Vec3& LinVelVector() const { return linVelVector; }
    GameTerrain::MudData& Mud() { return mud; }
    GameTerrain::WaterData& Water() { return water; }
    /// How muddy and how wet the tyre is, 0..1.
    float MudCoef() const { return mudCoef; }
    float WetCoef() const { return wetCoef; }

    // Contacts, since `Reset`

    void Reset() { contacts = {}; }
    bool IsOnGround() const { return isOnGround; }
    const Engine::Vec3& GroundNormal() const { return groundNormal; }
    int GetNumContactPoints(bool isIncludeStatic) const;
    int GetNumStaticContactPoints() const { return contacts.numStaticContactPoints; }
    /// These two need at least one contact.
    Engine::Vec3 GetAvgContactPos(bool isIncludeStatic) const;
    Engine::Vec3 GetAvgStaticContactPos() const;
    float GetContactPosSpan() const;
    float GetTotalImpulse() const { return contacts.totalImpulse; }

    // What its truck keeps on it

    bool BrakeEnabled() const { return wheelJoint->Settings().angularXDrive.positionSpring > 0.0f; }
    /// Holds the wheel at the angle that it has now.
    void SetBrakeEnabled(bool enabled);
    float CurrentTorqueRatio() const { return currentTorqueRatio; }
    void SetCurrentTorqueRatio(float value) { currentTorqueRatio = value; }
    float PrevAngVel() const { return prevAngVel; }
    void SetPrevAngVel(float value) { prevAngVel = value; }
    float DeltaAngVel() const { return deltaAngVel; }
    void SetDeltaAngVel(float value) { deltaAngVel = value; }
    float ContactCoef() const { return contactCoef; }
    void SetContactCoef(float value) { contactCoef = value; }
    /// Its share of the truck's kilograms.
    float PressureMass() const { return pressureMass; }
    void SetPressureMass(float value) { pressureMass = value; }

    Engine::Event<const StoredCollision&> OnStoredCollision;

private:
    struct Contacts {
        Engine::Vec3 groundContactNormal;
        Engine::Vec3 contactPointsMin{Engine::largestFloat};
        Engine::Vec3 contactPointsMax{Engine::lowestFloat};
        Engine::Vec3 dynamicContactPointsSumm;
        Engine::Vec3 staticContactPointsSumm;
        int numDynamicContactPoints = 0;
        int numStaticContactPoints = 0;
        float totalImpulse = 0.0f;
    };

    /// The last hit that counted. The next must be harder, by a margin that fades.
    struct LastCollision {
        float time = 0.0f;
        float velocity = 0.0f;
    };

    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override { OnStoredCollision.Clear(); }
    void AddToEntity(Engine::EntityWorld& world, Engine::Entity entity) override;
    void ProcessCollisionEnter(const Engine::Collision& collision, ContactPoints contactPoints) override;
    void ProcessCollisionStay(const Engine::Collision& collision, ContactPoints contactPoints) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

    void UpdateSoiling();
    void GatherContacts(const Engine::Collision& collision, ContactPoints contactPoints);
    float RutFactor() const;
    void ReportHit(const Engine::Collision& collision, const Engine::ContactPoint& contact);

    Engine::Ref<Engine::Object> renderer;
    Engine::Vec3 inertiaTensorScale{1.0f};
    Engine::Ref<Engine::RigidBody> parent;
    Engine::Ref<Engine::ConfigurableJoint> steeringJoint;
    Engine::Ref<Engine::ConfigurableJoint> wheelJoint;
    TorqueType torqueType = TorqueType::None;
    bool connectedToHandbrake = false;
    float steeringAngle = 0.0f;

    Engine::Ref<Engine::Collider> collider;
    Engine::Vec2 initialFriction;
    DynamicBody::WheelSize size;
    DynamicBody::WheelFriction friction;

    Engine::Vec3 wheelOrg;
    Engine::Vec3 wheelDir;
    Engine::Vec3 wheelAxle;
    Engine::Vec3 wheelSusp;
    float wheelAngVel = 0.0f;
    float wheelLinVel = 0.0f;
    float instantAngVel = 0.0f;
    float angVelDamped = 0.0f;
    float fWheelPrevFactor = 0.0f;  ///< Smoothing begins when this reaches 1.
    Engine::Vec3 linVelVector;
    GameTerrain::MudData mud;
    GameTerrain::WaterData water;
    float mudCoef = 0.0f;
    float wetCoef = 0.0f;

    Contacts contacts;
    Engine::Vec3 groundNormal = Engine::Axis::up;
    bool isOnGround = false;
    LastCollision lastCollision;        ///< With the ground and other static things.
    LastCollision lastCollisionStatic;  ///< With bodies, despite the name.

    float currentTorqueRatio = 0.0f;
    float prevAngVel = 0.0f;
    float deltaAngVel = 0.0f;
    float contactCoef = 0.0f;
    float pressureMass = 0.0f;
};

/// Lets the joint on its object, part of a steering linkage, swing within its limit.
class LinkedSteering final : public Engine::Component {
    void OnFirstFrame() override;
};

}  // namespace Korvane::Physics::Trucks
