/*
 * Turns each vertex's height along a chosen axis into sway weights for the shaders.
 */
#include "terrain/plants/plant_wind.h"

namespace Korvane::GameTerrain::PlantWind {
namespace {

/// A weight as a whole byte, truncated, as a number of 0..1.
float AsByte(float weight) {
    // For example, 0.5 gives 127.5, cut to 127, and so about 0.498.
    return std::floor(std::clamp(weight, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

}  // namespace

int UpAxisIndex(const Mat4& localToWorld) {
    // The zero w keeps the object's position out of the direction.
    const Vec3 up = glm::normalize(Vec3(glm::inverse(localToWorld) * Vec4(0.0f, 1.0f, 0.0f, 0.0f)));
    const float largest = std::max({std::abs(up.x), std::abs(up.y), std::abs(up.z)});
    return up.x == largest ? 0 : up.y == largest ? 1 : 2;
}

void WriteWindData(Engine::Mesh& mesh, int upAxis, std::optional<float> sizeFactor) {
    constexpr float margin = 0.1f;  ///< Metres at either end that stay still and sway fully.
    const Engine::Bounds& bounds = mesh.GetBounds();
    const float low = bounds.center[upAxis] - bounds.extents[upAxis];
    const float high = bounds.center[upAxis] + bounds.extents[upAxis];
    const float bottom = low + margin;
    // Keeps the divisor below at 0.1 or more: a mesh 0.25 high gets its top at 0.2 above its foot,
    // not 0.15.
    const float top = std::max(high - margin, bottom + margin);
    // With a factor of 1, a height of 4 gives 0.5, and 6 or more gives 1; below 2 the result is
    // negative, and AsByte makes it 0.
    const float size = sizeFactor ? std::min(((high - low) * *sizeFactor - 2.0f) * 0.25f, 1.0f) : 1.0f;

    Engine::MeshData& data = mesh.Edit();
    data.uv1.resize(data.positions.size());
    for (size_t index = 0; index < data.positions.size(); ++index) {
        const float height = std::min((data.positions[index][upAxis] - bottom) / (top - bottom), 1.0f);
        data.uv1[index] = {AsByte(height), AsByte(size)};
    }
}

}  // namespace Korvane::GameTerrain::PlantWind
