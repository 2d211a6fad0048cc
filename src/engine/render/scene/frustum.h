// The space that a camera sees.
#pragma once

#include <array>

#include "engine/math/shapes.h"

namespace Engine {

struct Frustum {
    static Frustum FromMatrix(const Mat4& worldToClip) {
        const Mat4 rows = glm::transpose(worldToClip);
        Frustum frustum;
        for (int index = 0; index < 6; ++index) {
            const Vec4 plane = rows[3] + rows[index / 2] * (index % 2 == 0 ? 1.0f : -1.0f);
            const float length = glm::length(Vec3(plane));
            frustum.planes[index] = {Vec3(plane) / length, plane.w / length};
        }
        return frustum;
    }

    static bool IsBehind(const Plane& plane, const Bounds& box) {
        return plane.SignedDistance(box.center) < -glm::dot(glm::abs(plane.normal), box.extents);
    }

    /// False only for a box that lies wholly outside one of the planes.
    bool Intersects(const Bounds& box) const {
        for (const Plane& plane : planes) {
            if (IsBehind(plane, box)) {
                return false;
            }
        }
        return true;
    }

    std::array<Plane, 6> planes;  ///< Left, right, bottom, top, near, far; facing inwards.
};

}  // namespace Engine
