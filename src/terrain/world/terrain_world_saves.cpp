// What the terrain keeps in the level's saved file.
#include "engine/serial/compression.h"
#include "terrain/files/fields.h"
#include "terrain/mud/mud_system.h"
#include "terrain/plants/plant_save_system.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::GameTerrain {

// A save without the key yields an empty text, and the blocks then stay as they are. The plants
// load in either case, even after damaged block data.
void TerrainWorld::OnAfterLoadFileSave(Vek::Services::ISaveKeys& keys) {
    const std::string text = keys.GetString(blocksSaveKey, "");
    if (!text.empty() && RestoreBlocks(text)) {
        // The mud and the collider's heights follow from the blocks, so both are refreshed once
        // the blocks are restored.
        System<MudSystem>().UpdateMudBlocks();
        UpdateTerrainHeights();
    }
    if (auto* plants = world->FindSystem<PlantSaveSystem>()) {
        plants->OnAfterLoad(keys);
    }
}

// Undoes the steps of OnBeforeSaveFileSave in reverse order. Only a DataError is reported and
// turned into false; other exceptions pass on to the caller.
bool TerrainWorld::RestoreBlocks(const std::string& text) {
    try {
        const auto reader = Serialization::OpenReader(Engine::GUnzip(Engine::FromBase64(text)));
        Serialization::DeserializeChangedTerrainBlocks(*reader, *blocks);
        return true;
    } catch (const Engine::DataError& error) {
        Vek::Services::ReportDamagedObject(blocksSaveKey, text, error.what());
        return false;
    }
}

void TerrainWorld::OnBeforeSaveFileSave(Vek::Services::ISaveKeys& keys) {
    const Engine::Bytes changes = Serialization::WriteToBytes(
        [this](Engine::BinaryWriter& writer) { Serialization::SerializeChangedTerrainBlocks(writer, *blocks); });
    // The save holds strings, so the compressed bytes are turned into Base64 text.
    keys.SetString(blocksSaveKey, Engine::ToBase64(Engine::GZip(changes)));
    if (auto* plants = world->FindSystem<PlantSaveSystem>()) {
        plants->OnBeforeSave(keys);
    }
}

}  // namespace Korvane::GameTerrain
