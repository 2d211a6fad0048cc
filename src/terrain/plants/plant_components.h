// What the entities of plants and grass carry, and the table of their kinds.
#pragma once

#include <cstdint>

#include "engine/ecs/entity.h"
#include "engine/scene/references.h"
#include "terrain/plants/half_vector.h"

namespace Korvane::GameTerrain {

/// The 18 bytes for which a plant or a tuft of grass stands in the world file. Positions have steps of 0.25 m beyond
/// 256 m from the origin, which is why levels are centred on it.
struct Placing {
    Mat4 Matrix() const { return Engine::Compose(position.Value(), rotation.Value(), Vec3(scale.Value())); }

    HalfVec3 position;
    HalfQuat rotation;
    HalfFloat scale;
    std::uint16_t prototype = 0;  ///< An index into the terrain world's table.
};

/// `PlantComponent{{position, rotation, scale, prototype}}` takes single-precision values.
struct PlantComponent : Placing {};
struct GrassComponent : Placing {};

static_assert(sizeof(PlantComponent) == 18 && sizeof(GrassComponent) == 18);

/// The entities that draw a plant.
struct PlantRenderer {
    Engine::Entity plantMesh0;
    Engine::Entity plantMesh1;  ///< Null when the mesh has a single material.
    Engine::Entity billboarMesh;
};

struct PlantWorldBounds {
    Engine::Bounds value;
};

enum class PlantStateType : std::uint8_t { Renderer, PrepareToInstance, Instance, PrepareToRenderer };

struct PlantState {
    PlantStateType state = PlantStateType::Renderer;
};

// One tag for each state. In the last two a pooled physical copy stands in for the plant.
struct PlantStateRenderer {};
struct PlantStatePrepareToInstance {};
struct PlantStateInstance {
    Engine::Entity entity;
};
struct PlantStatePrepareToRenderer {
    Engine::Entity entity;
};

/// The plant's pose differs from the world file's, and is saved.
struct PlantSaveComponent {};
/// The plant is gone for good.
struct PlantDestroyComponent {};

/// The two templates of one kind of plant.
struct PlantPrototype {
    static void Describe(Engine::Type<PlantPrototype>& type) {
        type.Field("plant", &PlantPrototype::plant).Field("billboard", &PlantPrototype::billboard);
    }

    Engine::Ref<Engine::Object> plant;
    Engine::Ref<Engine::Object> billboard;
};

}  // namespace Korvane::GameTerrain
