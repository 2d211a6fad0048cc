// A loader crane on a truck: a chain of bodies on configurable joints (a turning base, two arm segments, a grappler
// that turns and its jaws), worked by held HUD buttons. While a button is held, every physics step turns one joint's
// target by a small angle, until the joint reaches its limit or is overloaded. It also folds out stabiliser anchors by
// animation, hums while it moves, loads the truck's engine, and goes back to its transport pose on a reset.
#pragma once

#include <array>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/physics/configurable_joint.h"
#include "engine/render/animation/animator.h"
#include "engine/render/effects/line_renderer.h"
#include "framework/tools/physics/reset_rigid_body_transform.h"
#include "trucks/bodies/bound_wrapper.h"

namespace Korvane::Physics::Trucks {

class TruckAddon;

class Crane final : public Engine::Component {
public:
    /// Chooses the control panel and how the grappler behaves.
    enum class CraneType { FULL, LOADER, SKIDDER_CRANE, SKIDDER_BLADE, FULL_NO_ANCHORS };
    /// A direction of travel of a joint; `STOP` also stands for none.
    enum class ControlEventType { POSITIVE, NEGATIVE, STOP };
    enum class AnchorsEventType { TURN, PUSH };

    /// A direction in which a joint starts locked.
    struct LockInfo {
        static void Describe(Engine::Type<LockInfo>& type);

        Engine::Ref<Engine::ConfigurableJoint> joint;
        ControlEventType eventType = ControlEventType::STOP;
    };

    static constexpr const char* anchorTurnClipName = "anchors_turn";
    static constexpr const char* anchorPushClipName = "anchors_push";
    static constexpr const char* anchorsForwardState = "_forward";
    static constexpr const char* anchorsBackwardState = "_backward";
    /// Metres to each side in which the truck wakes plants while the crane is worked.
    static constexpr float plantExtent = 10.0f;
    /// The engine load while the mechanism runs.
    static constexpr float workingTorque = 0.6f;
    /// Degrees to each side that the base turns, whatever its joint allows.
    static constexpr float baseTurnLimit = 357.0f;

    static void Describe(Engine::Type<Crane>& type);

    CraneType Type() const { return craneType; }
    bool IsGrapplerOpened() const { return isGrapplerOpened; }
    bool IsAnchorsTurned() const { return isAnchorsTurned; }
    bool IsAnchorsPushed() const { return isAnchorsPushed; }
    bool IsActive() const { return isActive; }
    /// 0..2; the sound's volume is its first unit.
    float MechanismSoundK() const { return mechanismSoundK; }
    Engine::ConfigurableJoint* RotationBase() const { return rotationBase.Get(); }
    Engine::ConfigurableJoint* Arm1() const { return arm1.Get(); }
    Engine::ConfigurableJoint* Arm2() const { return arm2.Get(); }
    Engine::ConfigurableJoint* Grappler() const { return grappler.Get(); }
    Engine::ConfigurableJoint* GrapplerLeft() const { return grapplerLeft.Get(); }
    Engine::ConfigurableJoint* GrapplerRight() const { return grapplerRight.Get(); }
    Engine::LineRenderer* GrapplerLine() const { return grapplerLine.Get(); }
    /// The target that the latest control step worked out, applied or not.
    const Engine::Quat& TargetRotation() const { return targetRotation; }

    // The HUD's held buttons

    void OnRotateBaseLeftBtnDown() { isRotateBaseLeft = true; }
    void OnRotateBaseRightBtnDown() { isRotateBaseRight = true; }
    void OnRotateBaseBtnUp();
    void OnArm1MoveUpBtnDown() { isArm1MoveUp = true; }
    void OnArm1MoveDownBtnDown() { isArm1MoveDown = true; }
    void OnArm1MoveBtnUp();
    void OnArm2MoveUpBtnDown() { isArm2MoveUp = true; }
    void OnArm2MoveDownBtnDown() { isArm2MoveDown = true; }
    void OnArm2MoveBtnUp();
    void OnGrapplerRotateLeftBtnDown() { isGrapplerRotateLeft = true; }
    void OnGrapplerRotateRightBtnDown() { isGrapplerRotateRight = true; }
    void OnGrapplerRotateBtnUp();
    void OnGrapplerBtnDown();
    void OnPushAnchors();
    void OnTurnAnchors();

    // A joint stands at its limit in that direction, so the menu disables the button that moves it so.
    bool GetArm1LockState(ControlEventType eventType) const { return IsLocked(arm1.Get(), eventType); }
    bool GetArm2LockState(ControlEventType eventType) const { return IsLocked(arm2.Get(), eventType); }
    bool GetGrapplerLockState(ControlEventType eventType) const { return IsLocked(grappler.Get(), eventType); }
    bool GetRotationBaseLockState(ControlEventType eventType) const { return IsLocked(rotationBase.Get(), eventType); }

