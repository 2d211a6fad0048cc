// What the entity of a wheel carries. The trucks' systems write these; mud and water read them.
#pragma once

#include "engine/core/ref.h"
#include "engine/serial/codecs.h"

namespace Engine {
class RigidBody;
}

namespace Korvane::DynamicBody {

struct WheelSize {
    static void Describe(Engine::Type<WheelSize>& type) {
        type.Field("radius", &WheelSize::radius).Field("width", &WheelSize::width);
        type.Field("mass", &WheelSize::mass).Field("isRight", &WheelSize::isRight);
    }

    float radius = 0.0f;
    float width = 0.0f;
    float mass = 0.0f;
    bool isRight = false;  ///< On the vehicle's right side.
};

struct WheelFriction {
    static void Describe(Engine::Type<WheelFriction>& type) {
        type.Field("softForceScale", &WheelFriction::softForceScale);
        type.Field("substanceFriction", &WheelFriction::substanceFriction);
    }

    float softForceScale = 0.0f;     ///< Scales how hard the tyre digs into the ground.
    float substanceFriction = 0.0f;  ///< Its square scales the traction in mud and water.
};

struct WheelPhysics {
    float linearVelocity = 0.0f;   ///< m/s along the rolling direction, signed.
    float angularVelocity = 0.0f;  ///< rad/s about the axle, signed.
    float pressureMass = 0.0f;     ///< Kilograms of the vehicle that this wheel carries.
};

/// In world space; the three axes have unit length.
struct WheelPhysicsDirections {
    Engine::Vec3 origin;      ///< The wheel's centre.
    Engine::Vec3 direction;   ///< Where it rolls: cross(axle, suspention).
    Engine::Vec3 suspention;  ///< Up, for the body that it hangs on.
    Engine::Vec3 axle;        ///< To its right.
};

struct WheelState {
    bool active = false;  ///< It both turns and travels. Mud and water ignore any other wheel.
};

/// The body that mud and water push. The wheel's scene component gives it to the entity.
struct WheelBody {
    Engine::Ref<Engine::RigidBody> body;
};

}  // namespace Korvane::DynamicBody
