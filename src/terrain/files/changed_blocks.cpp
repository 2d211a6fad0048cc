// The part of `Serialization` that saved games use.
#include "engine/core/log.h"
#include "terrain/files/fields.h"
#include "terrain/files/serialization.h"

namespace Korvane::GameTerrain::Serialization {
namespace {

/// A record whose fields have been told apart but not yet looked into.
struct ChangedBlock {
    Int2 index;
    Engine::Bytes baseMap;
    Engine::Bytes mudMap;
    Engine::Bytes extrudes;
};

std::vector<ChangedBlock> ReadList(BinaryReader& reader) {
    constexpr int maxRecords = 1 << 20;
    ReadInt(reader);  // The version.
    std::vector<ChangedBlock> records;
    for (int left = ReadCount(reader, maxRecords); left > 0; --left) {
        records.push_back({ReadInt2(reader), ReadByteArray(reader), ReadByteArray(reader), ReadByteArray(reader)});
    }
    return records;
}

/// Works on a copy, so that a fault in any field leaves the block whole.
void Apply(const ChangedBlock& record, TerrainBlocks& blocks) {
    if (!blocks.Contains(record.index)) {
        throw Engine::DataError("it lies outside the level");
    }
    TerrainBlock block = blocks[record.index];
    block.SetBaseMap(DecodeMap(record.baseMap).value_or(Engine::Image()));
    block.mudMapTexture = nullptr;
    if (const auto mudMap = DecodeMap(record.mudMap)) {
        block.SetMudMap(*mudMap);
    }
    block.extrudeMap = ToExtrudeMap(record.extrudes);
    // Any from before would go on showing, and saving, the ruts of before.
    block.baseMapRenderTexture = block.mudMapRenderTexture = nullptr;
    block.needSave = true;
    blocks[record.index] = std::move(block);
}

}  // namespace

void SerializeChangedTerrainBlocks(BinaryWriter& writer, const TerrainBlocks& blocks) {
    WriteInt(writer, Version);
    WriteInt(writer, static_cast<int>(std::ranges::count_if(blocks, &TerrainBlock::needSave)));
    for (const Int2& index : blocks.Indices()) {
        if (const TerrainBlock& block = blocks[index]; block.needSave) {
            WriteInt2(writer, index);
            WriteTexture2D(writer, block.baseMapRenderTexture.get());
            WriteTexture2D(writer, block.mudMapRenderTexture.get());
            WriteByteArray(writer, block.extrudeMap.Texels());
        }
    }
}

void DeserializeChangedTerrainBlocks(BinaryReader& reader, TerrainBlocks& blocks) {
    for (const ChangedBlock& record : ReadList(reader)) {
        try {
            Apply(record, blocks);
        } catch (const Engine::DataError& error) {
            Engine::Log::Error("The saved block ({}, {}) is skipped: {}", record.index.x, record.index.y, error.what());
        }
    }
}

}  // namespace Korvane::GameTerrain::Serialization
