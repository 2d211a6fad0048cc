/*
 * Keeps a grid of heights, row after row along x, and answers questions about the surface it
 * forms. `Resize` sets the grid's size and flattens it, `SetHeights` then changes parts of it and
 * wakes the bodies nearby. The geometry refers to this collider itself, so new heights need no
 * `Reshape`.
 */
#include "engine/physics/height_field_collider.h"

#include "engine/physics/internal/checks.h"
#include "engine/physics/internal/contact/ground.h"
#include "engine/physics/internal/world.h"

namespace Engine {

using namespace Dynamics;

void HeightFieldCollider::Describe(Type<HeightFieldCollider>& type) {
    type.Base<Collider>()
        .Field("resolution", &HeightFieldCollider::resolution)
        .Field("scale", &HeightFieldCollider::scale)
        .AfterRead(&HeightFieldCollider::Flatten);
}

// After reading, the fields have bypassed the checks and `heights` may not fit `resolution`; going
// through `Resize` settles both.
void HeightFieldCollider::Flatten() {
    Resize(resolution, scale);
}

void HeightFieldCollider::Resize(const Int2& newResolution, const Vec3& newScale) {
    constexpr int mostSamples = 16385;
    // Clamping changes a resolution that is out of range, so one comparison tests both sides.
    // Nothing has been written yet if this throws.
    if (glm::clamp(newResolution, 2, mostSamples) != newResolution) {
        throw DataError("a height field has 2 to {} samples a side, not {} x {}", mostSamples, newResolution.x,
                        newResolution.y);
    }
    scale = RequirePositive(newScale, "scale");
    resolution = newResolution;
    heights.assign(static_cast<size_t>(resolution.x) * resolution.y, 0.0f);
    Reshape();
}

void HeightFieldCollider::SetHeights(int x, int z, int width, std::span<const float> patch) {
    if (width <= 0 || patch.size() % width != 0) {
        throw Error("{} heights do not make rows of {}", patch.size(), width);
    }
    // The whole patch is checked before the first write, so a bad height never leaves it half
    // applied.
    if (!std::ranges::all_of(patch, [](float height) { return std::isfinite(height); })) {
        throw Error("a height is not finite");
    }
    const Int2 corner(x, z);
    // Cuts the patch to the field. With x = -1 and a width of 3, columns 0 and 1 are written from
    // patch entries 1 and 2 of each row.
    const Int2 first = glm::max(corner, 0);
    const Int2 end = glm::min(corner + Int2(width, patch.size() / width), resolution);
    bool hasChanged = false;
    for (int row = first.y; row < end.y; ++row) {
        for (int column = first.x; column < end.x; ++column) {
            const float height = patch[static_cast<size_t>(row - z) * width + (column - x)];
            hasChanged |= std::exchange(heights[static_cast<size_t>(row) * resolution.x + column], height) != height;
        }
    }
    if (hasChanged && IsActiveAndEnabled()) {
        // A sample shapes the cells on both sides of it, hence one sample more before the patch;
        // `end` already lies one past its last sample.
        WakeBodiesOver(first - 1, end);
    }
}

void HeightFieldCollider::WakeBodiesOver(const Int2& firstSample, const Int2& lastSample) const {
    const auto place = [&](const Int2& sample, double height) {
        return ToBullet(Owner().Position()) + btVector3(sample.x * scale.x, height, sample.y * scale.z);
    };
    const auto column = btDbvtVolume::FromMM(place(firstSample, -groundDepth), place(lastSample, groundDepth));
    PerRun<World>().broadPhase.SearchBox(column, [](const Shape& shape) {
        if (shape.body && !shape.collider.IsTrigger()) {
            shape.body->Wake();
        }
        return true;
    });
}

float HeightFieldCollider::SampleHeight(const Vec3& point) const {
    return static_cast<float>(Ground(*this, ToBullet(Owner().Position())).SurfaceAt(ToBullet(point)).height);
}

Bounds HeightFieldCollider::WorldBounds() const {
    // There are at least 2 x 2 heights, so the range is never empty. The scale is above zero, so
    // the lowest height also gives the lowest y.
    const auto [lowest, highest] = std::ranges::minmax(heights);
    const Vec3 origin = Owner().Position();
    return Bounds::FromMinMax(origin + scale * Vec3(0.0f, lowest, 0.0f),
                              origin + scale * Vec3(resolution.x - 1, highest, resolution.y - 1));
}

Geometry HeightFieldCollider::BuildGeometry(const Vec3& /*objectScale*/) const {
    return Geometry::Ground(*this);
}

}  // namespace Engine
