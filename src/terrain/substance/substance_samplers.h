// In each physics step these measure the mud and the water under every active wheel. Others keep their last samples.
#pragma once

#include "engine/ecs/world.h"
#include "terrain/blocks/terrain_block.h"
#include "terrain/blocks/world_grid.h"
#include "terrain/bodies/wheel_components.h"
#include "terrain/substance/substance_data.h"

namespace Korvane::GameTerrain {

/// There is mud only where a rut has been cut.
MudData SampleMud(const TerrainBlocks& blocks, const WorldGrid& grid, const Vec3& center, float radius);
WaterData SampleWater(const TerrainBlocks& blocks, const WorldGrid& grid, const Vec3& center, float radius);

// Runs one sampling function, fixed at compile time, over the wheels. SetParameters must supply
// the blocks before the first update that meets an active wheel, because the pointer is
// dereferenced unchecked.
template <ISubstanceData Data, auto Sample>
class SubstanceWheelUpdateSystem : public Engine::System {
public:
    // The blocks are shared and kept alive by this system, while the grid is a copy: a changed
    // grid has to be handed in again.
    struct ParametersType {
        std::shared_ptr<TerrainBlocks> blocks;
        WorldGrid blocksGrid;
    };

    using System::System;

    const ParametersType& Parameters() const { return parameters; }
    void SetParameters(const ParametersType& value) { parameters = value; }

private:
    using Directions = DynamicBody::WheelPhysicsDirections;
    using Size = DynamicBody::WheelSize;
    using State = DynamicBody::WheelState;

    void OnUpdate() override {
        wheels.Each([this](Data& data, const Directions& directions, const Size& size, const State& state) {
            if (state.active) {
                // The whole sample is replaced, so nothing of the previous step lingers in it.
                data = Sample(*parameters.blocks, parameters.blocksGrid, directions.origin, size.radius);
            }
        });
    }

    ParametersType parameters;
    // Data is part of the query, so a wheel is passed over until SubstanceWheelInitSystem has
    // given it that component.
    Engine::Query<Data, const Directions, const Size, const State> wheels =
        MakeQuery<Data, const Directions, const Size, const State>();
};

using SubstanceWheelUpdateMudSystem = SubstanceWheelUpdateSystem<MudData, SampleMud>;
using SubstanceWheelUpdateWaterSystem = SubstanceWheelUpdateSystem<WaterData, SampleWater>;

}  // namespace Korvane::GameTerrain
