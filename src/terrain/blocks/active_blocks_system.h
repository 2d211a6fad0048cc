// Lists, in every frame, the blocks on which a truck or a trailer may act. Mud is worked out and drawn only there.
#pragma once

#include "engine/ecs/world.h"
#include "terrain/blocks/world_grid.h"
#include "terrain/bodies/body_components.h"

namespace Korvane::GameTerrain {

struct ActiveBlocksSystemParameters {
    WorldGrid worldGrid;
};

class ActiveBlocksSystem final : public Engine::System {
public:
    using System::System;

    const ActiveBlocksSystemParameters& Parameters() const { return parameters; }
    void SetParameters(const ActiveBlocksSystemParameters& value) { parameters = value; }

    /// Each block once.
    const std::vector<Int2>& ActiveBlocks() const { return activeBlocks; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void AddBlocksUnder(const Engine::Bounds& bounds);
    void RemoveDuplicates();

    ActiveBlocksSystemParameters parameters;
    std::vector<Int2> activeBlocks;
    Engine::Query<const DynamicBody::WorldBounds, const DynamicBody::BoundState> bodies{World()};
};

}  // namespace Korvane::GameTerrain
