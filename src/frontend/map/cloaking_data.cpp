/*
 * Holds the fog grid in memory, paints shapes into it, hands it to the renderer and packs it for
 * the save. Positions arrive as UV coordinates, which `WriteCentre` turns into a sample for the
 * painting methods and `UVToIndex` for reads. Painting changes the bytes alone, so
 * `GenerateTexture` has to run again before a change can be seen. `Encode` and `Decode` share one
 * layout and must change together.
 */
#include "frontend/map/cloaking_data.h"

#include <cmath>
#include <cstring>

#include "engine/core/error.h"
#include "engine/render/assets/texture.h"
#include "engine/serial/compression.h"
#include "terrain/blocks/texel_map.h"

namespace Korvane::Gui {

using namespace Engine;

namespace {

constexpr size_t headerBytes = 8;

// Low byte first, independent of the machine's own order: 300 becomes 44, 1, 0, 0.
void PutInt32(Bytes& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

// Reads four bytes from `at`, so the caller must have checked the length first, as `Decode` does
// with `headerBytes`.
int32_t GetInt32(const Bytes& bytes, size_t at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(i)]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

/// Upper limit first, then the lower one, so that the lower wins on an empty grid.
int Limit(int value, int highest) {
    // With `highest` at -1 the result is 0; `std::clamp` is undefined for such reversed limits.
    return std::max(std::min(value, highest), 0);
}

}  // namespace

CloakingData::CloakingData(Int2 size)
    : CloakingData(std::vector<uint8_t>(static_cast<size_t>(size.x * size.y), Cloak::unexplored), size) {}

CloakingData::CloakingData(std::vector<uint8_t> bytes, Int2 size)
    : data(std::move(bytes)),
      size(size),
      texelSize(1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y)) {}

Int2 CloakingData::UVToIndex(Vec2 uv) const {
    // A UV of 1 on 65 columns scales to 65, one past the end, hence the bound of 64.
    return Tools::SampleMap::ClampedIndex(uv * Vec2(size), size - Int2(1));
}

Vec2 CloakingData::IndexToUV(Int2 index) const {
    return {(static_cast<float>(index.x) + 0.5f) / static_cast<float>(size.x),
            (static_cast<float>(index.y) + 0.5f) / static_cast<float>(size.y)};
}

Int2 CloakingData::WriteCentre(Vec2 uv) const {
    // Truncation toward zero; a point far outside still lands on a finite sample number.
    const auto along = [](float value, int count) {
        const float scaled = value * static_cast<float>(count - 1);
        // Converting NaN or a float outside the range of int is undefined, so both are dealt with
        // before the cast.
        return std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, -1.0e6f, 1.0e6f));
    };
    return {along(uv.x, size.x), along(uv.y, size.y)};
}

void CloakingData::SetCloaking(Vec2 uv, float radius01, uint8_t value) {
    if (size.y <= 0 || size.x <= 0) {
        return;
    }
    const Int2 centre = WriteCentre(uv);
    const float radius = static_cast<float>(size.x - 1) * radius01;
    for (int row = 0; row < size.y; ++row) {
        const auto dy = static_cast<float>(std::abs(row - centre.y));
        // Written as a negation so that a NaN radius is skipped as well; past this test the radius
        // is above zero, and the division below is defined.
        if (!(radius > dy)) {
            continue;
        }
        // Half the chord of the circle at this row: radius 5 and a distance of 3 give 4, so nine
        // columns are painted around the centre.
        const auto half = static_cast<int>(std::nearbyint(radius * std::sin(std::acos(dy / radius))));
        const int start = Limit(centre.x - half, size.x - 1);
        const int end = Limit(centre.x + half, size.x - 1);
        // A span wholly left or right of the grid collapses to one edge column, start equal to
        // end, and is left out by this test too.
        if (start < end) {
            std::memset(&data[static_cast<size_t>(row * size.x + start)], value, static_cast<size_t>(end - start + 1));
        }
    }
}

void CloakingData::SetCloaking(Vec2 uv, Int2 extents, uint8_t value) {
    if (IsEmpty()) {
        return;
    }
    const Int2 centre = WriteCentre(uv);
    const int firstRow = Limit(centre.y - extents.y, size.y - 1);
    const int lastRow = Limit(centre.y + extents.y, size.y - 1);
    const int firstColumn = Limit(centre.x - extents.x, size.x - 1);
    const int lastColumn = Limit(centre.x + extents.x, size.x - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            data[static_cast<size_t>(row * size.x + column)] = value;
        }
    }
}

const std::shared_ptr<Texture>& CloakingData::GenerateTexture() {
    if (!texture) {
        texture = std::make_shared<Engine::Texture>(size, TextureOptions{.format = TextureFormat::Alpha8,
                                                                         .wrap = TextureWrap::Clamp,
                                                                         .filter = TextureFilter::Bilinear,
                                                                         .mipmaps = false});
    }
    // Uploaded at every call, since painting does not mark the grid as changed.
    texture->SetRaw(data);
    return texture;
}

void CloakingData::Dispose() {
    texture.reset();
}

std::string CloakingData::Encode() const {
    Bytes bytes;
    bytes.reserve(headerBytes + data.size());
    PutInt32(bytes, size.x);
    PutInt32(bytes, size.y);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return ToBase64(GZip(bytes));
}

std::optional<CloakingData> CloakingData::Decode(const std::string& text) {
    Bytes bytes;
    try {
        bytes = GUnzip(FromBase64(text));
    } catch (const DataError&) {
        return std::nullopt;
    }
    if (bytes.size() < headerBytes) {
        return std::nullopt;
    }
    const int64_t width = GetInt32(bytes, 0);
    const int64_t height = GetInt32(bytes, 4);
    // The sides are held as 64-bit numbers, so their product cannot overflow. 65 by 65 needs 4225
    // sample bytes after the 8 of the header; surplus bytes are ignored.
    if (width <= 0 || height <= 0 || static_cast<uint64_t>(width * height) > bytes.size() - headerBytes) {
        return std::nullopt;
    }
    const auto samples = static_cast<size_t>(width * height);
    std::vector<uint8_t> grid(bytes.begin() + headerBytes,
                              bytes.begin() + static_cast<std::ptrdiff_t>(headerBytes + samples));
    return CloakingData(std::move(grid), Int2(static_cast<int>(width), static_cast<int>(height)));
}

}  // namespace Korvane::Gui
