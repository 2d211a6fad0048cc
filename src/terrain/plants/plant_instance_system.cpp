/*
 * Puts a physical copy in the place of a plant while a body is near enough to touch it, and
 * afterwards goes back to drawing the plant. The state runs from Renderer through
 * PrepareToInstance, Instance and PrepareToRenderer back to Renderer. Two jobs find the plants
 * that bodies reach or have left, change PlantState at once and queue the matching tag; a later
 * OnUpdate makes the swap for the tagged plants. Copies come from plantsCache, one pool for each
 * kind, and return to it. plantsMap lists the plants by grid cell, and mappedCells remembers each
 * one's cell.
 */
#include "terrain/plants/plant_instance_system.h"

#include "engine/physics/physics.h"
#include "terrain/plants/plant_renderer_system.h"
#include "terrain/world/physics_groups.h"

namespace Korvane::GameTerrain {
namespace {

using DynamicBody::BoundState;

/// Plants per batch of the job that looks for plants that nothing touches any more.
constexpr size_t plantsPerBatch = 64;

bool CanTouchPlants(const BoundState& state) {
    return state.state >= BoundState::State::Kinematic;
}

}  // namespace

void PlantInstanceSystem::OnCreate() {
    entityCommandBufferSystem = &World().GetOrCreateSystem<BeginPhysicsEntityCommandBufferSystem>();
    plantRendererSystem = &World().GetOrCreateSystem<PlantRendererSystem>();
}

void PlantInstanceSystem::SetParameters(const PlantInstanceSystemParameters& value) {
    parameters = value;
    const Int2 cells = parameters.worldGrid.BlocksCount();
    // One list for each cell, row by row: in a grid 4 cells wide, cell (1, 2) is list 2 * 4 + 1 =
    // 9. A negative count is taken as 0 and leaves the map empty.
    plantsMap.assign(static_cast<size_t>(std::max(cells.x, 0)) * std::max(cells.y, 0), {});
    mappedCells.clear();
    InitializeInstancesCache();
}

// Extents are half sizes, and boxes whose faces just meet count as touching: with centres 3 apart
// on x and extents of 1 and 2, the gap of 3 is within the reach of 3.
bool PlantInstanceSystem::Intersect(const Engine::Bounds& a, const Engine::Bounds& b) {
    const Vec3 gap = glm::abs(a.center - b.center);
    const Vec3 reach = a.extents + b.extents;
    return gap.x <= reach.x && gap.y <= reach.y && gap.z <= reach.z;
}

// A position outside the grid goes to the nearest cell on its edge, so that no plant is left out.
// With the origin at -100 and blocks of 50, x = 30 gives 130 / 50 = 2.6, so cell 2.
Int2 PlantInstanceSystem::CellOf(const Vec3& position) const {
    const WorldGrid& grid = parameters.worldGrid;
    const Vec2 offset = (Vec2(position.x, position.z) - grid.WorldOrigin()) / grid.BlockSize();
    return glm::clamp(Int2(glm::floor(offset)), Int2(0), grid.maxBlockIndex);
}

// Unlike CellOf it does not clamp but returns nothing for a cell outside, as
// ProcessPlantsRenderersJob can step past the last row or column. The span holds only until the
// cell's list changes.
std::span<const Engine::Entity> PlantInstanceSystem::PlantsIn(Int2 cell) const {
    const Int2 count = parameters.worldGrid.BlocksCount();
    if (glm::any(glm::lessThan(cell, Int2(0))) || glm::any(glm::greaterThanEqual(cell, count))) {
        return {};
    }
    return plantsMap[static_cast<size_t>(cell.y) * count.x + cell.x];
}

// The plant must not be listed yet, or it would stand in two lists with only the later cell
// remembered. MoveInMap therefore removes it first.
void PlantInstanceSystem::AddToMap(Engine::Entity plant, Int2 cell) {
    plantsMap[static_cast<size_t>(cell.y) * parameters.worldGrid.BlocksCount().x + cell.x].push_back(plant);
    // The table goes by the entity's index, and (-1, -1) stands for a plant that is not listed.
    if (static_cast<size_t>(plant.index) >= mappedCells.size()) {
        mappedCells.resize(plant.index + 1, Int2(-1));
    }
    mappedCells[plant.index] = cell;
}

void PlantInstanceSystem::RemoveFromMap(Engine::Entity plant) {
    if (static_cast<size_t>(plant.index) >= mappedCells.size() || mappedCells[plant.index].x < 0) {
        return;
    }
    const Int2 cell = std::exchange(mappedCells[plant.index], Int2(-1));
    std::erase(plantsMap[static_cast<size_t>(cell.y) * parameters.worldGrid.BlocksCount().x + cell.x], plant);
}

void PlantInstanceSystem::MoveInMap(Engine::Entity plant, const Vec3& position) {
    const Int2 cell = CellOf(position);
    if (static_cast<size_t>(plant.index) < mappedCells.size() && mappedCells[plant.index] == cell) {
        return;
    }
    RemoveFromMap(plant);
    AddToMap(plant, cell);
}

// Only for plants already listed. MoveInMap would add any other, and so bring back one that was
// taken out as destroyed.
void PlantInstanceSystem::PlantMoved(Engine::Entity plant) {
    const bool isListed = static_cast<size_t>(plant.index) < mappedCells.size() && mappedCells[plant.index].x >= 0;
    if (const auto* component = World().Find<PlantComponent>(plant); component && isListed) {
        MoveInMap(plant, component->position.Value());
    }
}

void PlantInstanceSystem::InitializeInstancesCache() {
    plantsCache.assign(parameters.prototypes.size(), {});
    instancesObjectsQuery.DestroyAll();
    for (int prototype = 0; prototype < static_cast<int>(parameters.prototypes.size()); ++prototype) {
        for (int copy = 0; copy < parameters.instancesCount; ++copy) {
            AddInstance(prototype);
        }
    }
}

// The copy waits asleep at cachePosition. Its entity holds a reference to the component, by which
// ProcessPlantsPrepareToRenderer finds it again.
void PlantInstanceSystem::AddInstance(int prototype) {
    const Engine::Object* plant = parameters.prototypes[prototype].plant.Get();
    if (!plant) {
        throw Engine::DataError("plant kind {} has no template", prototype);
    }
    Engine::Object& copy = Engine::Instantiate(
        *plant, {.parent = parameters.prototypesRoot.Get(), .position = cachePosition, .rotation = Quat()});
    auto* component = copy.Get<PlantPhysicsComponent>();
    if (!component) {
        copy.DestroyNow();
        throw Engine::DataError("the plant \"{}\" has no PlantPhysicsComponent", plant->Name());
    }
    const Engine::Entity entity = World().Register(copy);
    World().Add(entity, Engine::Ref<PlantPhysicsComponent>(component));
    component->Sleep();
    plantsCache[prototype].push_back({entity, component});
}

void PlantInstanceSystem::OnUpdate() {
    InitPlantsMap();
    InitDynamicPrototypes();
    // Returns come before requests, so that a copy given back in this update can serve a plant
    // that waits for one.
    ProcessPlantsPrepareToRenderer();
    ProcessPlantsPrepareToInstance();

    Engine::CommandBuffer& commands = entityCommandBufferSystem->CreateCommandBuffer();
    ProcessPlantsRenderersJob(commands);

    if (!plantsInstanceQuery.IsEmpty()) {
        // One buffer for each batch, made here, so that they play back in the order of the batches.
        std::vector<Engine::Entity> plants(plantsInstanceQuery.Entities().begin(),
                                           plantsInstanceQuery.Entities().end());
        std::vector<Engine::CommandBuffer*> buffers;
        // 150 plants make three buffers, for plants 0 to 63, 64 to 127 and 128 to 149. A batch
        // finds its own as begin / 64.
        for (size_t begin = 0; begin < plants.size(); begin += plantsPerBatch) {
            buffers.push_back(&entityCommandBufferSystem->CreateCommandBuffer());
        }
        // The playback waits for this job.
        entityCommandBufferSystem->RunProducer([this, plants = std::move(plants), buffers = std::move(buffers)] {
            Engine::Jobs::ForBatches(plants.size(), plantsPerBatch, [&](size_t begin, size_t end) {
                ProcessPlantsInstancesJob(std::span(plants).subspan(begin, end - begin),
                                          *buffers[begin / plantsPerBatch]);
            });
        });
    }
}

void PlantInstanceSystem::InitPlantsMap() {
    if (plantsQuery.IsEmpty() || plantsMap.empty()) {
        return;
    }
    plantsQuery.Each([&](Engine::Entity plant, const PlantComponent& component, const PlantWorldBounds&) {
        AddToMap(plant, CellOf(component.position.Value()));
        World().Add(plant, PlantState{PlantStateType::Renderer});
        World().Add<PlantStateRenderer>(plant);
    });
}

void PlantInstanceSystem::InitDynamicPrototypes() {
    if (!dynamicPrototypes.empty()) {
        return;
    }
    dynamicPrototypes.assign(parameters.prototypes.size(), parameters.instancesCount);
    ProcessDynamicPrototypes();
}

// dynamicPrototypes holds the number of copies still to be made of each kind. A count drops only
// after its copy is made, so if AddInstance throws, that copy remains due.
void PlantInstanceSystem::ProcessDynamicPrototypes() {
    for (int prototype = 0; prototype < static_cast<int>(dynamicPrototypes.size()); ++prototype) {
        for (; dynamicPrototypes[prototype] > 0; --dynamicPrototypes[prototype]) {
            AddInstance(prototype);
        }
    }
}

void PlantInstanceSystem::ProcessPlantsPrepareToRenderer() {
    Engine::CommandBuffer commands;
    bool handledAny = false;
    const auto returnToRenderer = [&](Engine::Entity plant, PlantState& state, const PlantRenderer& renderer) {
        state.state = PlantStateType::Renderer;
        commands.Add<PlantStateRenderer>(plant);
        EnablePlantRenderers(renderer);
    };
    plantsPrepareToRendererQuery.Each([&](Engine::Entity plant, const PlantComponent&, const PlantRenderer& renderer,
                                          PlantState& state, const PlantStatePrepareToRenderer& tag) {
        // The copy's object may be gone by now. The plant is then drawn again in its old pose, and
        // nothing returns to the pool.
        const auto* held = World().Find<Engine::Ref<PlantPhysicsComponent>>(tag.entity);
        PlantPhysicsComponent* copy = held ? held->Get() : nullptr;
        if (!copy) {
            commands.Remove<PlantStatePrepareToRenderer>(plant);
            returnToRenderer(plant, state, renderer);
            return;
        }
        if (!copy->CanSleep()) {
            return;
        }
        handledAny = true;
        bool isDestroyed = false;
        if (copy->IsBroken()) {
            const Engine::Object& root = copy->Owner();
            isDestroyed = copy->NeedDestroyBroked() || root.Position().y <= cachePosition.y;
            if (!isDestroyed) {
                // A fallen tree: it is drawn, saved and found again where it came to rest.
                PlantComponent& pose = World().Get<PlantComponent>(plant);
                // The pose must be read before the copy is moved to cachePosition below. A plant
                // keeps a single scale, so y stands for all three axes.
                pose.position = HalfVec3(root.Position());
                pose.rotation = HalfQuat(root.Rotation());
                pose.scale = HalfFloat(root.LocalScale().y);
                plantRendererSystem->UpdateRendererTransform(pose, renderer,
                                                             World().Get<PlantWorldBounds>(plant).value);
                // Takes the rounded position, as PlantMoved does, so that both arrive at the same
                // cell.
                MoveInMap(plant, pose.position.Value());
                commands.Add<PlantSaveComponent>(plant);
            }
        }
        copy->Owner().SetPosition(cachePosition);
        copy->Sleep();
        plantsCache[World().Get<PlantComponent>(plant).prototype].push_back({tag.entity, copy});
        commands.Remove<PlantStatePrepareToRenderer>(plant);
        if (isDestroyed) {
            // A destroyed plant leaves the map and does not return to the Renderer state, so
            // bodies no longer find it.
            RemoveFromMap(plant);
            plantRendererSystem->MarkAsDestroyed(plant, commands);
        } else {
            returnToRenderer(plant, state, renderer);
        }
    });
    commands.Playback(World());
    if (handledAny) {
        Engine::Physics::SyncTransforms();
    }
}

void PlantInstanceSystem::ProcessPlantsPrepareToInstance() {
    Engine::CommandBuffer commands;
    bool handledAny = false;
    plantsPrepareToInstanceQuery.Each([&](Engine::Entity plant, const PlantComponent& component,
                                          const PlantRenderer& renderer, PlantState& state,
                                          const PlantStatePrepareToInstance&) {
        std::deque<Cache>& pool = plantsCache.at(component.prototype);
        // The plant keeps its state and tag, so it tries again in the next update, after
        // ProcessDynamicPrototypes has made the copies asked for.
        if (pool.empty()) {
            AddDynamicPrototypes(component.prototype, 1);
            return;
        }
        const Cache cache = pool.front();
        pool.pop_front();
        if (!cache.plant) {
            return;  // Its object went with its scene; the plant takes the next copy.
        }
        handledAny = true;
        Engine::Object& root = cache.plant->Owner();
        root.SetRotation(component.rotation.Value());
        root.SetLocalScale(Vec3(component.scale.Value()));
        root.SetPosition(component.position.Value());
        // Woken only once it stands in the plant's pose; earlier, it would be awake at
        // cachePosition.
        cache.plant->WakeUp();

        state.state = PlantStateType::Instance;
        commands.Remove<PlantStatePrepareToInstance>(plant);
        commands.Add(plant, PlantStateInstance{cache.entity});
        DisablePlantRenderers(renderer);
    });
    commands.Playback(World());
    if (handledAny) {
        Engine::Physics::SyncTransforms();
    }
    ProcessDynamicPrototypes();
}

// Changes the two meshes and leaves the billboard alone. A null plantMesh1 has no LodMembership
// and is passed over.
void PlantInstanceSystem::SetMeshMask(const PlantRenderer& renderer, int mask) const {
    for (const Engine::Entity mesh : {renderer.plantMesh0, renderer.plantMesh1}) {
        if (auto* membership = World().Find<SimpleRender::LodMembership>(mesh)) {
            membership->mask = mask;
        }
    }
}

void PlantInstanceSystem::EnablePlantRenderers(const PlantRenderer& renderer) const {
    SetMeshMask(renderer, parameters.lodMask);
}

void PlantInstanceSystem::DisablePlantRenderers(const PlantRenderer& renderer) const {
    // A mask of 0 holds no level of detail, so the meshes are not drawn on top of the physical
    // copy.
    SetMeshMask(renderer, 0);
}

Engine::Bounds PlantInstanceSystem::ReachOf(const DynamicBody::WorldBounds& bounds,
                                            const DynamicBody::BoundPlantExtent& extent) {
    return {bounds.aabb.center, bounds.aabb.extents + extent.extent};
}

void PlantInstanceSystem::ProcessPlantsRenderersJob(Engine::CommandBuffer& commands) {
    const WorldGrid& grid = parameters.worldGrid;
    if (plantsMap.empty()) {
        return;
    }
    bodiesQuery.Each([&](const DynamicBody::WorldBounds& bounds, const BoundState& state,
                         const DynamicBody::BoundPlantExtent& extent) {
        if (!CanTouchPlants(state)) {
            return;
        }
        const Engine::Bounds reach = ReachOf(bounds, extent);
        const Vec3 corner = reach.center - reach.extents;
        const Int2 first = CellOf(corner);
        // The number of cells to search beyond the first. With the origin at 0 and blocks of 50, a
        // reach from x = 45 to 65 starts in cell 0 and adds ceil(0.4) = 1, so cell 1 is searched
        // too. One cell too many does no harm, as Intersect decides.
        const Int2 count(glm::ceil(Vec2(reach.extents.x, reach.extents.z) * 2.0f / grid.BlockSize()));
        for (Int2 cell(first.x, first.y); cell.y <= first.y + count.y; ++cell.y) {
            for (cell.x = first.x; cell.x <= first.x + count.x; ++cell.x) {
                for (const Engine::Entity plant : PlantsIn(cell)) {
                    PlantState& plantState = World().Get<PlantState>(plant);
                    if (plantState.state == PlantStateType::Renderer &&
                        Intersect(reach, World().Get<PlantWorldBounds>(plant).value)) {
                        // The state changes at once while the tags are only queued, so a second
                        // body that reaches the same plant does not queue them again.
                        plantState.state = PlantStateType::PrepareToInstance;
                        commands.Remove<PlantStateRenderer>(plant);
                        commands.Add<PlantStatePrepareToInstance>(plant);
                    }
                }
            }
        }
    });
}

// Uses the same test as ProcessPlantsRenderersJob; if the two differed, a body at rest near a
// plant could have it swapped back and forth. Batches can run side by side, so each changes only
// the states of its own plants and writes to its own buffer.
void PlantInstanceSystem::ProcessPlantsInstancesJob(std::span<const Engine::Entity> plants,
                                                    Engine::CommandBuffer& commands) const {
    const std::span<const Engine::Entity> bodies = bodiesQuery.Entities();
    for (const Engine::Entity plant : plants) {
        PlantState& state = World().Get<PlantState>(plant);
        if (state.state != PlantStateType::Instance) {
            continue;
        }
        const Engine::Bounds& plantBounds = World().Get<PlantWorldBounds>(plant).value;
        const bool isTouched = std::ranges::any_of(bodies, [&](Engine::Entity body) {
            return CanTouchPlants(World().Get<BoundState>(body)) &&
                   Intersect(ReachOf(World().Get<DynamicBody::WorldBounds>(body),
                                     World().Get<DynamicBody::BoundPlantExtent>(body)),
                             plantBounds);
        });
        if (!isTouched) {
            state.state = PlantStateType::PrepareToRenderer;
            commands.Remove<PlantStateInstance>(plant);
            // The removal above is only queued, so the copy's entity can still be read here and
            // handed on to the next tag.
            commands.Add(plant, PlantStatePrepareToRenderer{World().Get<PlantStateInstance>(plant).entity});
        }
    }
}

}  // namespace Korvane::GameTerrain
