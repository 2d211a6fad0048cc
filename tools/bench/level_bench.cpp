// What a frame of a real level costs, drawn on the lowest pipeline at 960 x 540 from where its driven truck starts,
// with every manager, truck and plant of the level running.
#include <benchmark/benchmark.h>

#include "app/register_types.h"
#include "engine/platform/platform.h"
#include "engine/render/assets/pipeline_asset.h"
#include "engine/render/graphics.h"
#include "engine/scene/loop.h"
#include "engine/scene/scenes.h"
#include "framework/services/quick_start.h"

namespace {

using namespace Engine;

void LevelFrame(benchmark::State& state, const char* scene) {
    const Run run;
    Content::AddFolder(KORVANE_BUILD_DIR "/data");
    Platform::Open({.dataFolder = KORVANE_BUILD_DIR "/bench-data"});
    Graphics::OpenOffscreen({960, 540});
    Korvane::RegisterAllTypes();
    Vek::Services::BringServicesUp();
    Scenes::LoadNow(scene);
    Graphics::SetPipeline(Assets::Load<PipelineAsset>("pipelines/low"));
    for (int frame = 0; frame < 30; ++frame) {  // The trucks settle, the shaders compile and the pools fill.
        Loop::RunFrame(1.0 / 60.0);
    }
    Graphics::Finish();
    for (auto _ : state) {
        Loop::RunFrame(1.0 / 60.0);
        Graphics::Finish();
    }
    state.counters["draws"] = Graphics::LastFrame().drawCalls;
    state.counters["triangles"] = Graphics::LastFrame().triangles;
}

BENCHMARK_CAPTURE(LevelFrame, Proving, "game_proving")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelFrame, Plains, "level_plains")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
