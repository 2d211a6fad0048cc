/*
 * Reads and writes the building blocks of the terrain records: counted byte arrays, PNG maps,
 * layer indices and surface materials. Each variable-length field starts with an int count, which
 * is checked before memory is set aside for it. A missing texture or rut map travels as an array
 * of length 0 and comes back as an empty value, so the writers and readers here must change in
 * pairs.
 */
#include "terrain/files/fields.h"

#include <sstream>

namespace Korvane::GameTerrain::Serialization {
namespace {

constexpr int bufferSize = 65536;
// Passed to the PNG decoder with each map, as the limit on its side.
constexpr int maxMapSide = 256;
/// Room for the largest map, even as a PNG file that does not compress.
constexpr int maxArrayBytes = 1 << 20;

}  // namespace

std::unique_ptr<BinaryReader> OpenReader(Engine::ByteView bytes) {
    // The stream gets its own copy of the bytes, so the caller's buffer may go away while the
    // reader is in use.
    auto stream = std::make_unique<std::istringstream>(std::string(Engine::AsText(bytes)));
    return std::make_unique<Tools::StreamBinaryReader>(std::move(stream), bufferSize);
}

Engine::Bytes WriteToBytes(const std::function<void(BinaryWriter&)>& write) {
    // Declared before the writer, which holds a stream on this buffer, so that it is destroyed
    // after it.
    std::stringbuf memory;
    Tools::StreamBinaryWriter writer(std::make_unique<std::ostream>(&memory), bufferSize);
    write(writer);
    // The writer works through a buffer, so it is closed before the memory is looked at.
    writer.Dispose();
    return {memory.view().begin(), memory.view().end()};
}

int ReadCount(BinaryReader& reader, int most) {
    const int count = ReadInt(reader);
    if (count < 0 || count > most) {
        throw Engine::DataError("the length {} lies outside 0..{}", count, most);
    }
    return count;
}

Engine::Bytes ReadByteArray(BinaryReader& reader) {
    // The limit applies before the allocation: a corrupt length costs at most 1 MiB, and a
    // negative one throws.
    Engine::Bytes bytes(ReadCount(reader, maxArrayBytes));
    Tools::ReadBytes(reader, bytes, static_cast<int>(bytes.size()));
    return bytes;
}

void WriteByteArray(BinaryWriter& writer, Engine::ByteView bytes) {
    WriteInt(writer, static_cast<int>(bytes.size()));
    Tools::Write(writer, bytes);
}

TexelMap<std::uint8_t> ToExtrudeMap(Engine::Bytes bytes) {
    constexpr int side = TerrainTools::extrudeMapSize;
    if (bytes.empty()) {
        return {};
    }
    // The map takes its dimensions from the constant, not from the data, so the byte count has to
    // match exactly.
    if (std::ssize(bytes) != std::ptrdiff_t{side} * side) {
        throw Engine::DataError("the rut map has {} bytes, not {}", bytes.size(), side * side);
    }
    return {std::make_shared<Engine::Bytes>(std::move(bytes)), Int2(side)};
}

std::optional<Engine::Image> ReadTexture2D(BinaryReader& reader) {
    return DecodeMap(ReadByteArray(reader));
}

std::optional<Engine::Image> DecodeMap(Engine::ByteView png) {
    return png.empty() ? std::nullopt : std::optional(Engine::DecodePng(png, maxMapSide));
}

void WriteTexture2D(BinaryWriter& writer, const Engine::Texture* texture) {
    WriteByteArray(writer, texture ? Engine::EncodePng(texture->ToImage()) : Engine::Bytes());
}

std::shared_ptr<Engine::Texture> ReadLayer(BinaryReader& reader, Layers layers) {
    const int index = ReadInt(reader);
    // With a table of three layers, 0 to 2 give a texture, while -1 and 3 give null.
    return index >= 0 && index < std::ssize(layers) ? layers[index] : nullptr;
}

void WriteLayer(BinaryWriter& writer, Layers layers, const std::shared_ptr<Engine::Texture>& layer) {
    // Compares pointers, not contents: an equal texture loaded a second time is not found and
    // becomes -1.
    const auto found = std::ranges::find(layers, layer);
    WriteInt(writer, found == layers.end() ? -1 : static_cast<int>(found - layers.begin()));
}

TerrainBlockMaterial ReadTerrainBlockMaterial(BinaryReader& reader) {
    // Braces evaluate their items from left to right, which keeps the reads in file order;
    // function arguments in parentheses would not promise that. Any byte but 0 counts as true.
    return {ReadFloat(reader), ReadByte(reader) != 0, ReadByte(reader) != 0, ReadByte(reader) != 0};
}

void WriteTerrainBlockMaterial(BinaryWriter& writer, const TerrainBlockMaterial& material) {
    WriteFloat(writer, material.wheelTrack);
    WriteByte(writer, material.isExtrudable.Value());
    WriteByte(writer, material.isGenerateDust.Value());
    WriteByte(writer, material.isGameAsphalt.Value());
}

}  // namespace Korvane::GameTerrain::Serialization
