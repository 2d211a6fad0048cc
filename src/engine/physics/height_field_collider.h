// Ground made of a grid of heights that can change while wheels roll on it.
#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider.h"

namespace Engine {

/// Sample (x, z) lies at the object's position plus `Scale()` * (x, its height, z); the object's rotation and scale
/// play no part, and it belongs to no body. A cell is split from (x + 1, z) to (x, z + 1). All below the surface is
/// solid. Every instance has heights of its own, which start at 0 and are not clamped.
class HeightFieldCollider : public Collider {
public:
    static void Describe(Type<HeightFieldCollider>& type);

    /// Samples along x and along z.
    const Int2& Resolution() const { return resolution; }
    /// Metres between samples along x and z; in y, the metres that a height of 1 stands for.
    const Vec3& Scale() const { return scale; }
    /// Makes the field flat. Throws for fewer than 2 x 2 samples or a scale that is not above zero.
    void Resize(const Int2& newResolution, const Vec3& newScale);

    float Height(int x, int z) const { return heights[static_cast<size_t>(z) * resolution.x + x]; }
    /// Indexed [z, x].
    std::span<const float> Heights() const { return heights; }
    /// Writes a patch, indexed [z, x] with rows of `width`, whose first sample is (x, z), and wakes what lies on it.
    /// Samples that fall outside the field are left out. Throws for a height that is not finite.
    void SetHeights(int x, int z, int width, std::span<const float> patch);

    /// The world y of the surface at a world point's x and z; beyond the field, that of its edge.
    float SampleHeight(const Vec3& point) const;

    Bounds WorldBounds() const override;
    Dynamics::Geometry BuildGeometry(const Vec3& objectScale) const override;

private:
    bool CanJoinBody() const override { return false; }
    void Flatten();
    void WakeBodiesOver(const Int2& firstSample, const Int2& lastSample) const;

    Int2 resolution{2, 2};
    Vec3 scale{1.0f};
    std::vector<float> heights = std::vector<float>(4);
};

}  // namespace Engine
