// How a surface grips and bounces.
#pragma once

#include "engine/scene/assets.h"

namespace Engine {

/// A data asset. A change takes effect in the next step, for every collider that shares it.
class PhysicsMaterial : public Asset {
public:
    /// How the values of two surfaces become one. Where they disagree, the later of these wins.
    enum class Combine { Average, Minimum, Multiply, Maximum };

    static void Describe(Type<PhysicsMaterial>& type);

    float FrictionWith(const PhysicsMaterial& other, bool isSliding) const;
    float BouncinessWith(const PhysicsMaterial& other) const;

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  ///< 0..1
    Combine frictionCombine = Combine::Average;
    Combine bounceCombine = Combine::Average;
};

}  // namespace Engine
