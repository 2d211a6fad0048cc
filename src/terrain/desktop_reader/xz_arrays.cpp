/*
 * Maps world points to grid cells and builds and intersects spans of cells. A subset is found by
 * mapping its two corner points separately, so the clamping chosen for a single point also governs
 * the span's bounds.
 */
#include "terrain/desktop_reader/xz_arrays.h"

#include <algorithm>

namespace Korvane::Lib {

namespace {

/// The cell of `offset` metres past the corner on a row of `count` cells over `extent` metres. A point beyond any
/// int (or an empty row) saturates instead of overflowing.
int CellAlong(float offset, float extent, std::uint32_t count) {
    // Written as a negation so that NaN, for which every comparison is false, also gives -1.
    if (!(offset >= 0.0f)) {
        return -1;
    }
    // With 40 metres over 8 cells a cell is 5 metres, so offset 12 falls in cell 2. An offset of
    // exactly 40 gives 8, one past the last.
    const float cell = offset / (extent / static_cast<float>(count));
    return cell < 2147483520.0f ? static_cast<int>(cell) : INT_MAX;
}

}  // namespace

TerrainXZIntspan::TerrainXZIntspan(std::span<const XZDword> cells) {
    for (const XZDword& cell : cells) {
        minX = std::min<int>(minX, cell.x);
        maxX = std::max<int>(maxX, cell.x);
        minZ = std::min<int>(minZ, cell.z);
        maxZ = std::max<int>(maxZ, cell.z);
    }
}

void TerrainXZIntspan::intersect(const TerrainXZIntspan& op, TerrainXZIntspan& span) const {
    // Spans that do not meet come out empty: 0..3 and 5..8 give 5..3.
    span = {std::max(minX, op.minX), std::min(maxX, op.maxX), std::max(minZ, op.minZ), std::min(maxZ, op.maxZ)};
}

int TerrainXZIntspan::CompareTo(const TerrainXZIntspan&) const {
    throw std::logic_error("spans cannot be ordered");
}

bool TerrainBlocksPlacement::getBlockCoord(int& x, int& z, const Engine::Vec2& XZ, bool doClamp, std::uint32_t countX,
                                           std::uint32_t countZ) const {
    x = CellAlong(XZ.x - minXZ.x, sizeXZ.x, countX);
    z = CellAlong(XZ.y - minXZ.y, sizeXZ.y, countZ);
    const auto inside = [](int cell, std::uint32_t count) {
        return cell >= 0 && static_cast<std::uint32_t>(cell) < count;
    };
    if (!doClamp) {
        return inside(x, countX) && inside(z, countZ);
    }
    const auto clamp = [](int cell, std::uint32_t count) {
        // The count is raised to at least 1 because `std::clamp` needs an upper bound no lower
        // than 0; `long long` holds any 32-bit count.
        return std::clamp<long long>(cell, 0, std::max<long long>(count, 1) - 1);
    };
    x = static_cast<int>(clamp(x, countX));
    z = static_cast<int>(clamp(z, countZ));
    return true;
}

void TerrainBlocksPlacement::findSubset(TerrainXZIntspan& span, const Engine::Vec2& min, const Engine::Vec2& max,
                                        bool doClamp, std::uint32_t countX, std::uint32_t countZ) const {
    if (min.x > max.x || min.y > max.y) {
        span = {0, -1, 0, -1};
        return;
    }
    // Without `doClamp` the bounds may lie outside the grid, and the answers that say so are not
    // used.
    getBlockCoord(span.minX, span.minZ, min, doClamp, countX, countZ);
    getBlockCoord(span.maxX, span.maxZ, max, doClamp, countX, countZ);
}

}  // namespace Korvane::Lib
