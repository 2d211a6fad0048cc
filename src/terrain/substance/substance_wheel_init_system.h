// Gives every new wheel its two samples, zero-filled.
#pragma once

#include "engine/ecs/world.h"
#include "terrain/bodies/wheel_components.h"
#include "terrain/substance/substance_data.h"

namespace Korvane::GameTerrain {

template <ISubstanceData Sample>
class SubstanceWheelInitSystem : public Engine::System {
public:
    using System::System;

private:
    // Adding the sample takes the wheel out of the query below, so samples written later are not
    // reset to zero.
    void OnUpdate() override { newWheels.template AddToAll<Sample>(); }

    // WheelSize is what marks an entity as a wheel here; its values are not read.
    Engine::Query<const DynamicBody::WheelSize> newWheels =
        MakeQuery<const DynamicBody::WheelSize>(Engine::Without<Sample>());
};

using SubstanceWheelInitMudSystem = SubstanceWheelInitSystem<MudData>;
using SubstanceWheelInitWaterSystem = SubstanceWheelInitSystem<WaterData>;

}  // namespace Korvane::GameTerrain
