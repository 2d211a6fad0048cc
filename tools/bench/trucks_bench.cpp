// What the trucks cost: a frame of one physics step with a truck pulling across a flat yard, and the body systems'
// frame with many bodies at rest, which only measure their distance to the active truck.

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "app/register_types.h"
#include "engine/ecs/world.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/scene/content.h"
#include "engine/scene/loop.h"
#include "engine/scene/templates.h"
#include "terrain_support/test_level.h"
#include "trucks/bodies/body_systems.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace {

using namespace Engine;
using namespace Korvane;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;

class TruckRun {
public:
    TruckRun() {
        Content::AddFolder(KORVANE_BUILD_DIR "/data");
        Platform::Open({.dataFolder = KORVANE_BUILD_DIR "/bench-data"});
        Graphics::OpenOffscreen({960, 540});
        Graphics::SetDrawing(false);
        const GameTerrain::TerrainBlocks blocks({4, 32}, GameTerrain::PlainBlock());
        GameTerrain::WriteTestLevel(blocks, {-32.0f, -256.0f},
                                    {"managers/settings", "cameras/main_camera", "trucks/managers"});
        RegisterAllTypes();
        StartGame(GameTerrain::testLevelName);
        Run(1.0);
    }

    static void Run(double seconds) {
        for (double elapsed = 0.0; elapsed < seconds; elapsed += Time::step) {
            Loop::RunFrame(Time::step);
        }
    }

    static Physics::Trucks::Truck& Enter(std::string_view model, const Vec3& position) {
        const Ref<Physics::Trucks::Truck> truck = TrucksManager::Instance()->Instantiate(model, position, {});
        TrucksManager::Instance()->SetActiveTruck(truck);
        return *truck;
    }

private:
    Engine::Run run;
};

/// Sets off from the south end of the yard, which leaves some 400 m to drive.
void TruckDriving(benchmark::State& state, const char* model) {
    const TruckRun run;
    Physics::Trucks::Truck& truck = TruckRun::Enter(model, {0.0f, 0.0f, -240.0f});
    TruckRun::Run(1.5);
    truck.EnableEngine(true, true);
    TruckRun::Run(0.1);
    TruckControl::Instance()->OnHandbrakePressed();
    TruckControl::Instance()->SetAccelerating(true);
    TruckRun::Run(3.0);
    for ([[maybe_unused]] auto iteration : state) {
        Loop::RunFrame(Time::step);
    }
    state.counters["speed"] = truck.GetForwardLinVel();
}

/// Crates at rest that the body systems place in the world and measure against the active truck every frame.
void RestingBodies(benchmark::State& state) {
    const TruckRun run;
    TruckRun::Enter("zil130", {0.0f, 0.0f, -200.0f});
    Content::AddFile(
        "bench/crate.json",
        R"({"BoundWrapperBehaviour": {"localBounds": {"center": [0, 0, 0], "extents": [0.5, 0.5, 0.5]}}})");
    const auto& crate = LoadTemplate("bench/crate");
    const auto count = static_cast<int>(state.range(0));
    for (int index = 0; index < count; ++index) {
        const Vec3 place(static_cast<float>(index % 40) * 1.5f - 30.0f, 0.5f, static_cast<float>(index / 40) * 1.5f);
        Instantiate(crate, {.position = place});
    }
    TruckRun::Run(1.0);
    auto& bounds = *EntityWorld::Default()->FindSystem<DynamicBody::BoundStateUpdateSystem>();
    for ([[maybe_unused]] auto iteration : state) {
        bounds.Update();
    }
}

BENCHMARK_CAPTURE(TruckDriving, uaz469, "uaz469")->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TruckDriving, zil130, "zil130")->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TruckDriving, kraz255, "kraz255")->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(RestingBodies)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
