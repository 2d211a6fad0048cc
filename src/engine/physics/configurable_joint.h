// The joint whose six axes are each locked, limited or free, and driven.
#pragma once

#include "engine/physics/joint.h"
#include "engine/physics/joint_settings.h"

namespace Engine {

/// In content the members of `JointSettings` stand beside those of `Joint`.
class ConfigurableJoint : public Joint, private JointSettings {
public:
    static void Describe(Type<ConfigurableJoint>& type);

    const JointSettings& Settings() const override { return *this; }
    /// `joint.Edit().targetRotation = turn;` Do not keep the reference. Only a real change wakes the bodies.
    JointSettings& Edit();

    /// Where the body stands now, in the terms of `targetPosition` and `targetRotation`.
    Vec3 CurrentPosition() const;
    Quat CurrentRotation() const;

    /// Takes every setting and the rest pose from another joint, so that it behaves the same.
    void CopyFrom(const ConfigurableJoint& source);

private:
    friend class Type<ConfigurableJoint>;
};

}  // namespace Engine
