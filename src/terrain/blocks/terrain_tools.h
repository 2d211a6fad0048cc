// The terrain's fixed sizes, and the makers of its meshes and maps.
#pragma once

#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"
#include "terrain/vectors.h"

namespace Korvane::GameTerrain::TerrainTools {

// Sides, in texels. Only the first 25 rows and columns of the base map's texture are used.
constexpr int baseMapTextureSize = 32;
constexpr int baseMapTextureRealSize = 25;
constexpr int overlayMapTextureSize = 16;
constexpr int mudMapTextureSize = 128;
constexpr int baseMapSize = 25;
constexpr int extrudeMapSize = 25;

// Metres.
constexpr Int2 blockSize{16, 16};
constexpr float maxTerrainBlockHeight = 16.0f;  ///< Of a full height byte.
constexpr float maxExtrudeDepth = 1.24f;        ///< Of a full extrude byte.
constexpr float mudpoolHeightMaxPush = 0.8f;    ///< How far mud may rise above the ground.
constexpr float heightMapOffset = 0.05f;        ///< How far the collider lies below the drawn ground.

constexpr float epsilon = 0.0001f;

constexpr int waterNumDiscreteDirections = 32;
constexpr int waterNumDiscreteSpeeds = 10;
constexpr int waterMapSize = 32;
constexpr int waterSimMapDefaultBlockSize = 64;
constexpr int waterSimMapMaxBlocks = 8;
constexpr int waterSimSize = 512;
constexpr int waterLutSize = 256;
constexpr Int2 waterSimMapSize{waterSimSize + waterLutSize, waterSimSize};

// Blocks of an endless grid. Those with a U measure from `worldOrigin`, the others from (0, 0).
Int2 GetBlockIndex(Vec2 position, Int2 size = blockSize);
Vec2 GetMinBlockBound(Int2 blockIndex, Int2 size = blockSize);
Vec2 GetMaxBlockBound(Int2 blockIndex, Int2 size = blockSize);
Vec2 GetBlockCenter(Int2 blockIndex, Int2 size = blockSize);
Engine::Rect GetBlockRect(Int2 blockIndex, Int2 size = blockSize);
Vec2 GetUBlockCenter(Int2 blockIndex, Int2 size, Vec2 worldOrigin);
Vec2 GetUBlockCenter(Int2 blockIndex, Vec2 worldOrigin);
Int2 GetUBlockIndex(Vec2 position, Int2 size, Vec2 worldOrigin);
Int2 GetUBlockIndex(Vec2 position, Vec2 worldOrigin);

// A flat grid over x and z of 0..1, with that many cells along each side. Vertices go row by row along x.
std::shared_ptr<Engine::Mesh> CreateGridMesh(int maxNumElements);
std::vector<Vec3> CreateGridVertices(int maxNumElements);
std::vector<std::uint32_t> CreateGridIndices(int maxNumElements);
std::vector<Vec2> TexcoordsFromVertices(std::span<const Vec3> vertices);

// All maps are ARGB32, clamped and bilinear, without mipmaps.
std::shared_ptr<Engine::Texture> CreateMapTexture(int width, int height);
/// This one gives up its texels in memory once it has been drawn, and cannot be written after that.
std::shared_ptr<Engine::Texture> CreateMapTexture(const Engine::Image& image);
std::shared_ptr<Engine::Texture> CreateBaseMapTexture();
std::shared_ptr<Engine::Texture> CreateMudMapTexture();
std::shared_ptr<Engine::Texture> CreateWaterSimMapTexture();
std::shared_ptr<Engine::RenderTexture> CreateMapRenderTexture(int width, int height);
std::shared_ptr<Engine::RenderTexture> CreateBaseMapRenderTexture();
std::shared_ptr<Engine::RenderTexture> CreateMudMapRenderTexture();
std::shared_ptr<Engine::RenderTexture> CreateWaterSimMapRenderTexture();

constexpr Color CreateBaseMapColor(float height, float dirt, float tint, float extruded) {
    return {height, dirt, tint, extruded};
}

constexpr Color CreateMudMapColor(float heightOffset, float offsetX, float offsetZ, float tracks) {
    return {heightOffset, offsetX, offsetZ, tracks};
}

/// Takes a plain block coordinate to the base map's texture, between the centres of its texels 0 and 24.
inline Vec2 AdjustBaseMapTexcoord(Vec2 texcoord) {
    constexpr float side = baseMapTextureSize;
    return texcoord * ((baseMapTextureRealSize - 1) / side) + 0.5f / side;
}

/// `cornersHeight` goes round the block as in `TerrainBlock::corners`.
inline float UnpackBlockHeight(float height, Vec2 xzLocal, const Vec4& cornersHeight, float maxheight) {
    const float front = Engine::LerpUnclamped(cornersHeight.x, cornersHeight.y, xzLocal.x);
    const float back = Engine::LerpUnclamped(cornersHeight.w, cornersHeight.z, xzLocal.x);
    return height * maxheight + Engine::LerpUnclamped(front, back, xzLocal.y);
}

constexpr float UnpackExtrude(std::uint8_t value) {
    return value / 255.0f * maxExtrudeDepth;
}

Vec3 FilterNormalFromHeights(float topHeight, float leftHeight, float rightHeight, float bottomHeight, Vec2 texelSize);

}  // namespace Korvane::GameTerrain::TerrainTools
