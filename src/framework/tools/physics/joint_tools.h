// Copies of joints.
#pragma once

#include "engine/physics/configurable_joint.h"
#include "engine/scene/object.h"

namespace Korvane::Tools::Physics::JointTools {

inline void SetEqualTo(Engine::Joint& joint, const Engine::Joint& otherJoint) {
    joint.CopyFrom(otherJoint);
}

inline void SetEqualTo(Engine::ConfigurableJoint& joint, const Engine::ConfigurableJoint& otherJoint) {
    joint.CopyFrom(otherJoint);
}

/// A second joint like it on the same object.
inline Engine::ConfigurableJoint& Clone(const Engine::ConfigurableJoint& joint) {
    auto& clone = joint.Owner().Add<Engine::ConfigurableJoint>();
    SetEqualTo(clone, joint);
    return clone;
}

}  // namespace Korvane::Tools::Physics::JointTools
