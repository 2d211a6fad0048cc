// A truck and trailer made of the engine's own components, and ground to drive them on. The tests and the benchmarks
// share it. Its templates are in content/rig/ beside this file, which must be added as a content folder.
#pragma once

#include <functional>

#include "engine/physics/configurable_joint.h"
#include "engine/physics/height_field_collider.h"
#include "engine/physics/physics.h"

namespace Testing {

/// A field of 2/3 m cells from -60 to 60 in x and from -40 to 200 in z. Heights are metres.
inline Engine::HeightFieldCollider& MakeGround(const std::function<float(float x, float z)>& height = nullptr) {
    constexpr float cell = 2.0f / 3.0f;
    const Engine::Int2 samples(181, 361);
    const Engine::Vec3 origin(-60.0f, 0.0f, -40.0f);
    std::vector<float> heights;
    for (int z = 0; z < samples.y; ++z) {
        for (int x = 0; x < samples.x; ++x) {
            heights.push_back(height ? height(origin.x + x * cell, origin.z + z * cell) : 0.0f);
        }
    }
    Engine::Object& object = Engine::Object::Create("Ground");
    object.SetPosition(origin);
    auto& field = object.Add<Engine::HeightFieldCollider>();
    field.Resize(samples, {cell, 1.0f, cell});
    field.SetHeights(0, 0, samples.x, heights);
    return field;
}

/// Swells of a metre or so with bumps on top, which fade in after the start.
inline float RoughHills(float x, float z) {
    const float swell = 0.9f * std::sin(z * 0.17f) * std::cos(x * 0.13f);
    const float bumps = 0.12f * std::sin(z * 1.3f + x * 0.7f) + 0.06f * std::sin(x * 2.1f - z * 1.9f);
    return (swell + bumps) * Engine::SmoothStep(4.0f, 14.0f, z);
}

/// Drives the rig as the game does: by impulses on the wheels, and by the joints' drives.
class Rig : public Engine::Component {
public:
    static constexpr float mass = 17550.0f;
    static constexpr float wheelRadius = 0.6f;

    /// It never sleeps unless asked, so that stillness is the solver's doing.
    static Rig& Spawn(const Engine::Placement& placement = {}) {
        return Engine::Instantiate(Engine::LoadTemplate("rig/truck"), placement).Add<Rig>();
    }

    Engine::RigidBody& Chassis() const { return *bodies.front(); }

    void Drive(float metresASecond) {
        SetBrakes(false);
        speed = metresASecond;
    }

    void SetBrakes(bool on) {
        speed.reset();
        for (const auto& wheel : wheels) {
            auto& joint = wheel->Owner().Require<Engine::ConfigurableJoint>();
            joint.Edit().targetRotation = joint.CurrentRotation();
            joint.Edit().angularXDrive = on ? Engine::JointDrive{10000.0f, 4000.0f, 5000.0f} : Engine::JointDrive{};
        }
    }

    void Steer(float degrees) {
        for (const auto& joint : steering) {
            joint->Edit().targetRotation = Engine::AngleAxis(degrees, Engine::Axis::up);
        }
    }

    /// How far the worst joint has come apart along its locked axes, in metres.
    float WorstGap() const {
        float worst = 0.0f;
        for (const auto& joint : joints) {
            Engine::Vec3 gap =
                joint->Owner().Position() - joint->ConnectedBody()->Owner().TransformPoint(joint->ConnectedAnchor());
            if (joint->Settings().yMotion != Engine::JointMotion::Locked) {
                gap = Engine::ProjectOnPlane(gap, joint->ConnectedBody()->Owner().Up());
            }
            worst = std::max(worst, glm::length(gap));
        }
        return worst;
    }

    float FastestSpeed() const {
        float fastest = 0.0f;
        for (const auto& body : bodies) {
            fastest = std::max(fastest, glm::length(body->Velocity()));
        }
        return fastest;
    }

    void OnWake() override {
        for (auto* body : Owner().GetAllInChildren<Engine::RigidBody>()) {
            bodies.emplace_back(body);
            if (body->Owner().Name() == "Wheel") {
                wheels.emplace_back(body);
                for (auto* collider : Owner().GetAllInChildren<Engine::Collider>()) {
                    Engine::Physics::IgnoreCollision(body->Owner().Require<Engine::Collider>(), *collider);
                }
            }
        }
        for (auto* joint : Owner().GetAllInChildren<Engine::Joint>()) {
            joints.emplace_back(joint);
        }
        for (const char* knuckle : {"Front/Left", "Front/Right"}) {
            steering.emplace_back(Owner().Find(knuckle)->Require<Engine::ConfigurableJoint>());
        }
        Chassis().SetCanSleep(false);
    }

    void OnStep() override {
        constexpr size_t drivenWheels = 6;
        constexpr float gain = 1200.0f;  // N·m for each rad/s that a wheel is short.
        constexpr float mostTorque = 9000.0f;
        for (size_t index = 0; speed && index < drivenWheels; ++index) {
            const Engine::Vec3 axle = wheels[index]->Owner().Right();
            const float shortfall = *speed / wheelRadius - glm::dot(wheels[index]->AngularVelocity(), axle);
            throttle[index] = Engine::Clamp(throttle[index] + shortfall * gain * 0.05f, -mostTorque, mostTorque);
            const float torque = Engine::Clamp(throttle[index] + shortfall * gain, -mostTorque, mostTorque);
            wheels[index]->AddAngularImpulse(axle * torque * Engine::Time::step);
        }
    }

    std::vector<Engine::Ref<Engine::RigidBody>> bodies;
    std::vector<Engine::Ref<Engine::RigidBody>> wheels;  ///< The truck's, front to rear, then the trailer's.

private:
    std::vector<Engine::Ref<Engine::Joint>> joints;
    std::vector<Engine::Ref<Engine::ConfigurableJoint>> steering;
    std::optional<float> speed;
    std::array<float, 6> throttle{};
};

}  // namespace Testing
