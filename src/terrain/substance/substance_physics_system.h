// What mud and water do to a wheel in each physics step: they drag, bear and carry it, and give it grip when it spins.
#pragma once

#include "engine/ecs/world.h"
#include "terrain/bodies/wheel_components.h"
#include "terrain/substance/substance_data.h"

namespace Korvane::GameTerrain {

class SubstancePhysicsSystem final : public Engine::System {
public:
    struct SubstanceParameters {
        float friction = 0.0f;              ///< Scales the torque that brakes a slipping wheel,
        float linearResistance = 0.0f;      ///< and the drag.
        float fullPushDepth = 0.0f;         ///< Metres of sinking at which the support is full.
        float pushResistance = 0.0f;        ///< Scales the support,
        float impulse = 0.0f;               ///< and the push of the flow.
        float penetrationThreshold = 0.0f;  ///< Metres; anything shallower does nothing.
        float onActionPenetrationThreshold = 0.0f;
    };

    struct ParametersType {
        SubstanceParameters mud;
        SubstanceParameters water;
    };

    struct Wheel {
        Engine::RigidBody& body;
        const DynamicBody::WheelSize& size;
        const DynamicBody::WheelPhysics& physics;
        const DynamicBody::WheelPhysicsDirections& directions;
        const DynamicBody::WheelFriction& friction;
    };

    using System::System;

    const ParametersType& Parameters() const { return parameters; }
    void SetParameters(const ParametersType& value) { parameters = value; }

    static void ProcessWheelSubstancePhysics(const Wheel& wheel, const ISubstanceData auto& data,
                                             const SubstanceParameters& substance) {
        Push(wheel, data.Depth(), data.Extrude(), data.Velocity(), substance);
    }

private:
    void OnUpdate() override;
    static void Push(const Wheel& wheel, float depth, float extrude, const Vec3& flow,
                     const SubstanceParameters& substance);

    template <class... Types>
    using ReadQuery = Engine::Query<const Types...>;
    using WheelQuery = ReadQuery<DynamicBody::WheelBody, DynamicBody::WheelSize, DynamicBody::WheelPhysics,
                                 DynamicBody::WheelPhysicsDirections, DynamicBody::WheelFriction,
                                 DynamicBody::WheelState, MudData, WaterData>;

    ParametersType parameters;
    WheelQuery wheels{World()};
};

}  // namespace Korvane::GameTerrain
