// The fields that the terrain's records are made of, little-endian. The readers throw `DataError`.
#pragma once

#include <bit>
#include <functional>
#include <optional>

#include "framework/tools/stream_binary.h"
#include "terrain/files/serialization.h"

namespace Korvane::GameTerrain::Serialization {

using Engine::BinaryReader;
using Engine::BinaryWriter;
using Tools::ReadByte;
using Tools::ReadInt;

std::unique_ptr<BinaryReader> OpenReader(Engine::ByteView bytes);
/// All that `write` writes.
Engine::Bytes WriteToBytes(const std::function<void(BinaryWriter&)>& write);

static_assert(std::endian::native == std::endian::little);

/// For values without padding, whose bytes in memory are those of the file.
template <class T>
T ReadPlain(BinaryReader& reader) {
    T value{};
    reader.ReadBytes(&value, sizeof(value));
    return value;
}

template <class T>
void WritePlain(BinaryWriter& writer, const T& value) {
    writer.WriteBytes(&value, sizeof(value));
}

inline constexpr auto& WriteByte = WritePlain<std::uint8_t>;
inline constexpr auto& WriteInt = WritePlain<std::int32_t>;
inline constexpr auto& ReadInt2 = ReadPlain<Int2>;
inline constexpr auto& WriteInt2 = WritePlain<Int2>;
inline constexpr auto& ReadFloat = ReadPlain<float>;
inline constexpr auto& WriteFloat = WritePlain<float>;
inline constexpr auto& ReadFloat2 = ReadPlain<Vec2>;
inline constexpr auto& WriteFloat2 = WritePlain<Vec2>;
inline constexpr auto& ReadFloat4 = ReadPlain<Vec4>;
inline constexpr auto& WriteFloat4 = WritePlain<Vec4>;
inline constexpr auto& ReadColor32 = ReadPlain<Color32>;
inline constexpr auto& WriteColor32 = WritePlain<Color32>;

/// An int in 0..most.
int ReadCount(BinaryReader& reader, int most);

Engine::Bytes ReadByteArray(BinaryReader& reader);
void WriteByteArray(BinaryWriter& writer, Engine::ByteView bytes);
/// Takes 625 bytes, or none for an empty map.
TexelMap<std::uint8_t> ToExtrudeMap(Engine::Bytes bytes);

/// A texture is a byte array that holds a PNG file, or nothing. It is read as an image, from which its owner makes
/// both the texture and the copy that the CPU keeps.
std::optional<Engine::Image> ReadTexture2D(BinaryReader& reader);
std::optional<Engine::Image> DecodeMap(Engine::ByteView png);
void WriteTexture2D(BinaryWriter& writer, const Engine::Texture* texture);

/// An index outside the table gives null, and a texture outside it is written as -1.
std::shared_ptr<Engine::Texture> ReadLayer(BinaryReader& reader, Layers layers);
void WriteLayer(BinaryWriter& writer, Layers layers, const std::shared_ptr<Engine::Texture>& layer);

TerrainBlockMaterial ReadTerrainBlockMaterial(BinaryReader& reader);
void WriteTerrainBlockMaterial(BinaryWriter& writer, const TerrainBlockMaterial& material);

}  // namespace Korvane::GameTerrain::Serialization
