// Times a frame of one physics step with the tests' truck and trailer.

#include <benchmark/benchmark.h>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/register.h"
#include "engine/physics/rig.h"
#include "engine/scene/loop.h"

namespace {

using namespace Engine;
using Testing::Rig;

class PhysicsRun {
public:
    PhysicsRun() {
        RegisterPhysicsTypes();
        Content::AddFolder(KORVANE_SOURCE_DIR "/tests/engine/physics/content");
    }

    /// "overhead" is the time of our own code, the contact search included, as a share of that of Bullet's solver.
    static void Measure(benchmark::State& state) {
        for (int frame = 0; frame < settlingFrames; ++frame) {
            Loop::RunFrame(Time::step);
        }
        Physics::Profile profile;
        Physics::SetProfile(&profile);
        for ([[maybe_unused]] auto iteration : state) {
            Loop::RunFrame(Time::step);
        }
        Physics::SetProfile(nullptr);
        if (profile.librarySeconds > 0.0) {
            state.counters["overhead"] = profile.stepSeconds / profile.librarySeconds - 1.0;
        }
    }

private:
    static constexpr int settlingFrames = 360;

    Run run;
};

void RigDriving(benchmark::State& state, float (*height)(float, float)) {
    const PhysicsRun run;
    Testing::MakeGround(height);
    Rig::Spawn().Drive(5.0f);
    run.Measure(state);
}

/// A braked rig that has fallen asleep, or whose bodies are all kinematic, as a truck far from the camera is.
void RigIdle(benchmark::State& state, bool isKinematic) {
    const PhysicsRun run;
    Testing::MakeGround();
    Rig& rig = Rig::Spawn();
    rig.SetBrakes(true);
    rig.Chassis().SetCanSleep(true);
    for (const auto& body : rig.bodies) {
        body->SetKinematic(isKinematic);
    }
    run.Measure(state);
    if (!rig.Chassis().IsSleeping()) {
        state.SkipWithError("the rig is still awake");
    }
}

/// A thousand crates in rows of 25, two metres apart, from `corner` on.
void PlaceCrates(const Vec3& corner, bool areKinematic) {
    for (int index = 0; index < 1000; ++index) {
        Object& crate = Object::Create("Crate");
        crate.SetPosition(corner + Vec3(index % 25 * 2, 0.5f, index / 25 * 2));
        crate.Add<RigidBody>().SetKinematic(areKinematic);
        crate.Add<BoxCollider>();
    }
}

void IdleCrates(benchmark::State& state, bool areKinematic) {
    const PhysicsRun run;
    Testing::MakeGround();
    PlaceCrates({-25.0f, 0.0f, 0.0f}, areKinematic);
    run.Measure(state);
}

/// The same drive as `RigDriving`, beside crates that should cost it nothing.
void RigAmongCrates(benchmark::State& state, bool areKinematic) {
    const PhysicsRun run;
    Testing::MakeGround();
    PlaceCrates({8.0f, 0.0f, 0.0f}, areKinematic);
    Rig::Spawn().Drive(5.0f);
    run.Measure(state);
}

constexpr int stepsBeforeTheGroundEnds = 1500;

BENCHMARK_CAPTURE(RigDriving, Flat, nullptr)->Iterations(stepsBeforeTheGroundEnds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RigDriving, Hills, Testing::RoughHills)
    ->Iterations(stepsBeforeTheGroundEnds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RigAmongCrates, Asleep, false)->Iterations(stepsBeforeTheGroundEnds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RigAmongCrates, Kinematic, true)->Iterations(stepsBeforeTheGroundEnds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RigIdle, Asleep, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RigIdle, Kinematic, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleCrates, ThousandAsleep, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleCrates, ThousandKinematic, true)->Unit(benchmark::kMicrosecond);

}  // namespace