    /// Every joint's target and every body back to the transport pose; an open grappler closes.
    void ResetCrane();
    /// Frees the crane from its transport support, for good.
    void OnControlStart();
    void GrapplerEvent(ControlEventType eventType);
    void AnchorsEvent(ControlEventType eventType, AnchorsEventType anchorsEventType,
                      float normilizedTransitionDuration);
    /// Turns the joint's target one step in that direction. An `overridedLimit` of 0 uses the joint's own limit.
    void ControlEvent(Engine::ConfigurableJoint* joint, ControlEventType eventType, float maxJointForce,
                      const Engine::Vec3& rotationVector, float speed, float overridedLimit);

    /// The HUD's crane control opened or closed, for whichever crane.
    void OnCraneActivate(Engine::Object& crane);
    void OnCraneDeactivate(Engine::Object& crane);

    /// Newtons: the largest component.
    static float GetMaxAbsForce(const Engine::Vec3& force);
    /// Degrees, -360..360: the turn's angle signed by its axis's x.
    static float GetSignedXAngle(const Engine::Quat& rotation);
    static Engine::Quat GetJointRotation(const Engine::ConfigurableJoint* joint);
    void ResetAllTargetRotations();
    void ResetStressRelaxBlock();

private:
    struct Relaxed {
        Engine::Quat rotation;
        bool isRemembered = false;
    };
    /// The six joints by place, so that the records below can be kept by place rather than by pointer.
    static constexpr int jointCount = 6;
    /// The place of one of the six joints; none for another joint.
    std::optional<int> SlotOf(const Engine::ConfigurableJoint* joint) const;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStep() override;
    void OnFrame() override;

    Engine::Routine SubscribeNextFrame();
    void Unsubscribe();
    bool IsLocked(const Engine::ConfigurableJoint* joint, ControlEventType eventType) const;
    void RegisterJoint(const Engine::ConfigurableJoint* joint);
    std::array<Engine::ConfigurableJoint*, jointCount> Joints() const;
    void ControlStep();
    void UpdateGrappler();
    void MoveJaw(Engine::ConfigurableJoint* jaw, const Engine::Quat& toward) const;
    void UpdateGrapplerLine();
    void UpdateMechanismSound(float deltaTime);
    void StopMechanism();
    void SetExtraTorque(float value) const;

    CraneType craneType = CraneType::FULL;
    float speed = 10.0f;           ///< Degrees a second for each unit of a joint's axis factor.
    float grapplerSpeed = 30.0f;   ///< The same for the grappler.
    float maxJointsForce = 20000;  ///< Newtons at which the base and the arms refuse to move further.
    float maxGrapplerForce = 2000000;
    float relaxJointDiff = 10000;  ///< Newtons below the overload at which the target is remembered.
    Engine::Ref<Engine::ConfigurableJoint> rotationBase;
    Engine::Ref<Engine::ConfigurableJoint> arm1;
    Engine::Ref<Engine::ConfigurableJoint> arm2;
    Engine::Ref<Engine::ConfigurableJoint> grappler;
    Engine::Ref<Engine::ConfigurableJoint> grapplerLeft;
    Engine::Ref<Engine::ConfigurableJoint> grapplerRight;
    float openedStateTargetRotationAngle = 120.0f;  ///< Degrees.
    float loaderClosedStateTargetRotationAngle = 0.0f;
    Engine::Vec3 rotationAxis{1.0f, 0.0f, 0.0f};  ///< In each joint's own axes.
    float rotationBaseAxisK = 2.0f;
    float arm1AxisK = 1.0f;
    float arm2AxisK = 1.5f;
    float grapplerAxisK = 1.0f;
    Engine::Ref<Engine::Object> craneSupportAttachFrame;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::AudioSource> mechanismAudioSource;
    std::vector<LockInfo> lockDefaults;
    Engine::Ref<Engine::LineRenderer> grapplerLine;

    bool isRotateBaseLeft = false;
    bool isRotateBaseRight = false;
    bool isArm1MoveUp = false;
    bool isArm1MoveDown = false;
    bool isArm2MoveUp = false;
    bool isArm2MoveDown = false;
    bool isGrapplerRotateLeft = false;
    bool isGrapplerRotateRight = false;

    Engine::Ref<Engine::FixedJoint> craneSupportJoint;
    Engine::Ref<Engine::RigidBody> craneSupportBody;
    bool isGrapplerOpened = false;
    bool isAnchorsTurned = false;
    bool isAnchorsPushed = false;
    bool isGrapplerEvent = false;
    DynamicBody::BoundPlantExtentWrapper plantExtentWrapper;
    float mechanismSoundK = 0.0f;
    bool doPlayMechanismSound = false;
    Tools::Physics::ResetRigidBodyTransform bodiesReset = Tools::Physics::ResetRigidBodyTransform::Empty();
    // Each by joint place; empty for a joint that has no entry yet.
    std::array<std::optional<ControlEventType>, jointCount> blockedEventsJointDict;  ///< Refused for overload.
    std::array<std::optional<Relaxed>, jointCount> relaxJointRotationDict;  ///< The target from before the stress.
    std::array<std::optional<ControlEventType>, jointCount> limitEventsJointDict;  ///< Standing at its limit so.
    Engine::Ref<TruckAddon> addon;
    bool isActive = false;
    Engine::Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isSubscribed = false;
    Engine::RoutineHandle subscribing;
};

}  // namespace Korvane::Physics::Trucks
