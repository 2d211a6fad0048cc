/*
 * Turns a level's blocks and its plant world into two binary files and back. Reading goes from a
 * path through `ParseFile`, which opens a reader over the whole content and adds the path to data
 * errors. Writing first encodes everything in memory and then hands the bytes to `WriteFile`. The
 * block format has no field tags, so `ReadBlock` and `WriteBlock` must list the same fields in the
 * same order, and layer indices only keep their meaning with the same layer table.
 */
#include "terrain/files/serialization.h"

#include "engine/ecs/world_format.h"
#include "engine/scene/content.h"
#include "terrain/files/fields.h"
#include "terrain/files/water_fields.h"
#include "terrain/plants/plant_components.h"

namespace Korvane::GameTerrain::Serialization {
namespace {

constexpr float maxCornerHeight = 1e6f;

// Reading and writing both take their component list from here, so the two cannot drift apart. The
// strings are the names under which the components are registered with the format.
Engine::WorldFormat WorldFileFormat() {
    return Engine::WorldFormat().With<PlantComponent>("PlantComponent").With<GrassComponent>("GrassComponent");
}

// Runs `parse` over a file's content and returns its result, which may be void. Messages grow from
// the inside out: a bad corner ends up as the path, then "block (1, 2)", then "a corner has an
// impossible height".
template <class Parse>
auto ParseFile(const std::string& path, Parse&& parse) {
    // Stands outside the try block, so an error from reading the content itself gets no second
    // prefix here.
    const auto reader = OpenReader(ReadBinary(path));
    try {
        return parse(*reader);
    } catch (const Engine::DataError& error) {
        throw Engine::DataError("{}: {}", path, error.what());
    }
}

void WriteFile(const std::filesystem::path& dataFolder, std::string_view path, Engine::ByteView bytes) {
    const std::filesystem::path file = Engine::Files::Inside(dataFolder, path);
    // Has no effect if the folder exists; a new level needs it before its first file can be
    // written.
    std::filesystem::create_directories(file.parent_path());
    Engine::Files::WriteSafely(file, bytes);
}

TerrainBlock ReadBlock(BinaryReader& reader, Layers layers) {
    TerrainBlock block;
    block.overlayTexcoordData = ReadFloat4(reader);
    block.corners = ReadFloat4(reader);
    // Asks whether all corners are within the limit rather than whether one exceeds it:
    // comparisons with NaN are false, so NaN is refused along with infinity. These heights later
    // feed the matrices and bounds of the drawn ground.
    if (!glm::all(glm::lessThan(glm::abs(block.corners), Vec4(maxCornerHeight)))) {
        throw Engine::DataError("a corner has an impossible height");
    }
    block.soundForest = ReadFloat(reader);
    block.soundWater = ReadFloat(reader);
    block.soundWaterOffset = ReadFloat2(reader);
    block.grassMaterial = ReadTerrainBlockMaterial(reader);
    block.dirtMaterial = ReadTerrainBlockMaterial(reader);
    block.overlayMaterial = ReadTerrainBlockMaterial(reader);
    // The base map is set even when the file has none, then from an empty image; the mud and
    // overlay maps are left untouched in that case.
    block.SetBaseMap(ReadTexture2D(reader).value_or(Engine::Image()));
    if (const auto mudMap = ReadTexture2D(reader)) {
        block.SetMudMap(*mudMap);
    }
    if (const auto overlayMap = ReadTexture2D(reader)) {
        block.SetOverlayMap(*overlayMap);
    }
    // The indices refer to the table passed in. Reordering that table changes which textures
    // existing files name.
    block.grass = ReadLayer(reader, layers);
    block.dirt = ReadLayer(reader, layers);
    block.overlay = ReadLayer(reader, layers);
    block.extrudeMap = ToExtrudeMap(ReadByteArray(reader));
    block.water = ReadWaterBlock(reader);
    return block;
}

void WriteBlock(BinaryWriter& writer, Layers layers, const TerrainBlock& block) {
    WriteFloat4(writer, block.overlayTexcoordData);
    WriteFloat4(writer, block.corners);
    WriteFloat(writer, block.soundForest);
    WriteFloat(writer, block.soundWater);
    WriteFloat2(writer, block.soundWaterOffset);
    WriteTerrainBlockMaterial(writer, block.grassMaterial);
    WriteTerrainBlockMaterial(writer, block.dirtMaterial);
    WriteTerrainBlockMaterial(writer, block.overlayMaterial);
    // The stored textures go into the level file, whereas the saved game's record of changed
    // blocks takes the render textures.
    WriteTexture2D(writer, block.baseMapTexture.get());
    WriteTexture2D(writer, block.mudMapTexture.get());
    WriteTexture2D(writer, block.overlayMapTexture.get());
    WriteLayer(writer, layers, block.grass);
    WriteLayer(writer, layers, block.dirt);
    WriteLayer(writer, layers, block.overlay);
    WriteByteArray(writer, block.extrudeMap.Texels());
    // A null pointer is allowed and marks a dry block.
    WriteWaterBlock(writer, block.water.get());
}

TerrainBlocks ReadBlocks(BinaryReader& reader, Layers layers) {
    // Read only to move past it; the value is not compared with `Version`.
    ReadInt(reader);  // The version.
    const Int2 size = ReadInt2(reader);
    // Besides refusing empty levels, this keeps the product below within an int: 1024 x 1024 is
    // 1,048,576.
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > maxBlocksPerSide) {
        throw Engine::DataError("a level cannot have {} x {} blocks", size.x, size.y);
    }
    std::vector<TerrainBlock> blocks;  // Not reserved: a false size must run into the end of the file first.
    for (int index = 0; index < size.x * size.y; ++index) {
        try {
            blocks.push_back(ReadBlock(reader, layers));
        } catch (const Engine::DataError& error) {
            // The position follows from the running index with y changing fastest: with size.y =
            // 4, index 6 is block (1, 2).
            throw Engine::DataError("block ({}, {}): {}", index / size.y, index % size.y, error.what());
        }
    }
    return {size, std::move(blocks)};
}

}  // namespace

