// The changed blocks in a level's saved file, as they are once unzipped. A list that cannot be read to its end
// changes nothing; of one that can, each record applies whole or not at all.
#include "engine/core/log.h"
#include "engine/serial/image.h"
#include "fuzz_target.h"
#include "terrain/files/fields.h"
#include "terrain/files/serialization.h"

using namespace Korvane::GameTerrain;

namespace {

TerrainBlocks Level() {
    TerrainBlock block;
    block.SetBaseMap(Engine::Image(32, 32, {10, 20, 0, 255}));
    return TerrainBlocks({2, 2}, block);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    // One record of a block with ruts: its base map, no mud map, and its extrusions.
    const Engine::Bytes list = Serialization::WriteToBytes([](Engine::BinaryWriter& writer) {
        Serialization::WriteInt2(writer, {Serialization::Version, 1});
        Serialization::WriteInt2(writer, {1, 0});
        Serialization::WriteByteArray(writer, Engine::EncodePng(Engine::Image(32, 32, {0, 0, 0, 255})));
        Serialization::WriteByteArray(writer, {});
        Serialization::WriteByteArray(writer, Engine::Bytes(625, 40));
    });
    Fuzz::PlantSeed(*count, *arguments, list);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const TerrainBlocks level = Level();
    TerrainBlocks blocks = level;
    try {
        Serialization::DeserializeChangedTerrainBlocks(*Serialization::OpenReader({data, size}), blocks);
    } catch (const Engine::DataError&) {
        if (std::ranges::any_of(blocks, &TerrainBlock::needSave)) {
            __builtin_trap();
        }
        return 0;
    }
    for (const TerrainBlock& block : blocks) {
        if (block.needSave && (!block.baseMapTexture || block.baseMap.IsEmpty())) {
            __builtin_trap();
        }
    }
    return 0;
}
