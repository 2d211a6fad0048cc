/*
 * Builds a flat yard from one terrain block, launches it as a level and puts a truck in it as the
 * player's. The yard has to be open before a truck is entered, and a truck has to be active before
 * its engine is started.
 */
#include "trucks/truck_test.h"

#include "terrain/environment/audio_manager.h"
#include "terrain_support/test_level.h"

namespace Korvane::Physics::Trucks {

using namespace GameTerrain;

void TruckTest::OpenYard(const TerrainBlock& block) {
    // The yard is 64 x 512 m, so 4 x 32 blocks are 16 m each, and the corner at (-32, -256)
    // centres them on the origin.
    TerrainBlocks blocks({4, 32}, block);
    WriteTestLevel(
        blocks, {-32.0f, -256.0f},
        {"managers/settings", "cameras/main_camera", "environment/particles", "environment/audio", "trucks/managers"});
    Launch(testLevelName);
    Audio::AudioManager::Instance()->SetAmbientSoundEnabled(false);  // The trucks' own sounds are measured alone.
}

TerrainBlock TruckTest::Asphalt() {
    return PlainBlock();
}

TerrainBlock TruckTest::Mud() {
    TerrainBlock block = PlainBlock({0, 255, 220, 0});
    block.grassMaterial.isExtrudable = block.dirtMaterial.isExtrudable = true;
    return block;
}

Truck& TruckTest::Enter(std::string_view model, const Vec3& position) {
    const Ref<Truck> truck = Manager().Instantiate(model, position, {});
    Manager().SetActiveTruck(truck);
    RunSeconds(1.5);
    return *truck;
}

void TruckTest::StartUp() {
    Control().OnIgnitionPressed();
    WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    Control().OnHandbrakePressed();
}

}  // namespace Korvane::Physics::Trucks
