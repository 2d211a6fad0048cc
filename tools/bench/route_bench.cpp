// What a planned route costs on the ground: building a 200 m leg, which samples the surface twice a piece, and moving
// its start with the truck, which only places the same pieces anew.

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "app/register_types.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/scene/content.h"
#include "engine/scene/loop.h"
#include "engine/scene/templates.h"
#include "terrain_support/test_level.h"
#include "trucks/overlays/navigation_lines.h"

namespace {

using namespace Engine;
using namespace Korvane;
using Level::Locator::NavigationTerrainLine;

class RouteRun {
public:
    RouteRun() {
        Content::AddFolder(KORVANE_BUILD_DIR "/data");
        Platform::Open({.dataFolder = KORVANE_BUILD_DIR "/bench-data"});
        Graphics::OpenOffscreen({960, 540});
        Graphics::SetDrawing(false);
        const GameTerrain::TerrainBlocks blocks({8, 8}, GameTerrain::PlainBlock());
        GameTerrain::WriteTestLevel(blocks, {-128.0f, -128.0f}, {"managers/settings", "cameras/main_camera"});
        RegisterAllTypes();
        StartGame(GameTerrain::testLevelName);
        Loop::RunFrame(Time::step);
        const Object& route = LoadTemplate("map/world_route");
        line = Instantiate(*route.FindDescendant("Leg"), {.active = true}).Get<NavigationTerrainLine>();
        Loop::RunFrame(Time::step);
    }

    NavigationTerrainLine* line = nullptr;

private:
    Engine::Run run;
};

void RouteLegBuild(benchmark::State& state) {
    const RouteRun run;
    float end = 200.0f;
    for (auto _ : state) {
        end = end == 200.0f ? 200.5f : 200.0f;  // A new end each time, or nothing is rebuilt.
        run.line->SetPoints({-100.0f, 0.0f}, {end - 100.0f, 40.0f});
    }
    state.counters["vertices"] = static_cast<double>(run.line->Vertices().size());
}

void RouteLegFollowTruck(benchmark::State& state) {
    const RouteRun run;
    run.line->SetPoints({-100.0f, 0.0f}, {100.0f, 40.0f});
    float x = -100.0f;
    for (auto _ : state) {
        x = x > 90.0f ? -100.0f : x + 0.1f;
        run.line->SetStartPoint({x, 0.0f}, false);
    }
}

}  // namespace

BENCHMARK(RouteLegBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(RouteLegFollowTruck)->Unit(benchmark::kMicrosecond);
