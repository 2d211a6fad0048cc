/*
 * Turns the mud and water samples of each active wheel into impulses on its rigid body. OnUpdate
 * bundles a wheel's components into a Wheel of references and runs the same formulas for mud and
 * then for water, each with its own parameters, so a wheel in both receives both. Drag, support
 * and flow act on any wheel that is deep enough; braking torque and traction join in only while
 * the rim outruns the ground. The samples must already be in the components, since nothing is
 * measured here.
 */
#include "terrain/substance/substance_physics_system.h"

#include "engine/physics/rigid_body.h"
#include "framework/tools/extensions/vector_extentions.h"

namespace Korvane::GameTerrain {
namespace {

using namespace DynamicBody;
using Wheel = SubstancePhysicsSystem::Wheel;
using Substance = SubstancePhysicsSystem::SubstanceParameters;

// Before the substance's own scale.
constexpr float maxDrag = 8.0f;
// Caps the slip that counts towards the torque: with an axle of length 1, slip above 8 m/s brakes
// no harder.
constexpr float maxSlipTorque = 8.0f;
// After it.
constexpr float maxSupport = 128.0f;

float TreadWidth(const Wheel& wheel) {
    return std::max(wheel.size.width, 0.2f);
}

/// The tread meets the substance going forwards, and the much larger side wall going sideways.
Vec3 Drag(const Wheel& wheel, float depth, const Substance& substance) {
    Vec3 velocity = wheel.body.Velocity();
    // Above 1 m/s the speed is flattened to its power of 0.75, so 16 m/s drags like 8. The curve
    // meets the plain speed at exactly 1, and the test also keeps a wheel at rest from dividing by
    // zero.
    if (const float speed = glm::length(velocity); speed > 1.0f) {
        velocity = velocity / speed * std::pow(speed, 0.75f);
    }
    const float sunk = std::min(depth, 2.0f * wheel.size.radius);
    const Vec3 forward = XAY(XZ(wheel.directions.direction), 0.0f);
    const Vec3 sideways = XAY(XZ(wheel.directions.axle), 0.0f);
    const float onTread = TreadWidth(wheel) * sunk * glm::dot(forward, velocity);
    const float onSide = Engine::pi * wheel.size.radius * sunk * glm::dot(sideways, velocity);
    return Engine::ClampLength(-(onTread * forward + onSide * sideways), maxDrag) * substance.linearResistance;
}

Vec3 Support(const Wheel& wheel, float depth, float extrude, const Substance& substance) {
    // Half the rut's depth is taken off first. Sunk 0.5 in a rut of 0.4 with a fullPushDepth of
    // 0.6, the wheel gets (0.5 - 0.2) / 0.6, half the support. Water reports no rut, so its whole
    // depth counts. As a divisor, fullPushDepth has to be above zero.
    const float share = std::min(std::max(depth - extrude / 2.0f, 0.0f) / substance.fullPushDepth, 1.0f);
    const float support = substance.pushResistance * 2.0f * TreadWidth(wheel) * wheel.size.radius * share;
    return Engine::Axis::up * Engine::Clamp(support, 0.0f, maxSupport);
}

/// Only that part of the flow pushes which the wheel does not already move with.
Vec3 FlowPush(const Wheel& wheel, float depth, const Vec3& flow, const Substance& substance) {
    Vec3 push = flow * substance.impulse;
    if (const float strength = glm::length(push); strength > 0.0001f) {
        // The wheel's speed along the push, held between 0 and the push's strength. With a
        // strength of 2 and a wheel drifting along at 0.5, three quarters of the push remain; a
        // wheel moving against the flow gets the full push and no more.
        const float shared = Engine::Clamp(glm::dot(wheel.body.Velocity(), push) / strength, 0.0f, strength);
        push *= 1.0f - shared / strength;
    }
    const float radius = wheel.size.radius;
    return push * (TreadWidth(wheel) * radius * std::min(depth / (2.0f * radius), 1.0f));
}

Vec3 SlipTorque(const Wheel& wheel, float depth, float slip, const Substance& substance) {
    const float against = wheel.physics.angularVelocity > 0.0f ? -1.0f : 1.0f;
    // Bodies up to 200 in mass get a factor of 1; from there it grows to 2.5 at 800 and stays.
    const float heaviness = std::min(wheel.body.Mass() / 200.0f, 4.0f);
    return Engine::ClampLength(slip * against * wheel.directions.axle, maxSlipTorque) *
           (0.08f * std::min(depth / 0.4f, 1.0f) * substance.friction) * (0.5f * std::max(heaviness, 1.0f) + 0.5f);
}

/// A slipping wheel claws itself along: best at a little slip, and when it is sunk to half its radius.
Vec3 Traction(const Wheel& wheel, float depth, float slip, float rimSpeed) {
    // Nothing up to a slip of 0.05, full from 0.1. The fade below then runs from 0.5 to 10.5,
    // where a twentieth is left.
    const float onset = Engine::Clamp01((slip - 0.05f) / 0.05f);
    const float fade = 1.0f - 0.95f * Engine::Clamp01((slip - 0.5f) / 10.0f);
    const float sense = Engine::Sign(wheel.physics.angularVelocity);

    const float bestDepth = wheel.size.radius / 2.0f;
    // For a radius of 0.5 the bite climbs to 1 at a depth of 0.25, then falls evenly to 0 at 1.0,
    // where the wheel is wholly sunk.
    const float bite =
        depth < bestDepth ? depth / bestDepth : std::max(1.0f - (depth - bestDepth) / (1.5f * wheel.size.radius), 0.0f);
    const float grip = Engine::Square(wheel.friction.substanceFriction) / (1.0f + 0.1f * rimSpeed);
    const float breadth = 0.5f * std::min(TreadWidth(wheel) / 0.52f, 4.0f) + 0.5f;
    const float load = 0.5f * std::min(wheel.physics.pressureMass / 4000.0f, 1.0f) + 0.5f;
    return wheel.directions.direction * (onset * fade * sense * bite * grip * breadth * load);
}

}  // namespace

void SubstancePhysicsSystem::OnUpdate() {
    wheels.Each([this](const WheelBody& body, const WheelSize& size, const WheelPhysics& physics,
                       const WheelPhysicsDirections& directions, const WheelFriction& friction, const WheelState& state,
                       const MudData& mud, const WaterData& water) {
        // The samplers skip inactive wheels, so their samples are stale and must not push. The
        // body is checked here because Wheel holds it by reference.
        if (!state.active || !body.body) {
            return;
        }
        const Wheel wheel{*body.body, size, physics, directions, friction};
        if (mud.IsExist()) {
            ProcessWheelSubstancePhysics(wheel, mud, parameters.mud);
        }
        if (water.IsExist()) {
            ProcessWheelSubstancePhysics(wheel, water, parameters.water);
        }
    });
}

void SubstancePhysicsSystem::Push(const Wheel& wheel, float depth, float extrude, const Vec3& flow,
                                  const SubstanceParameters& substance) {
    // Water below the wheel has a negative depth and still passes IsExist; a threshold of 0 or
    // more stops it here.
    if (depth < substance.penetrationThreshold) {
        return;
    }
    Vec3 force = Drag(wheel, depth, substance) + Support(wheel, depth, extrude, substance) +
                 FlowPush(wheel, depth, flow, substance);
    Vec3 torque(0.0f);

    const float spin = wheel.physics.angularVelocity;
    const float rimSpeed = wheel.size.radius * std::abs(spin);
    // With a radius of 0.5, a spin of 10 and a speed of 3 the slip is 2; spinning backwards at the
    // same speed gives 8.
    const float slip = rimSpeed - wheel.physics.linearVelocity * Engine::Sign(spin);
    if (slip > 0.0f) {
        torque = SlipTorque(wheel, depth, slip, substance);
        force += Traction(wheel, depth, slip, rimSpeed);
    }

    // Divided by the step, not multiplied: all the scales above are tuned to that.
    wheel.body.AddAngularImpulse(torque / Engine::Time::step);
    wheel.body.AddImpulse(force / Engine::Time::step);
}

}  // namespace Korvane::GameTerrain
