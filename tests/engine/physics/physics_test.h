// The fixture of the physics tests, and a component that writes down what it hears.
#pragma once

#include "engine/physics/listeners.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/register.h"
#include "engine/physics/rig.h"
#include "support/engine_test.h"

namespace Testing {

using namespace Engine;

constexpr float gravity = 9.81f;

class Recorder : public Component, public CollisionListener, public TriggerListener {
public:
    void OnCollisionEnter(const Collision& collision) override {
        heard.push_back("hit " + collision.collider.Owner().Name());
        impactVelocity = collision.relativeVelocity;
        Note(collision);
    }
    void OnCollisionStay(const Collision& collision) override {
        ++stays;
        Note(collision);
    }
    void OnCollisionExit(const Collision& collision) override {
        heard.push_back("left " + collision.collider.Owner().Name());
    }
    void OnTriggerEnter(Collider&, Collider& other) override {
        heard.push_back("enter " + other.Owner().Name());
        if (onEnter) {
            onEnter();
        }
    }
    void OnTriggerStay(Collider&, Collider&) override { ++stays; }
    void OnTriggerExit(Collider&, Collider& other) override { heard.push_back("exit " + other.Owner().Name()); }

    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
    int stays = 0;
    Vec3 impulse;  ///< Summed.
    Vec3 impactVelocity;
    ContactPoint contact;
    std::function<void()> onEnter;

private:
    void Note(const Collision& collision) {
        impulse += collision.impulse;
        contact = collision.contacts.front();
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { SetUpPhysics(); }

    static void SetUpPhysics() {
        RegisterPhysicsTypes();
        RegisterType<Recorder>();
        Content::AddFolder(SourceFolder() / "tests/engine/physics/content");
    }

    RigidBody& SpawnBody(const std::string& json, const Placement& placement = {}) {
        return Spawn(json, placement).Require<RigidBody>();
    }

    /// A ten-sided log along z that lies on the ground.
    RigidBody& SpawnLog(float radius, float mass, const Vec3& place, float yaw) {
        std::vector<Vec3> points;
        for (int corner = 0; corner < 20; ++corner) {
            points.push_back(AngleAxis(corner * 36.0f, Axis::forward) * Vec3(radius, 0.0f, corner < 10 ? -2.0f : 2.0f));
        }
        RigidBody& log = SpawnBody(R"({"RigidBody": {}, "MeshCollider": {}, "Recorder": {}})",
                                   {.position = place + Axis::up * radius, .rotation = AngleAxis(yaw, Axis::up)});
        log.SetMass(mass);
        log.Owner().Require<MeshCollider>().SetSharedMesh(CollisionMesh::Create(points));
        return log;
    }

    /// Sets both jaws of a grapple made from "rig/grapple": positive opens them, negative squeezes them shut.
    static void SetJaws(Object& grapple, float degrees) {
        for (const char* jaw : {"Left", "Right"}) {
            grapple.Find(jaw)->Require<ConfigurableJoint>().Edit().targetRotation = AngleAxis(degrees, Axis::right);
        }
    }

    /// Leads the target of a grapple's hoist to a place at a steady speed, and runs until it is there.
    void MoveGrapple(
        Object& grapple, const Vec3& target, float speed, const std::function<void()>& afterEachStep = [] {}) {
        auto& hoist = grapple.Require<ConfigurableJoint>();
        while (hoist.Settings().targetPosition != target) {
            hoist.Edit().targetPosition = MoveTowards(hoist.Settings().targetPosition, target, speed * Time::step);
            RunFrames();
            afterEachStep();
        }
    }

    void RunWatching(double seconds, const std::function<void()>& afterEachStep) {
        for (long step = std::lround(seconds / frameSeconds); step > 0; --step) {
            RunFrames();
            afterEachStep();
        }
    }

    /// Puts a figure into the test's output, for whoever tunes the simulation.
    static float Measured(std::string_view what, float value) {
        fmt::print("  {}: {:.4g}\n", what, value);
        return value;
    }
};

}  // namespace Testing
