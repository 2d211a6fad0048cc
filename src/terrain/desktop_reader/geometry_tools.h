// The fixed sizes of the desktop terrain format, and the unpacking of the small values that it packs into bytes.
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace Korvane::Lib {

namespace GeometryTools {

constexpr float MIN_INSTANCE_SCALE = 0.25f;
constexpr float MAX_INSTANCE_SCALE = 4.0f;
constexpr float MAX_TERRAINBLOCK_HEIGHT = 16.0f;  ///< Metres.
constexpr int TERRAIN_GEOMETRY_BLOCK_SIZE = 16;   ///< Metres.
constexpr int BLOCK_MAP_TEXTURE_SIZE = 32;
constexpr int BLOCK_MAP_REAL_SIZE = 25;
constexpr int BLOCK_OVERLAYMAP_SIZE = 16;
constexpr int MUDPOOL_MUDMAP_SIZE = 128;
constexpr int TERRAIN_BLOCK_NUM_SUBBLOCKS = 4;

/// Byte k of `dword`, lowest first, gives component k as (b / 255 - 0.5) x 2.
Engine::Vec4 UnpackNormal(std::uint32_t dword);
Engine::Vec3 UnpackNormal(std::uint8_t x, std::uint8_t y, std::uint8_t z);
/// The four components of `UnpackNormal(dword)` as x, y, z and w, normalised.
Engine::Quat UnpackQuaternion(std::uint32_t dword);
/// 0 gives `MIN_INSTANCE_SCALE` and 255 `MAX_INSTANCE_SCALE`.
float UnpackScale(std::uint8_t scale);

}  // namespace GeometryTools

namespace KorvaneCommon {

constexpr float GAME_NIGHT_START_BEGIN = 19.0f;  ///< Hours of the day, as are the three below.
constexpr float GAME_NIGHT_START_END = 22.0f;
constexpr float GAME_NIGHT_END_BEGIN = 5.0f;
constexpr float GAME_NIGHT_END_END = 7.0f;
constexpr float ROLLOVER_Y_THRESHOLD = 0.1f;
constexpr float DRIVER_Y_THRESHOLD = 0.2f;
constexpr float PHYSICS_TIMESTEP = 1.0f / 60.0f;  ///< Seconds.
constexpr float casualFuelConsumptionMult = 0.6f;

}  // namespace KorvaneCommon

namespace Geometry {

/// `value` scaled by how many physics steps `elapsed` seconds make, between a quarter and four.
float GetTimeScaled(float value, float elapsed);

}  // namespace Geometry

/// For matrices that keep their translation in the fourth row, the file's layout. Here `matrix[r]` is row r.
namespace MatrixExtensions {

Engine::Vec3 extractLHPosition(const Engine::Mat4& matrix);
/// The lengths of the first three rows.
Engine::Vec3 extractLHScale(const Engine::Mat4& matrix);
/// The rotation that looks along the negated third row, with the second row as up.
Engine::Quat extractLHRotation(const Engine::Mat4& matrix);

}  // namespace MatrixExtensions

}  // namespace Korvane::Lib
