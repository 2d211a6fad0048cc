// Reads a desktop terrain file (type STG) into a `TerrainGeometry` and its game data. Its blocks are kept as bytes
// until `blockDeserialize` decodes one. Nothing here keeps state, so it runs on any thread.
//
// A file that breaks one of the format's rules is logged and refused with false, and the structures keep what was
// read up to there. Data that ends early or cannot be a value at all throws `DataError`.
#pragma once

#include <optional>

#include "engine/serial/binary.h"
#include "terrain/desktop_reader/terrain_geometry.h"

namespace Korvane::Lib::TerrainSTGLoad {

bool loadSTG(TerrainGeometry& stg, TerrainGamedata& gameData, Engine::BinaryReader& reader);

/// Decodes `blockResource.buffer` into `blockResource.block`. It marks the plants that the block lists, so `stg`
/// must be the file that the block came from.
bool blockDeserialize(TerrainBlockResource& blockResource, TerrainGeometry& stg, Engine::Int2 blockCoord);
/// Decodes the block at `blockCoord` of `stg.blocks`, and logs "Cant deserialize block" when that fails for any reason.
bool blockDeserialize(TerrainGeometry& stg, Engine::Int2 blockCoord);

// The steps of `loadSTG`.

/// The game data, then the world's extent and corner into `stg.blocks`.
void deserializeSTGGameData(TerrainGamedata& gameData, TerrainGeometry& stg, Engine::BinaryReader& reader);
void deserializeSTGModels(TerrainGeometry& stg, Engine::BinaryReader& reader);
/// A 32-bit size and that many bytes.
std::vector<std::uint8_t> readBlockResource(Engine::BinaryReader& reader);
/// A 32-bit size and a DDS image of that many bytes.
Texture2D textureDeserialize(Engine::BinaryReader& reader);

}  // namespace Korvane::Lib::TerrainSTGLoad
