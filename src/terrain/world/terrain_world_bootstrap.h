// Makes a level's entity world, with all its systems in their order.
#pragma once

#include "engine/ecs/world.h"

namespace Korvane::GameTerrain::TerrainWorldBootstrap {

/// The new world is the default one and runs in every frame. It has no entities yet, since the world file must be
/// the first to make any: a system waits for its parameters.
std::shared_ptr<Engine::EntityWorld> Initialize(std::string_view defaultWorldName);

}  // namespace Korvane::GameTerrain::TerrainWorldBootstrap
