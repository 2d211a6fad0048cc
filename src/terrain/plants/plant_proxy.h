// Stands for a plant placed by hand in a scene: the plant's entity takes the object's pose.
#pragma once

#include "engine/ecs/world.h"
#include "engine/scene/prelude.h"
#include "terrain/plants/plant_components.h"

namespace Korvane::GameTerrain {

class PlantProxy final : public Engine::Component, public Engine::EntitySource {
public:
    static void Describe(Engine::Type<PlantProxy>& type) { type.Field("prototype", &PlantProxy::prototype); }

    /// The plant as it stands now; its scale is the object's own along y.
    PlantComponent Value() const {
        return {{Owner().Position(), Owner().Rotation(), Owner().LocalScale().y, prototype}};
    }

    void AddToEntity(Engine::EntityWorld& world, Engine::Entity entity) override { world.Add(entity, Value()); }

private:
    std::uint16_t prototype = 0;  ///< An index into the terrain world's table of plants.
};

}  // namespace Korvane::GameTerrain
