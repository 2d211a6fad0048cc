// Folds a hooked log cart onto its truck and out again: the hitch turns about the vertical while two of the cart's
// own joints stiffen or loosen, with the sound of the mechanism.
#pragma once

#include "engine/audio/audio_source.h"
#include "trucks/trailers/truck_trailer.h"

namespace Korvane::Physics::Trucks {

class CartPackHandler final : public Engine::Component {
public:
    struct JointState {
        Engine::JointDrive angularXDrive;
        Engine::JointLimitSpring angularXLimitSpring;
    };

    static void Describe(Engine::Type<CartPackHandler>& type);

    /// Folded, or on its way there.
    bool IsPacked() const { return isPacked; }
    /// These three need the cart to be hooked; otherwise they do nothing.
    void Pack();
    void Unpack();
    /// Folded at once, for a restored level.
    void PackImmediate();
    void StopCurrentRoutine();

private:
    void OnWake() override;

    Engine::ConfigurableJoint* HitchJoint() const;
    void SetupHitchForPacking(Engine::ConfigurableJoint& hitch) const;
    /// The centre joint's strengths, scaled from what they were when the cart was made.
    void SetCenterJointState(float scale);
    float CurrentTurn(const Engine::ConfigurableJoint& hitch) const;
    Engine::Routine PackRoutine();
    Engine::Routine UnpackRoutine();
    Engine::Routine SoundRoutine();
    void RefreshSound(float level) const;
    void StartSound();

    Engine::Ref<Engine::ConfigurableJoint> connectJoint;
    Engine::Ref<Engine::ConfigurableJoint> centerJoint;
    float deltaK = 30.0f;                              ///< Degrees a second.
    float trailerJointYLimit = 160.0f;                 ///< Degrees.
    float trailerJointAngularYZDriveSpring = 2000000;  ///< Newton metres a radian.
    float connectJointForceK = 100.0f;
    float connectJointAngularLimit = 60.0f;  ///< Degrees.
    Engine::Ref<TruckTrailer> trailer;
    Engine::RoutineHandle currentRoutine;
    JointState startCenterJointState;
    Engine::Ref<Engine::AudioSource> mechanismAudioSource;
    Engine::RoutineHandle soundRoutine;
    bool isPacked = false;
};

}  // namespace Korvane::Physics::Trucks
