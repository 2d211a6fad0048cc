/*
 * Checks the grid and span types that map world positions to terrain cells, and the helpers that
 * unpack scales, normals and matrices. A span holds lowest x, highest x, lowest z and highest z,
 * with both ends included. One grid is carried through its whole life, from before init until
 * after clear, so the steps of that test depend on their order.
 */
#include "terrain/desktop_reader/xz_arrays.h"

#include "support/engine_test.h"
#include "terrain/desktop_reader/geometry_tools.h"

namespace {

using namespace Korvane::Lib;
using Engine::Vec2;
using Engine::Vec3;

TEST(XZArrays, CellsRunXFastestAndWorldPointsFindTheirCells) {
    TerrainBlocksXZArray<int> grid;
    TerrainXZIntspan span;
    grid.findSubset(span, {0, 0}, {1, 1}, true);
    EXPECT_TRUE(span.Equals({0, -1, 0, -1}));

    grid.init(4, 2);
    // Index is x + z * width, so cell (1, 1) of a grid four wide is element 5.
    grid.getData()[1 + 1 * 4] = 7;
    EXPECT_EQ(grid.get(1, 1), 7);
    // Each axis is checked by itself: x = 4 is refused although element 4 exists in the data.
    EXPECT_THROW(grid.get(4, 0), std::out_of_range);
    EXPECT_THROW(grid.setData({1, 2, 3}, 2, 2), std::invalid_argument);
    grid.minXZ = {-16, -16};
    grid.sizeXZ = {64, 32};  // Cells of 16 m.

    // A cell is the floor of (point - minXZ) / 16. For x = -20 that is -0.25, hence -1 and not 0;
    // for x = 100 it is 7.25, hence 7. Clamping makes the result true, even for 1e30, whose
    // quotient does not fit an int.
    const struct {
        Vec2 point;
        bool doClamp;
        int x, z;
        bool result;
    } points[] = {
        {{0, 0}, false, 1, 1, true},     {{-20, 0}, false, -1, 1, false}, {{-20, 0}, true, 0, 1, true},
        {{100, 40}, false, 7, 3, false}, {{100, 40}, true, 3, 1, true},   {{1e30f, 0}, true, 3, 1, true},
    };
    for (const auto& [point, doClamp, x, z, result] : points) {
        int cellX = 0, cellZ = 0;
        EXPECT_EQ(grid.getBlockCoord(cellX, cellZ, point, doClamp), result) << point.x;
        EXPECT_EQ(cellX, x) << point.x;
        EXPECT_EQ(cellZ, z) << point.x;
    }
    grid.findSubset(span, {-16, -16}, {15, 15}, true);
    EXPECT_TRUE(span.Equals({0, 1, 0, 1}));
    // Both x values lie in cell 1, so the span is empty because the corners are crossed, not
    // because of their cells.
    grid.findSubset(span, {5, 5}, {4, 9}, true);
    EXPECT_TRUE(span.isEmpty());
    grid.clear();
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_EQ(grid.getSizeX(), 0u);
}

TEST(XZArrays, SpansBoundIntersectAndAreEmptyWhenCrossed) {
    TerrainXZIntspan span;
    EXPECT_TRUE(span.isEmpty());
    EXPECT_EQ(span.getSpanX(), 0);
    const XZDword cells[] = {{3, 4}, {1, 9}};
    span = TerrainXZIntspan(cells);
    EXPECT_TRUE(span.Equals({1, 3, 4, 9}));
    // Cells are counted with both ends: 1 to 3 is three, and the default 0 to -1 is none.
    EXPECT_EQ(span.getSpanX(), 3);
    EXPECT_EQ(span.getSpanZ(), 6);
    EXPECT_TRUE(span.inside(3, 9));
    EXPECT_FALSE(span.inside(4, 9));
    TerrainXZIntspan both;
    // Takes the higher of the lows and the lower of the highs: x from 2 to 3, z from 4 to 5. The
    // next call gives x from 5 to 3, which is empty.
    span.intersect({2, 10, 0, 5}, both);
    EXPECT_TRUE(both.Equals({2, 3, 4, 5}));
    span.intersect({5, 10, 0, 5}, both);
    EXPECT_TRUE(both.isEmpty());
    EXPECT_THROW(span.CompareTo(both), std::logic_error);
    span.collapse();
    EXPECT_TRUE(span.Equals(TerrainXZIntspan()));
}

TEST(DesktopTerrainValues, PackedValuesAndMatricesUnpack) {
    EXPECT_EQ(GeometryTools::UnpackScale(0), 0.25f);
    EXPECT_EQ(GeometryTools::UnpackScale(255), 4.0f);
    // Bytes are taken from the lowest up, 0xFF as 1 and 0x00 as -1.
    EXPECT_EQ(GeometryTools::UnpackNormal(0x00FF00FFu), Engine::Vec4(1, -1, 1, -1));
    // The factor applied to 2 is 0.5 at 1/120 s, 4 at a full second and still 0.25 at zero time.
    EXPECT_FLOAT_EQ(Geometry::GetTimeScaled(2, 1 / 120.0f), 1.0f);
    EXPECT_EQ(Geometry::GetTimeScaled(2, 1), 8.0f);
    EXPECT_EQ(Geometry::GetTimeScaled(2, 0), 0.5f);

    Engine::Mat4 matrix;  // Rows: scaled axes that turn z onto x, then the position.
    matrix[0] = {0, 0, -2, 0};
    matrix[1] = {0, 3, 0, 0};
    matrix[2] = {-4, 0, 0, 0};
    matrix[3] = {5, 6, 7, 1};
    EXPECT_EQ(MatrixExtensions::extractLHPosition(matrix), Vec3(5, 6, 7));
    // Scales are the lengths of the rows, so they are positive although two rows hold negative
    // entries.
    EXPECT_EQ(MatrixExtensions::extractLHScale(matrix), Vec3(2, 3, 4));
    const Engine::Quat rotation = MatrixExtensions::extractLHRotation(matrix);
    EXPECT_THAT(rotation * Engine::Axis::forward, IsNear(Vec3(1, 0, 0), 1e-5f));
    EXPECT_THAT(rotation * Engine::Axis::up, IsNear(Vec3(0, 1, 0), 1e-5f));
}

}  // namespace
