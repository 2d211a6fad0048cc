// What a frame costs on each pipeline, and what it costs to submit a level's worth of plants.

#include <benchmark/benchmark.h>

#include "engine/render/assets/pipeline_asset.h"
#include "engine/render/graphics.h"
#include "engine/render/register.h"
#include "engine/scene/loop.h"
#include "render_support/clearing.h"

namespace {

using namespace Engine;

// Sets up one off-screen scene with a camera and daylight for a pipeline, so that each benchmark
// only adds its own content before calling Measure.
class RenderRun {
public:
    explicit RenderRun(const char* pipeline) {
        Content::AddFolder(KORVANE_BUILD_DIR "/data");
        RegisterRenderTypes();
        Graphics::OpenOffscreen({960, 540});
        Graphics::SetPipeline(Assets::Load<PipelineAsset>(pipeline));
        Testing::AddDaylight();
        Object& eye = Object::Create("Camera");
        eye.SetPose({-3.5f, 5.0f, -11.0f}, FromEuler({12.0f, 12.0f, 0.0f}));
        Camera& camera = eye.Add<Camera>();
        camera.fieldOfView = 45.0f;
        camera.farClip = 100.0f;
        camera.postProcessProfile = Assets::Load<PostProcessProfile>("pipelines/post_process");
    }

    // The counters are read once after the loop, so they describe the last frame and are not sums
    // over the iterations.
    static void Measure(benchmark::State& state) {
        DrawFrame();  // The first one compiles the shaders.
        for (auto _ : state) {
            DrawFrame();
        }
        state.counters["draws"] = Graphics::LastFrame().drawCalls;
        state.counters["triangles"] = Graphics::LastFrame().triangles;
    }

private:
    static void DrawFrame() {
        // A fixed step gives each frame the same game time, however long the frame before took to
        // draw.
        Loop::RunFrame(1.0 / 60.0);
        Graphics::Finish();
    }

    // As a member it is constructed before the constructor's body runs, and it lasts until the
    // benchmark function returns.
    Run run;
};

void ClearingFrame(benchmark::State& state, const char* pipeline) {
    const RenderRun run(pipeline);
    // Added before Measure, so the untimed first frame already draws the clearing.
    Testing::AddClearing();
    run.Measure(state);
}

void ThirtyThousandCards(benchmark::State& state) {
    const RenderRun run("pipelines/low");
    const RenderMesh card{.mesh = Assets::Load<Mesh>("builtin:quad"),
                          .material = Assets::Load<Material>("materials/default"),
                          .layer = Layer::Named("TerrainPlant")};
    RandomStream random;
    std::vector<Mat4> poses(30000);
    for (Mat4& pose : poses) {
        // Cards lie up to 150 m from the origin, while the camera's far clip is 100 m; the handler
        // below submits them all without a test.
        const Vec2 place = random.InsideUnitCircle() * 150.0f;
        pose = Compose({place.x, 0.0f, place.y}, Quat());
    }
    // The handler holds `card` and `poses` by reference, so both must outlive the last frame
    // drawn.
    Graphics::OnPreCull().Add([&](Camera& camera) {
        for (const Mat4& pose : poses) {
            camera.Submit(card, pose);
        }
    });
    run.Measure(state);
}

void AsFrames(benchmark::internal::Benchmark* benchmark) {
    // Wall time decides how many iterations run, and the CPU column counts all threads of the
    // process, not just the main one.
    benchmark->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(ClearingFrame, Low, "pipelines/low")->Apply(AsFrames);
BENCHMARK_CAPTURE(ClearingFrame, Medium, "pipelines/medium")->Apply(AsFrames);
BENCHMARK_CAPTURE(ClearingFrame, High, "pipelines/high")->Apply(AsFrames);
BENCHMARK(ThirtyThousandCards)->Apply(AsFrames);

}  // namespace
