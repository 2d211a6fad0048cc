/*
 * Reads and writes the water part of a block: a presence byte, the map, two materials, then the
 * far, near and cell texels. Texels are copied straight between the stream and the maps' memory,
 * so a change to a texel type changes the file format. A count precedes each group of maps; 0
 * means that no texels follow. Where a group has several maps, the one count stands for all of
 * them.
 */
#include "terrain/files/water_fields.h"

namespace Korvane::GameTerrain::Serialization {
namespace {

// The texels of all these maps lie in memory as they do in the file.

template <class Map>
void ReadTexels(BinaryReader& reader, Map& map) {
    // The number of bytes comes from the map, which must therefore have its final size before the
    // call.
    reader.ReadBytes(map.Texels().data(), static_cast<int>(map.Texels().size_bytes()));
}

template <class Map>
void WriteTexels(BinaryWriter& writer, const Map& map) {
    writer.WriteBytes(map.Texels().data(), static_cast<int>(map.Texels().size_bytes()));
}

/// Reads the count before a map of a fixed size, and says whether the texels follow.
template <class Map>
bool ReadPresence(BinaryReader& reader, const Map& map, std::string_view what) {
    // The map passed in supplies the expected size. Only that number or 0 is accepted, so the
    // texels that follow always fit it exactly.
    const int count = ReadInt(reader);
    if (count != 0 && count != std::ssize(map.Texels())) {
        throw Engine::DataError("the water's {} has {} texels, not {}", what, count, map.Texels().size());
    }
    return count != 0;
}

template <class Map>
bool WritePresence(BinaryWriter& writer, const Map& map) {
    // The result tells the caller whether to write texels, which keeps the count and the data in
    // step.
    WriteInt(writer, map.IsEmpty() ? 0 : static_cast<int>(map.Texels().size()));
    return !map.IsEmpty();
}

}  // namespace

std::shared_ptr<WaterBlock> ReadWaterBlock(BinaryReader& reader) {
    if (ReadByte(reader) == 0) {
        return nullptr;
    }
    const auto map = ReadTexture2D(reader);
    // Unlike a block's mud or overlay map, this one is required once the presence byte is set.
    if (!map) {
        throw Engine::DataError("the water has no map");
    }
    auto water = std::make_shared<WaterBlock>();
    water->SetMap(*map);
    water->cleanMaterial = ReadWaterBlockMaterial(reader);
    water->muddyMaterial = ReadWaterBlockMaterial(reader);
    water->far = ReadWaterBlockFar(reader);
    water->near = ReadWaterBlockNear(reader);
    water->subBlock = ReadWaterSubBlock(reader);
    return water;
}

void WriteWaterBlock(BinaryWriter& writer, const WaterBlock* water) {
    WriteByte(writer, water ? 1 : 0);
    if (water) {
        // `mapTexture` must be set, since an empty array here is refused on reading.
        WriteTexture2D(writer, water->mapTexture.get());
        WriteWaterBlockMaterial(writer, water->cleanMaterial);
        WriteWaterBlockMaterial(writer, water->muddyMaterial);
        WriteWaterBlockFar(writer, water->far);
        WriteWaterBlockNear(writer, water->near);
        WriteWaterSubBlock(writer, water->subBlock);
    }
}

WaterFarBlock ReadWaterBlockFar(BinaryReader& reader) {
    WaterFarBlock far;
    // With a count of 0 the maps stay as their default construction left them.
    if (ReadPresence(reader, far.normalMudAlphaMap, "far map")) {
        ReadTexels(reader, far.normalMudAlphaMap);
        // Has no count of its own: its size is the one it was constructed with, and its presence
        // follows from the map before it.
        ReadTexels(reader, far.heightMap);
    }
    return far;
}

void WriteWaterBlockFar(BinaryWriter& writer, const WaterFarBlock& far) {
    if (WritePresence(writer, far.normalMudAlphaMap)) {
        WriteTexels(writer, far.normalMudAlphaMap);
        WriteTexels(writer, far.heightMap);
    }
}

WaterNearBlock ReadWaterBlockNear(BinaryReader& reader) {
    constexpr int maxTexels = 256 * 256;
    const int count = ReadCount(reader, maxTexels);
    // The side is not stored but derived. 49 gives 7 and passes; 50 also gives 7, but 7 x 7 is not
    // 50, so it throws. Square roots of perfect squares in this range are exact, so the cast loses
    // nothing.
    const Int2 size(static_cast<int>(std::sqrt(count)));
    if (size.x * size.y != count) {
        throw Engine::DataError("the water's near maps have {} texels, which is no square", count);
    }
    // A count of 0 passes too and gives three maps of size 0 x 0, for which the reads below ask
    // for no bytes.
    WaterNearBlock near{TexelMap<WaterNearBlock::Normal01Texel>(size), TexelMap<WaterNearBlock::Normal32Texel>(size),
                        TexelMap<WaterNearBlock::MudTexel>(size)};
    ReadTexels(reader, near.normal01Map);
    ReadTexels(reader, near.normal32Map);
    ReadTexels(reader, near.mudMap);
    return near;
}

void WriteWaterBlockNear(BinaryWriter& writer, const WaterNearBlock& near) {
    // Only this map's count is written, so the other two must have the same size; the reader gives
    // all three that one size.
    if (WritePresence(writer, near.normal01Map)) {
        WriteTexels(writer, near.normal01Map);
        WriteTexels(writer, near.normal32Map);
        WriteTexels(writer, near.mudMap);
    }
}

WaterSubBlock ReadWaterSubBlock(BinaryReader& reader) {
    WaterSubBlock subBlock;
    // The sub-block is itself the map of cells, so it is passed directly.
    if (ReadPresence(reader, subBlock, "map of cells")) {
        ReadTexels(reader, subBlock);
    }
    return subBlock;
}

void WriteWaterSubBlock(BinaryWriter& writer, const WaterSubBlock& subBlock) {
    if (WritePresence(writer, subBlock)) {
        WriteTexels(writer, subBlock);
    }
}

}  // namespace Korvane::GameTerrain::Serialization
