// A level's two files, and the record of changed blocks in its saved game. docs/terrain.md has the formats.
// The readers throw `DataError`, which for a file begins with its path.
#pragma once

#include <filesystem>

#include "engine/ecs/world.h"
#include "engine/serial/binary.h"
#include "terrain/blocks/terrain_block.h"

namespace Korvane::GameTerrain {

/// The ground's layer textures. Files name one by its index; the writer finds that by the pointer.
using Layers = std::span<const std::shared_ptr<Engine::Texture>>;

namespace Serialization {

constexpr std::string_view terrainWorldName = "TerrainWorld";
constexpr int Version = 0;
constexpr int maxBlocksPerSide = 1024;

/// Paths below the data folder.
std::string GetTerrainBlocksDataBinaryPath(std::string_view levelName);
std::string GetWorldBinaryPath(std::string_view levelName);
Engine::Bytes ReadBinary(std::string_view path);

TerrainBlocks DeserializeTerrainBlocks(std::string_view levelName, Layers layers);
/// The plants and the grass. The world must not have had an entity yet, and stays empty after a failure.
void DeserializeTerrainWorld(std::string_view levelName, Engine::EntityWorld& world);

/// The bytes of the two files. Of a block's maps the textures are written, not their copies on the CPU; of the
/// world, every `PlantComponent` and `GrassComponent`. Safe in a job.
Engine::Bytes EncodeTerrainBlocks(Layers layers, const TerrainBlocks& blocks);
Engine::Bytes EncodeTerrainWorld(const Engine::EntityWorld& world);
/// These write them below `dataFolder`.
void SerializeTerrainBlocks(const std::filesystem::path& dataFolder, std::string_view levelName, Layers layers,
                            const TerrainBlocks& blocks);
void SerializeTerrainWorld(const std::filesystem::path& dataFolder, std::string_view levelName,
                           const Engine::EntityWorld& world);

/// Writes the blocks that have `needSave`, with their maps read back from the render textures.
void SerializeChangedTerrainBlocks(Engine::BinaryWriter& writer, const TerrainBlocks& blocks);
/// A list that cannot be read to its end changes nothing. A bad record in a sound list is logged and skipped.
void DeserializeChangedTerrainBlocks(Engine::BinaryReader& reader, TerrainBlocks& blocks);

}  // namespace Serialization

}  // namespace Korvane::GameTerrain
