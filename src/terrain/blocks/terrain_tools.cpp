/*
 * Converts between positions and block indices, builds flat grid meshes and creates the terrain's
 * maps. The index functions treat a block as half-open, and the U variants shift by the origin
 * before or after using the plain ones. The mesh is put together from vertices, from coordinates
 * derived from them, and from indices that rely on the vertices' row order. The map makers all end
 * in one set of options, so a render texture can stand in for a loaded map of the same size.
 */
#include "terrain/blocks/terrain_tools.h"

#include "framework/tools/extensions/vector_extentions.h"

namespace Korvane::GameTerrain::TerrainTools {
namespace {

// Clamping keeps the bilinear filter from mixing in texels of the opposite edge.
constexpr Engine::TextureOptions mapOptions{.format = Engine::TextureFormat::ARGB32,
                                            .wrap = Engine::TextureWrap::Clamp,
                                            .filter = Engine::TextureFilter::Bilinear,
                                            .mipmaps = false};

}  // namespace

Int2 GetBlockIndex(Vec2 position, Int2 size) {
    // Floor, not a plain cast, which would round towards zero: at -3 m, -3 / 16 is about -0.19 and
    // must give block -1, not 0.
    return Int2(glm::floor(position / Vec2(size)));
}

Vec2 GetMinBlockBound(Int2 blockIndex, Int2 size) {
    return Vec2(size * blockIndex);
}

Vec2 GetMaxBlockBound(Int2 blockIndex, Int2 size) {
    // This is the next block's minimum, so a point exactly on it belongs to that block.
    return GetMinBlockBound(blockIndex + 1, size);
}

Vec2 GetBlockCenter(Int2 blockIndex, Int2 size) {
    // The half is taken in whole numbers: block 1 of side 16 has its centre at 24, but an odd side
    // of 5 would give 2, not 2.5.
    return Vec2(size * blockIndex + size / 2);
}

Engine::Rect GetBlockRect(Int2 blockIndex, Int2 size) {
    return Engine::Rect::FromMinMax(GetMinBlockBound(blockIndex, size), GetMaxBlockBound(blockIndex, size));
}

Vec2 GetUBlockCenter(Int2 blockIndex, Int2 size, Vec2 worldOrigin) {
    return worldOrigin + GetBlockCenter(blockIndex, size);
}

Vec2 GetUBlockCenter(Int2 blockIndex, Vec2 worldOrigin) {
    return GetUBlockCenter(blockIndex, blockSize, worldOrigin);
}

Int2 GetUBlockIndex(Vec2 position, Int2 size, Vec2 worldOrigin) {
    return GetBlockIndex(position - worldOrigin, size);
}

Int2 GetUBlockIndex(Vec2 position, Vec2 worldOrigin) {
    return GetUBlockIndex(position, blockSize, worldOrigin);
}

std::shared_ptr<Engine::Mesh> CreateGridMesh(int maxNumElements) {
    Engine::MeshData grid;
    grid.positions = CreateGridVertices(maxNumElements);
    grid.uv0 = TexcoordsFromVertices(grid.positions);
    grid.indices = CreateGridIndices(maxNumElements);
    return std::make_shared<Engine::Mesh>(std::move(grid));
}

std::vector<Vec3> CreateGridVertices(int maxNumElements) {
    std::vector<Vec3> vertices;
    for (int row = 0; row <= maxNumElements; ++row) {
        for (int column = 0; column <= maxNumElements; ++column) {
            // Needs at least one cell per side, as zero would divide by zero. Two cells give 3 x 3
            // vertices at 0, 0.5 and 1.
            vertices.push_back(Vec3(column, 0, row) / static_cast<float>(maxNumElements));
        }
    }
    return vertices;
}

std::vector<std::uint32_t> CreateGridIndices(int maxNumElements) {
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < maxNumElements; ++row) {
        for (int column = 0; column < maxNumElements; ++column) {
            const std::uint32_t front = row * (maxNumElements + 1) + column;
            const std::uint32_t back = front + maxNumElements + 1;
            // Both triangles wind the same way, with the cross product of their edges along +y.
            // With two cells per side, the cell at row 0, column 1 has `front` 1 and `back` 4,
            // giving 1, 4, 5 and 1, 5, 2.
            indices.insert(indices.end(), {front, back, back + 1, front, back + 1, front + 1});
        }
    }
    return indices;
}

std::vector<Vec2> TexcoordsFromVertices(std::span<const Vec3> vertices) {
    std::vector<Vec2> texcoords;
    for (const Vec3& vertex : vertices) {
        texcoords.push_back(XZ(vertex));
    }
    return texcoords;
}

std::shared_ptr<Engine::Texture> CreateMapTexture(int width, int height) {
    return std::make_shared<Engine::Texture>(Int2(width, height), mapOptions);
}

std::shared_ptr<Engine::Texture> CreateMapTexture(const Engine::Image& image) {
    auto texture = std::make_shared<Engine::Texture>(image, mapOptions);
    // Comes last, since the image must be in place first. Code that needs the texels later must
    // keep its own copy, as `TerrainBlock::SetBaseMap` does.
    texture->MakeUnreadable();
    return texture;
}

std::shared_ptr<Engine::Texture> CreateBaseMapTexture() {
    return CreateMapTexture(baseMapTextureSize, baseMapTextureSize);
}

std::shared_ptr<Engine::Texture> CreateMudMapTexture() {
    return CreateMapTexture(mudMapTextureSize, mudMapTextureSize);
}

std::shared_ptr<Engine::Texture> CreateWaterSimMapTexture() {
    // The map is 512 + 256 = 768 texels wide and 512 high, so it is not square like the others.
    return CreateMapTexture(waterSimMapSize.x, waterSimMapSize.y);
}

std::shared_ptr<Engine::RenderTexture> CreateMapRenderTexture(int width, int height) {
    return std::make_shared<Engine::RenderTexture>(Int2(width, height), mapOptions);
}

std::shared_ptr<Engine::RenderTexture> CreateBaseMapRenderTexture() {
    return CreateMapRenderTexture(baseMapTextureSize, baseMapTextureSize);
}

std::shared_ptr<Engine::RenderTexture> CreateMudMapRenderTexture() {
    return CreateMapRenderTexture(mudMapTextureSize, mudMapTextureSize);
}

std::shared_ptr<Engine::RenderTexture> CreateWaterSimMapRenderTexture() {
    return CreateMapRenderTexture(waterSimMapSize.x, waterSimMapSize.y);
}

Vec3 FilterNormalFromHeights(float topHeight, float leftHeight, float rightHeight, float bottomHeight, Vec2 texelSize) {
    // Each pair of heights is taken to lie two texels apart, hence the 2 in y. With a texel of 1
    // m, left 1 and right 3 give (-2, 2, 0), a slope of 45 degrees.
    return glm::normalize(
        Vec3((leftHeight - rightHeight) / texelSize.x, 2.0f, (topHeight - bottomHeight) / texelSize.y));
}

}  // namespace Korvane::GameTerrain::TerrainTools
