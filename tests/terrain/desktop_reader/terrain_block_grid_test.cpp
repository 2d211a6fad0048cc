/*
 * Checks the index grids for terrain squares at four coarsenesses, with the 16 combinations of
 * welded edges. The meshes share one array of 25 x 25 vertices, so only their indices tell them
 * apart. The test first compares the triangle count, then checks the turn and the vertices of the
 * triangles, and at last samples the square for gaps and overlaps.
 */
#include "terrain/desktop_reader/terrain_block_grid.h"

#include <bit>

#include "support/engine_test.h"

namespace {

using namespace Korvane::Lib;
using Engine::Vec3;

/// Twice the signed area of a triangle seen from above; negative when it turns clockwise, as the grids' do.
float Turn(const Vec3& a, const Vec3& b, const Vec3& c) {
    // Going from (0, 0) to (0, 1) to (1, 1) in x and z gives 0 x 1 - 1 x 1 = -1, a clockwise turn.
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

TEST(TerrainBlockGrid, EveryMeshCoversTheSquareOnceAndWeldsItsEdgesToACoarserGrid) {
    const auto& grids = TerrainBlockGrid::init();
    EXPECT_EQ(&grids, &TerrainBlockGrid::init());
    const struct {
        int key;
        int step;
    } kinds[] = {{TerrainBlockGrid::GRID_SIZE_UNEVEN_4, 8},
                 {TerrainBlockGrid::GRID_SIZE_UNEVEN_7, 4},
                 {TerrainBlockGrid::GRID_SIZE_UNEVEN_13, 2},
                 {TerrainBlockGrid::GRID_SIZE_UNEVEN_25, 1}};
    for (const auto [key, step] : kinds) {
        const int cells = 24 / step;
        for (int edges = 0; edges < 16; ++edges) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", edges " << edges);
            const TerrainGridMesh& mesh = grids[key][edges];
            ASSERT_EQ(mesh.vertices->size(), 625u);
            EXPECT_EQ(mesh.vertices, grids[0][0].vertices);
            EXPECT_EQ((*mesh.vertices)[26], Vec3(1 / 24.0f, 0, 1 / 24.0f));
            EXPECT_EQ(mesh.bounds.center, Vec3(0.5f, 32, 0.5f));
            EXPECT_EQ(mesh.bounds.Size(), Vec3(1, 64, 1));
            // The coarsest grid has nothing coarser to meet, so its edge bits change nothing.
            const int welded = step == 8 ? 0 : std::popcount(static_cast<unsigned>(edges));
            // A weld merges the edge's cells in pairs and saves one triangle a pair: at step 4, 72
            // triangles less 3 for each of four welds leave 60, or 180 indices.
            ASSERT_EQ(mesh.indices->size(), 3u * (2 * cells * cells - cells / 2 * welded));

            // Each point off the lines of the finest grid lies in exactly one triangle, and every triangle turns
            // the same way and uses only the vertices that its grid and its welds keep.
            std::vector<int> cover(24 * 24);
            const std::vector<std::uint32_t>& indices = *mesh.indices;
            for (size_t first = 0; first < indices.size(); first += 3) {
                const Vec3 a = (*mesh.vertices)[indices[first]], b = (*mesh.vertices)[indices[first + 1]],
                           c = (*mesh.vertices)[indices[first + 2]];
                ASSERT_LT(Turn(a, b, c), 0.0f) << first;
                for (const std::uint32_t index : {indices[first], indices[first + 1], indices[first + 2]}) {
                    const int x = static_cast<int>(index % 25), z = static_cast<int>(index / 25);
                    ASSERT_TRUE(x % step == 0 && z % step == 0) << index;
                    const bool onWeld = (x == 0 && (edges & 1)) || (x == 24 && (edges & 2)) ||
                                        (z == 0 && (edges & 4)) || (z == 24 && (edges & 8));
                    // On a weld one coordinate is 0 or 24, both multiples of 2 x step here, so the
                    // sum really tests the other one.
                    ASSERT_FALSE(step < 8 && onWeld && (x + z) % (2 * step) != 0) << index;
                }
                for (int cell = 0; cell < 24 * 24; ++cell) {
                    const Vec3 point((cell % 24 + 0.37f) / 24, 0, (cell / 24 + 0.61f) / 24);
                    cover[cell] += Turn(a, b, point) <= 0 && Turn(b, c, point) <= 0 && Turn(c, a, point) <= 0;
                }
            }
            // A gap would leave a 0 and an overlap a 2, so counting the ones catches both.
            EXPECT_EQ(std::ranges::count(cover, 1), 24 * 24);
        }
        if (step == 8) {
            EXPECT_EQ(grids[key][0].indices, grids[key][15].indices);
        }
    }
}

}  // namespace
