// The fixture of the trucks' tests: the real trucks on a flat yard, driven through `TruckControl`.
#pragma once

#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

inline const auto everyTruck = testing::Values("uaz469", "zil130", "kraz255");

class TruckTest : public Testing::Player {
protected:
    /// Opens a yard of 64 x 512 m around the origin, all made of `block`.
    void OpenYard(const GameTerrain::TerrainBlock& block = Asphalt());
    static GameTerrain::TerrainBlock Asphalt();
    static GameTerrain::TerrainBlock Mud();

    /// Spawns a truck that faces along z, makes it the player's and lets it settle.
    Truck& Enter(std::string_view model, const Vec3& position = {0.0f, 0.0f, -200.0f});
    /// Starts the engine, waits for it and releases the handbrake.
    void StartUp();

    static TruckControl& Control() { return *TruckControl::Instance(); }
    static TrucksManager& Manager() { return *TrucksManager::Instance(); }
};

}  // namespace Korvane::Physics::Trucks
