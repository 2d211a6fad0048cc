// The unit-square grid meshes that a terrain block is drawn with, one grid for each level of detail. A finer grid
// has a variant for every set of edges that meet a coarser neighbour: along those it keeps only every second
// vertex, so that the two share their edge without cracks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/math/shapes.h"

namespace Korvane::Lib {

struct TerrainGridMesh {
    std::shared_ptr<const std::vector<Engine::Vec3>> vertices;  ///< 25 x 25 over the unit square, x fastest.
    std::shared_ptr<const std::vector<std::uint32_t>> indices;  ///< Three for each triangle, clockwise from above.
    Engine::Bounds bounds;
};

class TerrainBlockGrid {
public:
    enum Key { GRID_SIZE_UNEVEN_4 = 0, GRID_SIZE_UNEVEN_7 = 1, GRID_SIZE_UNEVEN_13 = 2, GRID_SIZE_UNEVEN_25 = 3 };

    static constexpr int verticesPerSide = 25;
    /// Bits of a mesh's number: the edges on which it leaves out every second vertex.
    static constexpr int edgeMinX = 1, edgeMaxX = 2, edgeMinZ = 4, edgeMaxZ = 8;

    /// Builds the four grids of 16 meshes, once for the whole program; later calls return the same ones.
    static const std::array<std::array<TerrainGridMesh, 16>, 4>& init();
};

}  // namespace Korvane::Lib
