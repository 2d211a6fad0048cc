// Makes a plant physical while a truck or a trailer is near it: the static plant gives way to a pooled jointed copy of
// its template, which bends, snaps and is torn out of the ground. Once nothing is near and the copy has come to rest,
// the plant is drawn statically again, where it now lies, or is gone for good if it broke apart.
#pragma once

#include <deque>

#include "engine/ecs/world.h"
#include "terrain/blocks/world_grid.h"
#include "terrain/bodies/body_components.h"
#include "terrain/plants/plant_components.h"
#include "terrain/plants/plant_physics_component.h"

namespace Korvane::GameTerrain {

class PlantRendererSystem;

struct PlantInstanceSystemParameters {
    std::vector<PlantPrototype> prototypes;
    Engine::Ref<Engine::Object> prototypesRoot;  ///< Where the pooled copies are made.
    int instancesCount = 5;                      ///< Copies added to a pool at a time.
    WorldGrid worldGrid;                         ///< The cells in which plants are looked up.
    int lodMask = 3;                             ///< That of a plant's meshes while it is drawn statically.
};

class PlantInstanceSystem final : public Engine::System {
public:
    /// Where idle copies wait.
    static constexpr Vec3 cachePosition{-16384.0f, -16384.0f, -16384.0f};

    struct Cache {
        Engine::Entity entity;
        Engine::Ref<PlantPhysicsComponent> plant;
    };
    using PlantsCache = std::vector<std::deque<Cache>>;  ///< Idle copies, oldest first, for each kind.

    using System::System;

    const PlantInstanceSystemParameters& Parameters() const { return parameters; }
    /// Makes the pools afresh.
    void SetParameters(const PlantInstanceSystemParameters& value);

    /// Idle copies of that kind.
    int CachedCount(int prototype) const { return static_cast<int>(plantsCache.at(prototype).size()); }
    /// The plants listed in that cell.
    std::span<const Engine::Entity> PlantsIn(Int2 cell) const;
    Int2 CellOf(const Vec3& position) const;
    /// Whoever gives a listed plant another pose calls it, so that the plant is found at its new place.
    void PlantMoved(Engine::Entity plant);

    /// Two boxes that touch overlap.
    static bool Intersect(const Engine::Bounds& a, const Engine::Bounds& b);

private:
    void OnCreate() override;
    void OnUpdate() override;

    void InitializeInstancesCache();
    void AddInstance(int prototype);
    void InitPlantsMap();
    void InitDynamicPrototypes();
    void AddDynamicPrototypes(int prototype, int count) { dynamicPrototypes[prototype] += count; }
    void ProcessDynamicPrototypes();
    void ProcessPlantsPrepareToRenderer();
    void ProcessPlantsPrepareToInstance();
    void EnablePlantRenderers(const PlantRenderer& renderer) const;
    void DisablePlantRenderers(const PlantRenderer& renderer) const;
    void SetMeshMask(const PlantRenderer& renderer, int mask) const;

    void AddToMap(Engine::Entity plant, Int2 cell);
    void RemoveFromMap(Engine::Entity plant);
    /// Lists the plant under the cell of its pose.
    void MoveInMap(Engine::Entity plant, const Vec3& position);

    /// A body's box, grown by its plant extent.
    static Engine::Bounds ReachOf(const DynamicBody::WorldBounds& bounds, const DynamicBody::BoundPlantExtent& extent);
    void ProcessPlantsRenderersJob(Engine::CommandBuffer& commands);
    void ProcessPlantsInstancesJob(std::span<const Engine::Entity> plants, Engine::CommandBuffer& commands) const;

    PlantInstanceSystemParameters parameters;
    std::vector<std::vector<Engine::Entity>> plantsMap;  ///< By cell, row by row along x.
    std::vector<Int2> mappedCells;                       ///< By entity index: where a plant is listed.
    PlantsCache plantsCache;
    std::vector<int> dynamicPrototypes;  ///< Empty until the first update.
    Engine::CommandBufferSystem* entityCommandBufferSystem = nullptr;
    PlantRendererSystem* plantRendererSystem = nullptr;

    // Plants wait for their renderers, which give them their bounds and may have given them a saved pose.
    Engine::Query<const PlantComponent, const PlantWorldBounds> plantsQuery =
        MakeQuery<const PlantComponent, const PlantWorldBounds>(Engine::Without<PlantState, PlantDestroyComponent>());
    Engine::Query<const PlantComponent, const PlantRenderer, const PlantWorldBounds, PlantState,
                  const PlantStateInstance>
        plantsInstanceQuery = MakeQuery<const PlantComponent, const PlantRenderer, const PlantWorldBounds, PlantState,
                                        const PlantStateInstance>(Engine::Without<PlantDestroyComponent>());
    Engine::Query<const PlantComponent, const PlantRenderer, PlantState, const PlantStatePrepareToInstance>
        plantsPrepareToInstanceQuery =
            MakeQuery<const PlantComponent, const PlantRenderer, PlantState, const PlantStatePrepareToInstance>(
                Engine::Without<PlantDestroyComponent>());
    Engine::Query<const PlantComponent, const PlantRenderer, PlantState, const PlantStatePrepareToRenderer>
        plantsPrepareToRendererQuery =
            MakeQuery<const PlantComponent, const PlantRenderer, PlantState, const PlantStatePrepareToRenderer>(
                Engine::Without<PlantDestroyComponent>());
    Engine::Query<const DynamicBody::WorldBounds, const DynamicBody::BoundState, const DynamicBody::BoundPlantExtent>
        bodiesQuery = MakeQuery<const DynamicBody::WorldBounds, const DynamicBody::BoundState,
                                const DynamicBody::BoundPlantExtent>();
    Engine::Query<const Engine::Ref<PlantPhysicsComponent>> instancesObjectsQuery{World()};
};

}  // namespace Korvane::GameTerrain
