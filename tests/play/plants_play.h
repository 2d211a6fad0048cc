// What the plays with plants share: the kind of a plant of the terrain, and the one of a kind nearest to a place.
#pragma once

#include <string_view>

#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/plants/plant_renderer_system.h"
#include "terrain/rendering/render_components.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::Testing {

inline Engine::EntityWorld& PlantsWorld() {
    return *GameTerrain::TerrainWorld::Instance()->World();
}

/// The name of the plant's template, such as "spruce_a".
inline std::string KindOf(const GameTerrain::PlantComponent& plant) {
    const auto& prototypes = PlantsWorld().FindSystem<GameTerrain::PlantRendererSystem>()->Parameters().prototypes;
    return prototypes.at(plant.prototype).plant->Name();
}

/// The plant whose kind starts with `kind` nearest to `place` but more than `beyond` metres from it; none when
/// there is no such plant.
inline Engine::Entity NearestPlant(std::string_view kind, Engine::Vec2 place, float beyond) {
    Engine::Entity nearest;
    float nearestDistance = Engine::infinity;
    Engine::Query<const GameTerrain::PlantComponent>(PlantsWorld())
        .Each([&](Engine::Entity entity, const GameTerrain::PlantComponent& plant) {
            const float distance = glm::distance(XZ(plant.position.Value()), place);
            if (KindOf(plant).starts_with(kind) && distance > beyond && distance < nearestDistance) {
                nearest = entity;
                nearestDistance = distance;
            }
        });
    return nearest;
}

}  // namespace Korvane::Testing
