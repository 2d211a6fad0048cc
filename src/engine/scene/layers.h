// The layers that objects lie on, for cameras, collisions and queries. "settings/layers.json" lists their names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/serial/type.h"

namespace Engine {

/// In content: its name.
struct Layer {
    static constexpr int maxCount = 32;

    /// Throws `DataError` for a name that is not listed.
    static Layer Named(std::string_view name);
    const std::string& Name() const;
    bool operator==(const Layer&) const = default;

    int index = 0;  ///< 0 is "Default".
};

/// In content: a list of names, "All", or {"except": [names]}.
struct LayerMask {
    static constexpr LayerMask All() { return {~std::uint32_t{0}}; }
    static constexpr LayerMask Of(Layer layer) { return {std::uint32_t{1} << layer.index}; }
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Contains(Layer layer) const { return (bits >> layer.index & 1) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;

    std::uint32_t bits = 0;
};

template <>
struct Codec<Layer> {
    static void Read(const Json& json, Layer& layer, Reader& reader);
};

template <>
struct Codec<LayerMask> {
    static void Read(const Json& json, LayerMask& mask, Reader& reader);
};

}  // namespace Engine
