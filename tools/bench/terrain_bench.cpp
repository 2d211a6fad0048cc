// What it costs to load a level's ground and to draw it on the lowest preset, by the level's size in metres.

#include <benchmark/benchmark.h>

#include "app/register_types.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/scene/loop.h"
#include "engine/scene/scenes.h"
#include "framework/services/quick_start.h"
#include "terrain/mud/mud_system.h"
#include "terrain/world/terrain_world.h"
#include "terrain_support/meadow.h"
#include "terrain_support/test_level.h"

namespace {

using namespace Engine;
using namespace Korvane::GameTerrain;

// Times two things over a generated meadow level: loading it, and running a frame with a camera
// placed above it. Both benchmarks build a TerrainRun first, which opens the platform and an
// offscreen target, writes the level and registers types before anything is loaded. That
// preparation, the making of ruts and the first frame all happen outside the state loops, so they
// are not counted.
class TerrainRun {
public:
    explicit TerrainRun(const benchmark::State& state) {
        Platform::Open({.dataFolder = KORVANE_BUILD_DIR "/bench-data"});
        Graphics::OpenOffscreen({960, 540});
        // The argument is a length in metres and this is an integer division, so a remainder
        // shorter than a block is dropped.
        WriteTestLevel(Meadow::Blocks(static_cast<int>(state.range(0)) / TerrainTools::blockSize.x), Meadow::origin);
        Korvane::RegisterAllTypes();
        Vek::Services::BringServicesUp();
    }

private:
    Run run;
};

void LoadGround(benchmark::State& state) {
    const TerrainRun run(state);
    for (auto _ : state) {
        Scenes::LoadNow(testLevelName);
    }
}

void GroundFrame(benchmark::State& state, bool hasRuts) {
    const TerrainRun run(state);
    Scenes::LoadNow(testLevelName);
    if (hasRuts) {
        for (const Int2& block : {Int2(3, 3), Int2(3, 4), Int2(4, 3), Int2(4, 4)}) {
            TerrainWorld::Instance()->World()->FindSystem<MudSystem>()->CreateBlockRenderTextures(block);
        }
    }
    Meadow::AddCamera().Owner().SetPose({0.0f, Meadow::height + 5.0f, -14.0f}, FromEuler({16.0f, 10.0f, 0.0f}));
    Graphics::SetDrawing(true);
    const auto drawFrame = [] {
        Loop::RunFrame(1.0 / 60.0);
        Graphics::Finish();
    };
    drawFrame();  // The first one compiles the shaders.
    for (auto _ : state) {
        drawFrame();
    }
    // Read after the loop, so the counter holds the triangles of the last frame, not a sum over
    // the run.
    state.counters["triangles"] = Graphics::LastFrame().triangles;
}

void InMilliseconds(benchmark::internal::Benchmark* benchmark) {
    // Wall time decides how many iterations run. CPU time is taken for the whole process, so work
    // on other threads counts too.
    benchmark->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(LoadGround)->Arg(512)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(GroundFrame, Untouched, false)->Arg(256)->Arg(1024)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(GroundFrame, Rutted, true)->Arg(256)->Apply(InMilliseconds);

}  // namespace
