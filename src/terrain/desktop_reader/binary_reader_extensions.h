// The values of the desktop terrain format, read little-endian. Every reader throws `DataError` when the data ends
// first, and the string reader also when a string's length is 0, which no string can have.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/math/shapes.h"
#include "engine/serial/binary.h"
#include "terrain/desktop_reader/terrain_geometry.h"

namespace Korvane::Lib::BinaryReaderExtensions {

std::uint8_t readByte(Engine::BinaryReader& reader);
bool readBoolean(Engine::BinaryReader& reader);
std::uint16_t readUInt16(Engine::BinaryReader& reader);
std::uint32_t readUInt32(Engine::BinaryReader& reader);
std::int32_t readInt32(Engine::BinaryReader& reader);
float readSingle(Engine::BinaryReader& reader);

/// `count` bytes. Memory grows only as they arrive, so a count that the data cannot back costs nothing.
std::vector<std::uint8_t> readBytes(Engine::BinaryReader& reader, std::uint64_t count);
void skipBytes(Engine::BinaryReader& reader, std::uint64_t count);

/// A 16-bit length that counts the terminating byte, the characters, and that byte.
std::string readKorvaneString(Engine::BinaryReader& reader);
/// 16 floats, row by row: `result[r]` is row r.
Engine::Mat4 readMatrix4x4(Engine::BinaryReader& reader);
Engine::Vec2 readVector2(Engine::BinaryReader& reader);
Engine::Vec3 readVector3(Engine::BinaryReader& reader);
Engine::Vec4 readVector4(Engine::BinaryReader& reader);
/// The minimum corner, then the maximum.
Engine::Bounds readBounds(Engine::BinaryReader& reader);
PackedInstancingTransform readPackedInstancingTransform(Engine::BinaryReader& reader);
TerrainGrassInstance readTerrainGrassInstance(Engine::BinaryReader& reader);
TerrainBlock::Subblock readTerrainSubblock(Engine::BinaryReader& reader);

}  // namespace Korvane::Lib::BinaryReaderExtensions
