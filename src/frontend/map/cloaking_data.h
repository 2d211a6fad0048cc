// The map's fog of war: one byte for each sample of a grid laid over the level, and the form it is saved in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace Engine {
class Texture;
}

namespace Korvane::Gui {

/// Sample values. Only `hidden` hides: a sample that nobody has explored yet reads as uncovered.
namespace Cloak {
constexpr uint8_t hidden = 0;
constexpr uint8_t unexplored = 128;
constexpr uint8_t uncovered = 255;
}  // namespace Cloak

/// Row 0 lies along the level's far (high z) edge; columns run with x. Writes centre on trunc(uv * (size - 1)),
/// reads on trunc(uv * size): the two conventions differ by design and both are kept.
class CloakingData {
public:
    CloakingData() = default;
    /// Every sample starts unexplored.
    explicit CloakingData(Engine::Int2 size);
    /// Takes the bytes as they are; the caller has checked that there are width times height of them.
    CloakingData(std::vector<uint8_t> bytes, Engine::Int2 size);

    const std::vector<uint8_t>& Data() const { return data; }
    Engine::Int2 Size() const { return size; }
    Engine::Vec2 TexelSize() const { return texelSize; }
    bool IsEmpty() const { return data.empty(); }

    Engine::Int2 UVToIndex(Engine::Vec2 uv) const;
    /// The centre of the sample.
    Engine::Vec2 IndexToUV(Engine::Int2 index) const;
    uint8_t& Get(Engine::Int2 index) {
        return data[static_cast<size_t>(index.y) * static_cast<size_t>(size.x) + static_cast<size_t>(index.x)];
    }
    uint8_t& Get(Engine::Vec2 uv) { return Get(UVToIndex(uv)); }
    void Set(Engine::Int2 index, uint8_t value) { Get(index) = value; }
    void Set(Engine::Vec2 uv, uint8_t value) { Get(uv) = value; }

    /// A disc whose radius is a fraction of the grid's width; rows where it is a single sample wide stay as they are.
    void SetCloaking(Engine::Vec2 uv, float radius01, uint8_t value);
    /// A rectangle of half-extents in samples (columns, rows); what falls outside the grid is cut off.
    void SetCloaking(Engine::Vec2 uv, Engine::Int2 extents, uint8_t value);

    /// Copies the grid into its single-channel texture, made on first use.
    const std::shared_ptr<Engine::Texture>& GenerateTexture();
    const std::shared_ptr<Engine::Texture>& Texture() const { return texture; }
    void Dispose();

    /// Base64 of a GZip stream: int32 LE width, int32 LE height, then the samples row by row.
    std::string Encode() const;
    /// Nothing for text that does not decode, a size that is not positive, or too few sample bytes.
    static std::optional<CloakingData> Decode(const std::string& text);

private:
    Engine::Int2 WriteCentre(Engine::Vec2 uv) const;

    std::vector<uint8_t> data;
    Engine::Int2 size{0, 0};
    Engine::Vec2 texelSize{0.0f, 0.0f};
    std::shared_ptr<Engine::Texture> texture;
};

}  // namespace Korvane::Gui
