/*
 * Decodes the values of a little-endian binary stream into the program's types. Each function
 * consumes its value's bytes and leaves the reader at the next one, so callers must ask in the
 * order of the format. Plain values are copied straight into memory by one template, while
 * strings, bounds, instancing transforms and subblocks are put together from several parts.
 */
#include "terrain/desktop_reader/binary_reader_extensions.h"

#include <algorithm>
#include <bit>

namespace Korvane::Lib::BinaryReaderExtensions {

// Bytes go into numbers unswapped, so a big-endian machine would get multi-byte values reversed.
static_assert(std::endian::native == std::endian::little);

namespace {

/// The most that one call to the reader asks for.
constexpr std::uint64_t pieceSize = 1 << 16;

// The layout of T in memory is its layout in the stream, so T must be trivially copyable, and
// adding or reordering a field changes what is read.
template <class T>
T ReadPlain(Engine::BinaryReader& reader) {
    T value{};
    reader.ReadBytes(&value, sizeof(value));
    return value;
}

}  // namespace

std::uint8_t readByte(Engine::BinaryReader& reader) {
    return ReadPlain<std::uint8_t>(reader);
}

// Goes through a byte because a bool may hold only 0 or 1, while here any nonzero byte counts as
// true.
bool readBoolean(Engine::BinaryReader& reader) {
    return readByte(reader) != 0;
}

std::uint16_t readUInt16(Engine::BinaryReader& reader) {
    return ReadPlain<std::uint16_t>(reader);
}

std::uint32_t readUInt32(Engine::BinaryReader& reader) {
    return ReadPlain<std::uint32_t>(reader);
}

std::int32_t readInt32(Engine::BinaryReader& reader) {
    return ReadPlain<std::int32_t>(reader);
}

float readSingle(Engine::BinaryReader& reader) {
    return ReadPlain<float>(reader);
}

std::vector<std::uint8_t> readBytes(Engine::BinaryReader& reader, std::uint64_t count) {
    std::vector<std::uint8_t> bytes;
    // For a count of 150,000 the pieces are 65,536, 65,536 and 18,928 bytes.
    while (bytes.size() < count) {
        const size_t piece = std::min(count - bytes.size(), pieceSize);
        bytes.resize(bytes.size() + piece);
        reader.ReadBytes(bytes.data() + bytes.size() - piece, static_cast<int>(piece));
    }
    return bytes;
}

void skipBytes(Engine::BinaryReader& reader, std::uint64_t count) {
    std::uint8_t scratch[4096];
    while (count > 0) {
        const auto piece = static_cast<int>(std::min<std::uint64_t>(count, sizeof(scratch)));
        reader.ReadBytes(scratch, piece);
        count -= piece;
    }
}

std::string readKorvaneString(Engine::BinaryReader& reader) {
    const std::uint16_t length = readUInt16(reader);
    if (length == 0) {
        throw Engine::DataError("a string of length 0, without even its terminating byte");
    }
    // A stored length of 5 means four characters and the terminator; 1 gives an empty string.
    std::string text(length - 1, '\0');
    reader.ReadBytes(text.data(), static_cast<int>(text.size()));
    readByte(reader);
    return text;
}

Engine::Mat4 readMatrix4x4(Engine::BinaryReader& reader) {
    Engine::Mat4 matrix;
    for (int row = 0; row < 4; ++row) {
        matrix[row] = readVector4(reader);
    }
    return matrix;
}

Engine::Vec2 readVector2(Engine::BinaryReader& reader) {
    return ReadPlain<Engine::Vec2>(reader);
}

Engine::Vec3 readVector3(Engine::BinaryReader& reader) {
    return ReadPlain<Engine::Vec3>(reader);
}

Engine::Vec4 readVector4(Engine::BinaryReader& reader) {
    return ReadPlain<Engine::Vec4>(reader);
}

Engine::Bounds readBounds(Engine::BinaryReader& reader) {
    // Read in its own statement because C++ leaves the order of arguments open, and two reads
    // inside the call could swap the corners.
    const Engine::Vec3 min = readVector3(reader);
    return Engine::Bounds::FromMinMax(min, readVector3(reader));
}

PackedInstancingTransform readPackedInstancingTransform(Engine::BinaryReader& reader) {
    PackedInstancingTransform transform;
    transform.offset = readVector3(reader);
    transform.quat = readUInt32(reader);
    reader.ReadBytes(transform.index.data(), 3);
    transform.scale = readByte(reader);
    return transform;
}

TerrainGrassInstance readTerrainGrassInstance(Engine::BinaryReader& reader) {
    return ReadPlain<TerrainGrassInstance>(reader);
}

TerrainBlock::Subblock readTerrainSubblock(Engine::BinaryReader& reader) {
    std::uint8_t bytes[3];
    reader.ReadBytes(bytes, 3);
    // A second byte of 0x35 gives combination 5 with both mud and water; its top two bits are
    // ignored.
    return {.nLOD = bytes[0],
            .nCombination = static_cast<std::uint8_t>(bytes[1] & 0x0F),
            .isMud = (bytes[1] & 0x10) != 0,
            .isWater = (bytes[1] & 0x20) != 0,
            .mudDirty = bytes[2]};
}

}  // namespace Korvane::Lib::BinaryReaderExtensions
