#include "terrain/desktop_reader/terrain_block_grid.h"

#include <algorithm>
#include <cassert>

namespace Korvane::Lib {

namespace {

constexpr int side = TerrainBlockGrid::verticesPerSide;

/// A point of a grid of `cells` a side, in cells.
struct Point {
    int x = 0;
    int z = 0;
};

class GridBuilder {
public:
    /// `edges` -1 makes the coarsest grid, which has neither welds nor a checkerboard.
    GridBuilder(int step, int edges)
        : step(step),
          cells((side - 1) / step),
          edges(std::max(edges, 0)),
          checkerboard(edges >= 0),
          taken(cells * cells) {}

    std::vector<std::uint32_t> Build() {
        for (const auto& [edgeX, edgeZ] : {std::pair(TerrainBlockGrid::edgeMinX, TerrainBlockGrid::edgeMinZ),
                                           {TerrainBlockGrid::edgeMaxX, TerrainBlockGrid::edgeMinZ},
                                           {TerrainBlockGrid::edgeMinX, TerrainBlockGrid::edgeMaxZ},
                                           {TerrainBlockGrid::edgeMaxX, TerrainBlockGrid::edgeMaxZ}}) {
            if ((edges & edgeX) && (edges & edgeZ)) {
                WeldCorner(edgeX, edgeZ);
            }
        }
        for (const int edge : {TerrainBlockGrid::edgeMinX, TerrainBlockGrid::edgeMaxX, TerrainBlockGrid::edgeMinZ,
                               TerrainBlockGrid::edgeMaxZ}) {
            if (edges & edge) {
                WeldEdge(edge);
            }
        }
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                if (!taken[x + z * cells]) {
                    SplitCell(x, z, checkerboard && (x + z) % 2 == 1);
                }
            }
        }
        return std::move(indices);
    }

private:
    /// Two triangles; the diagonal runs from (x, z) to (x + 1, z + 1) unless `otherDiagonal`.
    void SplitCell(int x, int z, bool otherDiagonal) {
        const Point p00{x, z}, p01{x, z + 1}, p11{x + 1, z + 1}, p10{x + 1, z};
        if (otherDiagonal) {
            Emit(p00, p01, p10), Emit(p01, p11, p10);
        } else {
            Emit(p00, p01, p11), Emit(p00, p11, p10);
        }
    }

    /// Each pair of cells along the edge becomes three triangles fanned from the inner vertex that faces the left-out
    /// one. `along` runs along the edge and `in` away from it.
    void WeldEdge(int edge) {
        for (int along = 0; along < cells; along += 2) {
            const Point cellA = OnEdge(edge, along, 0), cellB = OnEdge(edge, along + 1, 0);
            if (Taken(cellA) || Taken(cellB)) {
                continue;  // A corner has it.
            }
            Take(cellA), Take(cellB);
            const Point outer0 = OnEdgePoint(edge, along, 0), outer2 = OnEdgePoint(edge, along + 2, 0);
            const Point inner0 = OnEdgePoint(edge, along, 1), inner1 = OnEdgePoint(edge, along + 1, 1),
                        inner2 = OnEdgePoint(edge, along + 2, 1);
            Emit(outer0, outer2, inner1), Emit(outer0, inner1, inner0), Emit(outer2, inner2, inner1);
        }
    }

    /// Where two welded edges meet, the corner cell and its two neighbours along them lose both their middle
    /// edge vertices: four triangles fanned from the corner.
    void WeldCorner(int edgeX, int edgeZ) {
        const auto at = [&](int inX, int inZ) {
            return Point{edgeX == TerrainBlockGrid::edgeMinX ? inX : cells - inX,
                         edgeZ == TerrainBlockGrid::edgeMinZ ? inZ : cells - inZ};
        };
        for (const auto& [inX, inZ] : {std::pair(0, 0), {1, 0}, {0, 1}}) {
            const Point a = at(inX, inZ), b = at(inX + 1, inZ + 1);
            Take({std::min(a.x, b.x), std::min(a.z, b.z)});
        }
        const Point corner = at(0, 0), reflex = at(1, 1);
        Emit(corner, at(2, 0), at(2, 1)), Emit(corner, at(2, 1), reflex);
        Emit(corner, reflex, at(1, 2)), Emit(corner, at(1, 2), at(0, 2));
    }

    /// The cell `along` cells along `edge` and `in` cells in from it, by its lowest corner.
    Point OnEdge(int edge, int along, int in) const {
        const Point a = OnEdgePoint(edge, along, in), b = OnEdgePoint(edge, along + 1, in + 1);
        return {std::min(a.x, b.x), std::min(a.z, b.z)};
    }

    Point OnEdgePoint(int edge, int along, int in) const {
        switch (edge) {
            case TerrainBlockGrid::edgeMinX:
                return {in, along};
            case TerrainBlockGrid::edgeMaxX:
                return {cells - in, along};
            case TerrainBlockGrid::edgeMinZ:
                return {along, in};
            default:
                return {along, cells - in};
        }
    }

    bool Taken(Point cell) const { return taken[cell.x + cell.z * cells]; }
    void Take(Point cell) { taken[cell.x + cell.z * cells] = true; }

    /// Adds a triangle, turned to be clockwise seen from above as the step-8 grid's are.
    void Emit(Point a, Point b, Point c) {
        const int turn = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
        assert(turn != 0);
        if (turn > 0) {
            std::swap(b, c);
        }
        for (const Point& point : {a, b, c}) {
            indices.push_back(static_cast<std::uint32_t>(point.z * step * side + point.x * step));
        }
    }

    int step;
    int cells;
    int edges;
    bool checkerboard;
    std::vector<bool> taken;
    std::vector<std::uint32_t> indices;
};

std::array<std::array<TerrainGridMesh, 16>, 4> BuildGrids() {
    auto vertices = std::make_shared<std::vector<Engine::Vec3>>();
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            vertices->emplace_back(x / float(side - 1), 0.0f, z / float(side - 1));
        }
    }
    const Engine::Bounds bounds{{0.5f, 32.0f, 0.5f}, {0.5f, 32.0f, 0.5f}};
    std::array<std::array<TerrainGridMesh, 16>, 4> grids;
    const auto coarsest = std::make_shared<const std::vector<std::uint32_t>>(GridBuilder(8, -1).Build());
    for (TerrainGridMesh& mesh : grids[TerrainBlockGrid::GRID_SIZE_UNEVEN_4]) {
        mesh = {vertices, coarsest, bounds};
    }
    for (const auto& [key, step] : {std::pair(TerrainBlockGrid::GRID_SIZE_UNEVEN_7, 4),
                                    {TerrainBlockGrid::GRID_SIZE_UNEVEN_13, 2},
                                    {TerrainBlockGrid::GRID_SIZE_UNEVEN_25, 1}}) {
        for (int edges = 0; edges < 16; ++edges) {
            grids[key][edges] = {
                vertices, std::make_shared<const std::vector<std::uint32_t>>(GridBuilder(step, edges).Build()), bounds};
        }
    }
    return grids;
}

}  // namespace

const std::array<std::array<TerrainGridMesh, 16>, 4>& TerrainBlockGrid::init() {
    static const auto grids = BuildGrids();
    return grids;
}

}  // namespace Korvane::Lib
