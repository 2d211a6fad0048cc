// Small rectangles of texels on the CPU, addressed by index or by a coordinate in 0..1.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/error.h"
#include "engine/math/math.h"

namespace Korvane::Tools::SampleMap {

using Engine::Int2;
using Engine::Vec2;

template <class Map, class T>
concept ISampleMap = requires(Map map, Int2 index, Vec2 uv, T value) {
    { map.Size() } -> std::same_as<Int2>;
    { map.TexelSize() } -> std::same_as<Vec2>;
    { map.IndexToUV(index) } -> std::same_as<Vec2>;
    { map.UVToIndex(uv) } -> std::same_as<Int2>;
    { map.IsEmpty() } -> std::same_as<bool>;
    { map.Get(index) } -> std::same_as<T&>;
    { map.Get(uv) } -> std::same_as<T&>;
    map.Set(index, value);
    map.Set(uv, value);
};

/// Cuts off the fractions and clamps to 0..last. Any input is safe; NaN gives 0.
inline Int2 ClampedIndex(Vec2 position, Int2 last) {
    const auto along = [](float value, int highest) {
        return value > 0.0f ? static_cast<int>(std::min(value, static_cast<float>(highest))) : 0;
    };
    return {along(position.x, last.x), along(position.y, last.y)};
}

/// Rows follow each other: texel (x, y) is at x + width * y. Throws if that is not below `count`.
inline size_t TexelOffset(Int2 index, int width, size_t count) {
    const auto offset = static_cast<size_t>(index.x + static_cast<std::ptrdiff_t>(width) * index.y);
    if (offset >= count) [[unlikely]] {
        throw Engine::Error("texel ({}, {}) lies outside a map of {} texels", index.x, index.y, count);
    }
    return offset;
}

/// A handle: copies share their texels.
template <class T>
class TexelMap {
public:
    TexelMap() = default;
    /// Zero-filled; empty unless both sides are above 0.
    explicit TexelMap(Int2 size) : TexelMap(nullptr, size) {
        if (size.x > 0 && size.y > 0) {
            texels = std::make_shared<std::vector<T>>(static_cast<size_t>(size.x) * size.y);
        }
    }
    TexelMap(std::shared_ptr<std::vector<T>> texels, Int2 size)
        : texels(std::move(texels)), size(size), texelSize(1.0f / Vec2(size)) {}

    std::span<T> Texels() const { return texels ? std::span<T>(*texels) : std::span<T>(); }
    Int2 Size() const { return size; }
    Vec2 TexelSize() const { return texelSize; }
    bool IsEmpty() const { return !texels; }

    /// The texel's centre.
    Vec2 IndexToUV(Int2 index) const { return texelSize * 0.5f + Vec2(index) / Vec2(size); }
    Int2 UVToIndex(Vec2 uv) const { return ClampedIndex(uv * Vec2(size), size - 1); }

    /// An index is not clamped: these throw for one outside the map, and on an empty map.
    T& Get(Int2 index) const { return Texels()[TexelOffset(index, size.x, Texels().size())]; }
    T& Get(Vec2 uv) const { return Get(UVToIndex(uv)); }
    void Set(Int2 index, T value) { Get(index) = value; }
    void Set(Vec2 uv, T value) { Get(uv) = value; }

private:
    std::shared_ptr<std::vector<T>> texels;
    Int2 size;
    Vec2 texelSize;
};

/// A square map that holds its texels itself. It counts as empty while they are all zero.
template <class T, int Side>
class FixedTexelMap {
public:
    static constexpr int size = Side;
    static constexpr float texelSize = 1.0f / Side;

    FixedTexelMap() = default;
    /// Copies the first `size` * `size` values; throws if there are fewer.
    explicit FixedTexelMap(std::span<const T> values) {
        TexelOffset(Int2(Side - 1), Side, values.size());
        std::copy_n(values.begin(), texels.size(), texels.begin());
    }

    std::span<T> Texels() { return texels; }
    std::span<const T> Texels() const { return texels; }
    Int2 Size() const { return Int2(Side); }
    Vec2 TexelSize() const { return Vec2(texelSize); }
    bool IsEmpty() const { return texels == decltype(texels){}; }

    Vec2 IndexToUV(Int2 index) const { return Vec2(index) * texelSize + texelSize * 0.5f; }
    Int2 UVToIndex(Vec2 uv) const { return ClampedIndex(uv * static_cast<float>(Side), Int2(Side - 1)); }

    T& Get(Int2 index) { return texels[TexelOffset(index, Side, texels.size())]; }
    T& Get(Vec2 uv) { return Get(UVToIndex(uv)); }
    const T& Get(Int2 index) const { return texels[TexelOffset(index, Side, texels.size())]; }
    const T& Get(Vec2 uv) const { return Get(UVToIndex(uv)); }
    void Set(Int2 index, T value) { Get(index) = value; }
    void Set(Vec2 uv, T value) { Get(uv) = value; }

private:
    std::array<T, static_cast<size_t>(Side) * Side> texels{};
};

static_assert(ISampleMap<TexelMap<int>, int> && ISampleMap<FixedTexelMap<int, 4>, int>);

}  // namespace Korvane::Tools::SampleMap
