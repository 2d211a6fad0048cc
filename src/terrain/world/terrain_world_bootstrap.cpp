/*
 * Builds the entity world under the given name and fills its simulation group with nested physics
 * groups and the systems that draw, deform and save the terrain. What matters in each line is
 * which group receives a system and which siblings were added before it. No system gets parameters
 * here. The world enters the frame loop only as the last step, and the caller shares in its
 * ownership.
 */
#include "terrain/world/terrain_world_bootstrap.h"

#include "terrain/blocks/active_blocks_system.h"
#include "terrain/mud/mud_system.h"
#include "terrain/plants/grass_renderer_system.h"
#include "terrain/plants/plant_instance_system.h"
#include "terrain/plants/plant_renderer_system.h"
#include "terrain/plants/plant_save_system.h"
#include "terrain/ports.h"
#include "terrain/rendering/render_system.h"
#include "terrain/substance/substance_physics_system.h"
#include "terrain/substance/substance_samplers.h"
#include "terrain/substance/substance_wheel_init_system.h"
#include "terrain/water/water_compute_system.h"
#include "terrain/water/water_renderer_system.h"
#include "terrain/world/physics_groups.h"

namespace Korvane::GameTerrain {

std::shared_ptr<Engine::EntityWorld> TerrainWorldBootstrap::Initialize(std::string_view defaultWorldName) {
    auto world = std::make_shared<Engine::EntityWorld>(std::string(defaultWorldName));
    world->MakeDefault();

    // Within each group, the order of these lines is the order of the updates.
    Engine::SystemGroup& simulation = world->Simulation();
    // Added ahead of everything else here, so the physics groups update before the systems that
    // are added to the simulation directly.
    auto& physics = simulation.Add<PhysicsSystemGroup>();
    auto& beforePhysics = physics.Add<BeforePhysicsSystemGroup>();
    auto& beginPhysics = physics.Add<BeginPhysicsSystemGroup>();
    physics.Add<EndPhysicsSystemGroup>();
    // First in its group, so the wheel systems added to the same group further down update after
    // it.
    beginPhysics.Add<BeginPhysicsEntityCommandBufferSystem>();

    // The drawing of the blocks
    simulation.Add<SimpleRender::RenderSystem>();
    simulation.Add<BlockLodSystem>();
    simulation.Add<GroundRendererSystem>();
    simulation.Add<MudRendererSystem>();

    // Bodies and wheels
    Ports::AddBodyAndWheelSystems(*world);

    // Plants and grass
    beforePhysics.Add<PlantInstanceSystem>();
    simulation.Add<PlantRendererSystem>();
    simulation.Add<PlantSaveSystem>();
    simulation.Add<GrassRendererSystem>();

    // Mud
    simulation.Add<ActiveBlocksSystem>();
    simulation.Add<MudComputeSystem>();
    simulation.Add<MudSystem>();

    // Water
    simulation.Add<WaterComputeSystem>();
    simulation.Add<WaterSystem>();
    simulation.Add<WaterRendererSystem>();

    // What mud and water do to wheels
    beginPhysics.Add<SubstanceWheelInitMudSystem>();
    // Though added last, these belong to the physics group and so update before the mud and water
    // systems above.
    beginPhysics.Add<SubstanceWheelUpdateMudSystem>();
    beginPhysics.Add<SubstanceWheelInitWaterSystem>();
    beginPhysics.Add<SubstanceWheelUpdateWaterSystem>();
    // Last of its group, after both substances have had their init and update.
    beginPhysics.Add<SubstancePhysicsSystem>();

    // Joining any earlier could let a frame run with part of the systems missing.
    world->JoinFrameLoop();
    return world;
}

}  // namespace Korvane::GameTerrain