std::string GetTerrainBlocksDataBinaryPath(std::string_view levelName) {
    return std::filesystem::path(levelName) / "BlocksData.bin";
}

std::string GetWorldBinaryPath(std::string_view levelName) {
    return std::filesystem::path(levelName) / "World.bin";
}

Engine::Bytes ReadBinary(std::string_view path) {
    return Engine::Content::Read(path);
}

TerrainBlocks DeserializeTerrainBlocks(std::string_view levelName, Layers layers) {
    return ParseFile(GetTerrainBlocksDataBinaryPath(levelName),
                     [&](BinaryReader& reader) { return ReadBlocks(reader, layers); });
}

void DeserializeTerrainWorld(std::string_view levelName, Engine::EntityWorld& world) {
    ParseFile(GetWorldBinaryPath(levelName), [&](BinaryReader& reader) { WorldFileFormat().Read(reader, world); });
}

Engine::Bytes EncodeTerrainBlocks(Layers layers, const TerrainBlocks& blocks) {
    // The version and size come first because `ReadBlocks` needs the size to know how many blocks
    // follow; no other count is stored.
    return WriteToBytes([&](BinaryWriter& writer) {
        WriteInt(writer, Version);
        WriteInt2(writer, blocks.Size());
        for (const TerrainBlock& block : blocks) {
            WriteBlock(writer, layers, block);
        }
    });
}

Engine::Bytes EncodeTerrainWorld(const Engine::EntityWorld& world) {
    return WriteToBytes([&](BinaryWriter& writer) { WorldFileFormat().Write(world, writer); });
}

void SerializeTerrainBlocks(const std::filesystem::path& dataFolder, std::string_view levelName, Layers layers,
                            const TerrainBlocks& blocks) {
    // The bytes are complete before `WriteFile` starts, so a failure while encoding leaves an
    // existing file as it was.
    WriteFile(dataFolder, GetTerrainBlocksDataBinaryPath(levelName), EncodeTerrainBlocks(layers, blocks));
}

void SerializeTerrainWorld(const std::filesystem::path& dataFolder, std::string_view levelName,
                           const Engine::EntityWorld& world) {
    WriteFile(dataFolder, GetWorldBinaryPath(levelName), EncodeTerrainWorld(world));
}

}  // namespace Korvane::GameTerrain::Serialization
