// Grids addressed by (x, z), with x running fastest, and rectangles of their cells. The desktop terrain file keeps
// its blocks, super blocks, sub-blocks and height samples in these.
#pragma once

#include <climits>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Lib {

/// A cell position as the file packs it.
struct XZDword {
    std::uint16_t x = 0;
    std::uint16_t z = 0;
};

/// A rectangle of cells, bounds included. A new one is empty: its minima above its maxima.
struct TerrainXZIntspan {
    int minX = INT_MAX;
    int maxX = INT_MIN;
    int minZ = INT_MAX;
    int maxZ = INT_MIN;

    TerrainXZIntspan() = default;
    TerrainXZIntspan(int minX, int maxX, int minZ, int maxZ) : minX(minX), maxX(maxX), minZ(minZ), maxZ(maxZ) {}
    /// The smallest span that holds every cell; empty for none.
    explicit TerrainXZIntspan(std::span<const XZDword> cells);

    void collapse() { *this = {}; }
    bool inside(int x, int z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    /// The cells in both. The result may be empty.
    void intersect(const TerrainXZIntspan& op, TerrainXZIntspan& span) const;
    bool isEmpty() const { return maxX < minX || maxZ < minZ; }
    int getSpanX() const { return isEmpty() ? 0 : maxX - minX + 1; }
    int getSpanZ() const { return isEmpty() ? 0 : maxZ - minZ + 1; }
    bool Equals(const TerrainXZIntspan& op) const {
        return minX == op.minX && maxX == op.maxX && minZ == op.minZ && maxZ == op.maxZ;
    }
    /// Spans have no order. This throws `std::logic_error`.
    [[noreturn]] int CompareTo(const TerrainXZIntspan& op) const;
};

/// Element (x, z) is `data[x + z * sizeX]`. Every element starts as a default one.
template <class T>
class ArrayXZ {
public:
    void init(std::uint32_t countX, std::uint32_t countZ) {
        data.assign(size_t{countX} * countZ, T{});
        sizeX = countX;
        sizeZ = countZ;
    }
    /// Takes `elements`, which must number `countX` x `countZ`, as the grid's; throws `std::invalid_argument` if not.
    void setData(std::vector<T> elements, std::uint32_t countX, std::uint32_t countZ) {
        if (elements.size() != size_t{countX} * countZ) {
            throw std::invalid_argument("the elements do not fill the grid");
        }
        data = std::move(elements);
        sizeX = countX;
        sizeZ = countZ;
    }
    void clear() {
        data = {};
        sizeX = sizeZ = 0;
    }
    bool isEmpty() const { return data.empty(); }
    std::uint32_t getSizeX() const { return sizeX; }
    std::uint32_t getSizeZ() const { return sizeZ; }
    std::vector<T>& getData() { return data; }
    const std::vector<T>& getData() const { return data; }
    /// Throws `std::out_of_range` outside the grid.
    T& get(std::uint32_t x, std::uint32_t z) { return data.at(Index(x, z)); }
    const T& get(std::uint32_t x, std::uint32_t z) const { return data.at(Index(x, z)); }

private:
    size_t Index(std::uint32_t x, std::uint32_t z) const {
        if (x >= sizeX || z >= sizeZ) {
            throw std::out_of_range("a cell outside the grid");
        }
        return x + size_t{z} * sizeX;
    }

    std::vector<T> data;
    std::uint32_t sizeX = 0;
    std::uint32_t sizeZ = 0;
};

/// The format tells grids of objects from grids of plain values; in C++ one template serves both.
template <class T>
using ArrayXZVal = ArrayXZ<T>;

/// What a grid laid over the world adds: where it lies.
struct TerrainBlocksPlacement {
    Engine::Vec2 minXZ;   ///< World (x, z) of the grid's corner, metres.
    Engine::Vec2 sizeXZ;  ///< World extent, metres.

    /// The cell under world point `XZ`, per axis -1 before the corner. With `doClamp` both are clamped into the grid
    /// and the answer is true; without, it is whether both lie inside.
    bool getBlockCoord(int& x, int& z, const Engine::Vec2& XZ, bool doClamp, std::uint32_t countX,
                       std::uint32_t countZ) const;
    /// The cells between two world points. Empty when the grid is or when `min` exceeds `max` on an axis.
    void findSubset(TerrainXZIntspan& span, const Engine::Vec2& min, const Engine::Vec2& max, bool doClamp,
                    std::uint32_t countX, std::uint32_t countZ) const;
};

template <class Grid>
class TerrainBlocksXZ : public Grid, public TerrainBlocksPlacement {
public:
    bool getBlockCoord(int& x, int& z, const Engine::Vec2& XZ, bool doClamp) const {
        return TerrainBlocksPlacement::getBlockCoord(x, z, XZ, doClamp, this->getSizeX(), this->getSizeZ());
    }
    void findSubset(TerrainXZIntspan& span, const Engine::Vec2& min, const Engine::Vec2& max, bool doClamp) const {
        if (this->isEmpty()) {
            span = {0, -1, 0, -1};
            return;
        }
        TerrainBlocksPlacement::findSubset(span, min, max, doClamp, this->getSizeX(), this->getSizeZ());
    }
};

template <class T>
using TerrainBlocksXZArray = TerrainBlocksXZ<ArrayXZ<T>>;
template <class T>
using TerrainBlocksXZArrayVal = TerrainBlocksXZ<ArrayXZVal<T>>;

}  // namespace Korvane::Lib
