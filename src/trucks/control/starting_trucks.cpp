/*
 * Spawns a row of trucks centred on the owner when the first frame comes, each standing on the
 * terrain under its own place. The `TrucksManager` makes them, and the one whose model equals
 * `active` is handed back to it as the active truck.
 */
#include "trucks/control/starting_trucks.h"

#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void StartingTrucks::Describe(Type<StartingTrucks>& type) {
    type.Field("trucks", &StartingTrucks::trucks).Field("active", &StartingTrucks::active);
    type.Field("spacing", &StartingTrucks::spacing);
}

void StartingTrucks::OnFirstFrame() {
    TrucksManager& manager = *TrucksManager::Instance();
    const Quat rotation = Owner().Rotation();
    // The row starts half its length to the left: three trucks 6 apart stand at -6, 0 and 6. The
    // offset moves on before the model is checked, so an unknown one leaves a gap.
    float aside = -spacing * (static_cast<float>(trucks.size()) - 1.0f) / 2.0f;
    for (const std::string& model : trucks) {
        const Vec2 place = XZ(Owner().Position() + rotation * Axis::right * std::exchange(aside, aside + spacing));
        const float ground = GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated(place);
        Truck* truck = manager.Instantiate(model, XAY(place, ground), rotation);
        if (!truck) {
            Log::Error("There is no truck \"{}\" to start with", model);
            continue;
        }
        truck->Fuel().SetCurrent(truck->Fuel().Capacity());
        truck->Input().isHandbrake = true;
        if (model == active) {
            manager.SetActiveTruck(truck);
        }
    }
}

}  // namespace Korvane::Physics::Trucks
