// A trailer: an add-on that stands on its own wheels and is towed on a hitch. It is either free in the level or the
// hooked copy that a truck makes of its own inactive trailer.
#pragma once

#include "engine/physics/configurable_joint.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/bodies/bound_wrapper.h"
#include "trucks/vehicle/truck_wheel.h"

namespace Korvane::Physics::Trucks {

class WinchSocket;

class TruckTrailer final : public Engine::Component, public Engine::EntitySource {
public:
    enum class PowerJointType { POSITION, ROTATION };

    /// A joint of the trailer's own that is driven out to `target` while it is hooked, such as a support leg.
    struct PoweredJoint {
        static void Describe(Engine::Type<PoweredJoint>& type);

        PowerJointType type = PowerJointType::POSITION;
        Engine::Ref<Engine::ConfigurableJoint> joint;
        Engine::Vec3 target;  ///< Metres, or Euler degrees for a rotation. Keep the angles positive.
        float speed = 1.0f;   ///< The share of the way that is blended each second.
    };

    struct TrailerWinchSocketData {
        static void Describe(Engine::Type<TrailerWinchSocketData>& type);

        Engine::Vec3 socketPosition;
        Engine::Ref<Engine::RigidBody> associatedBody;
        Engine::Ref<Engine::Object> parent;
        bool isTrailerAttachPoint = false;
    };

    static void Describe(Engine::Type<TruckTrailer>& type);

    TruckAddon& Addon() const { return *addon; }
    bool IsHeavy() const { return isHeavy; }
    Engine::Object* CorrectPositionTransform() const { return correctPositionTransform.Get(); }
    Engine::Object& AttachFrame() const { return attachFrame->Owner(); }
    Engine::RigidBody& AttachFrameBody() const { return *attachFrame; }
    Engine::Vec3 AttachFrameWorldPosition() const { return AttachFrame().Position(); }
    std::vector<Engine::Ref<WinchSocket>>& TrailerWinchSockets() { return trailerWinchSockets; }
    bool IsWinchSocketsTogetherWithTruck() const { return isWinchSocketsTogetherWithTruck; }
    void SetWinchSocketsTogetherWithTruck(bool value) { isWinchSocketsTogetherWithTruck = value; }
    /// The way that it heads, in the world.
    Engine::Vec3 Forward() const;
    bool IsAttachedToTruck() const { return static_cast<bool>(trailerJoint); }
    /// The truck that tows it, or null.
    Truck* TowingTruck() const { return towingTruck.Get(); }
    DynamicBody::BoundWrapper& BoundWrapper() { return boundWrapper; }
    Engine::ConfigurableJoint* TraierJoint() const { return trailerJoint.Get(); }
    void SetTraierJoint(Engine::ConfigurableJoint* joint) { trailerJoint = joint; }
    const std::vector<Engine::Ref<Engine::Object>>& TransformsToSave() const { return transformsToSave; }
    const std::vector<Engine::Ref<TruckWheel>>& Wheels() const { return wheels; }
    const std::vector<PoweredJoint>& PoweredJoints() const { return poweredJoints; }

    /// Lists it with the trailers' manager and gives it an entity of its own.
    void Activate();
    /// Unhooks it from whichever truck tows it, lets its legs down and takes it off the list.
    void Deactivate();
    /// With `isSlotInitiated` the player backs up to it, and the hitch is drawn in; otherwise it is hooked at once.
    void AttachToTruck(Truck& truck, bool isSlotInitiated);
    void DetachTrailer(Truck& truck, bool isPowerEngage);
    void ShowAdjustHelperArrow();
    void UpdateWheelsPressureMass();
    bool CartIsPacked() const;

private:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override { Deactivate(); }
    void AddToEntity(Engine::EntityWorld& world, Engine::Entity entity) override {
        world.Add(entity, Engine::Ref(this));
    }

    /// In the space of the truck's trailer-attach body.
    Engine::Vec3 HitchPoint(const Truck& truck) const;
    static Engine::RigidBody& HitchBody(Truck& truck);
    void ReparentUnderTruck(Truck& truck);
    void AttachImmediate(Truck& truck, const Engine::Vec3& hitchPoint);
    Engine::ConfigurableJoint& MakeHitchJoint(Truck& truck);
    Engine::Routine AttachRoutine(Engine::Ref<Truck> truck, Engine::Vec3 hitchPoint);
    Engine::Routine EngagePoweredJoint(int index, bool isEngage);

    bool isHeavy = true;
    Engine::Ref<Engine::RigidBody> attachFrame;
    Engine::Vec3 socketPosition;  ///< Metres. A cart's offset from the truck's cart hitch, or a heavy hitch's anchor.
    std::vector<PoweredJoint> poweredJoints;
    Engine::Ref<Engine::Object> forwardTransform;
    bool isInverseForward = false;
    std::vector<TrailerWinchSocketData> trailerWinchSocketsData;
    Engine::Ref<Engine::Object> correctPositionTransform;
    Engine::Ref<Engine::Object> adjustHelperArrowTemplate;
    Engine::Ref<Engine::Object> chassisTransform;
    Engine::Ref<Engine::Object> wheelsTransform;
    std::vector<Engine::Ref<Engine::Object>> transformsToSave;

    Engine::Ref<Engine::Object> adjustHelperArrow;
    Engine::Ref<Engine::ConfigurableJoint> trailerJoint;
    Engine::Ref<Engine::ConfigurableJoint> pullJoint;
    Engine::Ref<Truck> towingTruck;
    bool isWinchSocketsTogetherWithTruck = false;
    std::vector<Engine::Ref<WinchSocket>> trailerWinchSockets;
    std::vector<Engine::Ref<TruckWheel>> wheels;
    Engine::Quat attachFrameRotation;
    Engine::Ref<TruckAddon> addon;
    DynamicBody::BoundWrapper boundWrapper;
    bool isListed = false;
    bool isActivated = false;
};

}  // namespace Korvane::Physics::Trucks
