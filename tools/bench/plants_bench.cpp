// What a level's plants cost the main thread in a frame, drawing aside, while a truck drives through a thicket of
// them, by the number of plants on a level of 512 m. "madeObjects" counts the plant copies made while driving: none
// unless a pool runs dry, which "mostPhysical", the most plants that were physical at once, shows.

#include <benchmark/benchmark.h>

#include "app/register_types.h"
#include "engine/math/random.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/scene/loop.h"
#include "engine/scene/scenes.h"
#include "framework/services/quick_start.h"
#include "terrain/bodies/body_components.h"
#include "terrain/world/terrain_world.h"
#include "terrain_support/test_level.h"

namespace {

using namespace Engine;
using namespace Korvane::GameTerrain;
using Korvane::DynamicBody::BoundPlantExtent;
using Korvane::DynamicBody::BoundState;
using Korvane::DynamicBody::BoundStateDisable;
using Korvane::DynamicBody::WorldBounds;

constexpr float levelSize = 512.0f;
constexpr float thicketLength = 60.0f;  ///< Along z, from the middle of the level.

/// A forest of spruce over the level, with undergrowth, and a thicket of bushes along the truck's way.
TestFlora Forest(int plantCount) {
    RandomStream random(5);
    TestFlora flora{.plantPrototypes = {{"plants/spruce_a", "plants/billboards/spruce_a"},
                                        {"plants/bush_a", "plants/billboards/bush_a"},
                                        {"plants/fern_a", "plants/billboards/fern_a"}}};
    // Three rows of bushes, 2.5 m apart.
    const int thicketCount = plantCount > 0 ? 3 * static_cast<int>(thicketLength / 2.5f) : 0;
    for (int index = 0; index < plantCount; ++index) {
        const bool inThicket = index < thicketCount;
        const Vec3 jitter(random.Range(-0.5f, 0.5f), 0.0f, random.Range(-0.5f, 0.5f));
        const Vec3 position = inThicket
                                  ? Vec3(static_cast<float>(index % 3 - 1) * 2.5f, 0.0f, (index / 3) * 2.5f) + jitter
                                  : Vec3(random.Range(-250.0f, 250.0f), 0.0f, random.Range(-250.0f, 250.0f));
        const std::uint16_t kind = inThicket ? 1 : index % 3 == 0 ? 2 : 0;
        flora.plants.push_back({{position, FromEuler({0.0f, random.Range(0.0f, 360.0f), 0.0f}), 1.0f, kind}});
    }
    return flora;
}

void PlantsFrame(benchmark::State& state) {
    const Run run;
    Platform::Open({.dataFolder = KORVANE_BUILD_DIR "/bench-data"});
    Graphics::OpenOffscreen({960, 540});
    const int blocks = static_cast<int>(levelSize / TerrainTools::blockSize.x);
    WriteTestLevel(PlainBlocks({blocks, blocks}), Vec2(-levelSize / 2.0f), {},
                   Forest(static_cast<int>(state.range(0))));
    Korvane::RegisterAllTypes();
    Vek::Services::BringServicesUp();
    Scenes::LoadNow(testLevelName);
    Graphics::SetDrawing(false);
    Loop::RunFrame(1.0 / 60.0);  // Builds the renderers and fills the pools.
    Loop::RunFrame(1.0 / 60.0);

    EntityWorld& world = *TerrainWorld::Instance()->World();
    const Object& terrain = TerrainWorld::Instance()->Owner();
    const Entity truck = world.Create(WorldBounds{{Vec3(0.0f, 1.5f, -8.0f), Vec3(1.2f, 1.5f, 3.5f)}},
                                      BoundState{.state = BoundState::State::Moving}, BoundPlantExtent{Vec3(0.5f)},
                                      BoundStateDisable{});  // There is no truck to measure its distance from.
    Loop::RunFrame(1.0 / 60.0);
    const int poolObjects = terrain.ChildCount();
    const Query<const PlantStateInstance> instances(world);
    const Query<const PlantStatePrepareToRenderer> returning(world);
    int mostPhysical = 0;
    float along = -8.0f;
    for (auto _ : state) {
        along = along > thicketLength + 8.0f ? -8.0f : along + 0.1f;  // 6 m/s.
        world.Get<WorldBounds>(truck).aabb.center.z = along;
        Loop::RunFrame(1.0 / 60.0);
        mostPhysical = std::max(mostPhysical, instances.Count() + returning.Count());
    }
    state.counters["madeObjects"] = terrain.ChildCount() - poolObjects;
    state.counters["mostPhysical"] = mostPhysical;  ///< Above the ten copies of a pool, it must grow.
}

BENCHMARK(PlantsFrame)->Arg(0)->Arg(30000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
