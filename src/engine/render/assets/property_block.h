// Values for a shader's uniforms, by name. A draw looks in its own block, then the material, then the globals, and
// last at the shader's defaults; what none of them has is zero, or a white texture.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/assets/texture.h"

namespace Engine {

/// The hash of a uniform's name; any text converts to one.
struct PropertyId {
    constexpr PropertyId(std::string_view name) {
        for (const char letter : name) {
            hash = (hash ^ static_cast<std::uint8_t>(letter)) * 0x100000001b3;
        }
    }
    constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    bool operator==(const PropertyId&) const = default;

    std::uint64_t hash = 0xcbf29ce484222325;
};

/// A number, a colour and a vector are all kept as four floats, of which a uniform takes as many as it has.
/// In content: {"_Gloss": 0.5, "_Tiling": [2, 2], "_BaseColor": "#rrggbb", "_BaseMap": "textures/bark.png"}.
class PropertyBlock {
public:
    struct Entry {
        PropertyId id;
        Vec4 vector;
        std::vector<Vec4> array;  ///< Stands in for `vector` unless it is empty. A matrix is its four columns.
        std::shared_ptr<Texture> texture;

        std::span<const Vec4> Vectors() const { return array.empty() ? std::span(&vector, 1) : std::span(array); }
    };

    void SetFloat(PropertyId id, float value) { SetVector(id, Vec4(value)); }
    void SetColor(PropertyId id, const Color& value) { SetVector(id, value.Rgba()); }
    void SetVector(PropertyId id, const Vec4& value);
    void SetVectors(PropertyId id, std::span<const Vec4> values);
    void SetMatrix(PropertyId id, const Mat4& value) { SetMatrices(id, std::span(&value, 1)); }
    void SetMatrices(PropertyId id, std::span<const Mat4> values);
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value);
    void Remove(PropertyId id);

    bool Has(PropertyId id) const { return Find(id) != nullptr; }
    bool IsEmpty() const { return entries.empty(); }
    /// These give zero, or null, for what was never set.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;

    const Entry* Find(PropertyId id) const;
    std::span<const Entry> Entries() const { return entries; }

private:
    Entry& Slot(PropertyId id);

    std::vector<Entry> entries;
};

template <>
struct Codec<PropertyBlock> {
    static void Read(const Json& json, PropertyBlock& block, Reader& reader);
};

}  // namespace Engine
